/*
 * Dims the screen, places two callouts and asks the hub to remove the overlay at the next click on
 * the stage. Both callouts are scaled by the screen's height but placed across by its width, so
 * their spacing varies with the screen's shape.
 */
#include "core/ui/hints/InstructionsOverlayUI.h"

#include "core/Main.h"
#include "core/utilities/Controls.h"
#include "managers/UtilitiesManager.h"
#include "platform/display/Stage.h"

using namespace platform;

void InstructionsOverlayUI::Build()
{
    AddDimmer();
    const auto callouts = AddClip(QStringLiteral("InstructionsOverlayMC"));
    const auto* utilities = UtilitiesManager::GetInstance();
    const Main* hub = Main::GetInstance();
    if (const auto cards = controls::Part(callouts, QStringLiteral("InstructionOverlay01")))
    {
        // On a screen 1500 high, 7.04 percent makes this callout 105.6 high.
        if (utilities)
            utilities->ScaleMovieClip(*cards, FullHeight(), CARDS_CALLOUT_HEIGHT_PERCENT, false);
        // Hangs from the header's lower edge, or from the top of the screen when there is no hub.
        cards->SetPosition(FullWidth() * CARDS_CALLOUT_X_PERCENT / 100, hub ? hub->GetHeaderHeight() : 0);
    }
    if (const auto begin = controls::Part(callouts, QStringLiteral("InstructionOverlay02")))
    {
        if (utilities)
            utilities->ScaleMovieClip(*begin, FullHeight(), BEGIN_CALLOUT_HEIGHT_PERCENT, false);
        begin->SetPosition(FullWidth() / 2, FullHeight() * BEGIN_CALLOUT_Y_PERCENT / 100);
    }
    // A tap anywhere, not only on the overlay: the stage listener stops when the overlay is removed.
    if (Stage* stage = GetStage())
        stage->AddListener(Events::CLICK, *this,
                           [](Event&)
                           {
                               if (Main* hub = Main::GetInstance())
                                   hub->RemoveInstructionsOverlay(true);
                           });
}
