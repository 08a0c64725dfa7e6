/*
 * Builds a centred dialog of three labelled buttons whose actions all end in a call to the hub.
 * The two feedback buttons also report the press to analytics first.
 */
#include "core/ui/overlays/ReviewUI.h"

#include "core/Main.h"
#include "core/ui/Layout.h"
#include "core/utilities/Controls.h"
#include "managers/AnalyticsManager.h"
#include "managers/UtilitiesManager.h"

#include <functional>

using namespace platform;

void ReviewUI::Build()
{
    AddDimmer();
    const auto dialog = AddClip(QStringLiteral("ReviewMC"));
    if (auto* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(*dialog, FullHeight(), DIALOG_HEIGHT_PERCENT, false);
    layout::PlaceCentre(*dialog, FullWidth() / 2, FullHeight() / 2);

    // The label sits two levels down, in a text field inside the button's own clip. This helper
    // captures the dialog by reference and so may run only within Build; the actions given to it
    // capture nothing and can run at any later time.
    const auto button = [&](const QString& name, const QString& label, std::function<void()> act)
    {
        const auto part = controls::Part(dialog, name);
        controls::SetText(controls::Part(part, QStringLiteral("SaveTFMC")), QStringLiteral("SaveTextField"), label);
        controls::OnRelease(*this, part, std::move(act));
    };
    button(QStringLiteral("StoreReviewBtn"), REVIEW_LABEL,
           []
           {
               // Analytics and hub are tested separately, so a missing analytics manager does not
               // keep the store from opening.
               if (auto* analytics = AnalyticsManager::GetInstance())
                   analytics->OnFeedBackReviewClicked();
               if (Main* hub = Main::GetInstance())
                   hub->GoToAppStore();
           });
    button(QStringLiteral("EmailBtn"), EMAIL_LABEL,
           []
           {
               if (auto* analytics = AnalyticsManager::GetInstance())
                   analytics->OnFeedBackEmailClicked();
               if (Main* hub = Main::GetInstance())
                   hub->EmailSupport();
           });
    button(QStringLiteral("NoThanksBtn"), NO_THANKS_LABEL,
           []
           {
               if (Main* hub = Main::GetInstance())
                   hub->RemoveReviewUI();
           });
}
