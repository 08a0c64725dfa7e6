/*
 * Shows a centred card with the store's text for a major change, and opens the download page from
 * its button.
 */
#include "core/ui/overlays/UpdateAppUI.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/Layout.h"
#include "core/utilities/Controls.h"
#include "managers/UtilitiesManager.h"
#include "platform/device/UrlOpener.h"

void UpdateAppUI::Build()
{
    auto card = AddClip(QStringLiteral("AppUpdateMC"));
    if (auto* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(*card, FullWidth(), CARD_WIDTH_PERCENT, true);
    layout::PlaceCentre(*card, FullWidth() / 2, FullHeight() / 2);
    // Without a store the card keeps the text it was drawn with.
    if (auto* store = VozuRedaruv::GetInstance())
        controls::SetText(card, QStringLiteral("UpdateText"), store->MajorChangeText());
    controls::OnClick(*this, controls::Part(card, QStringLiteral("UpdateAppBtn")), [] {
        // The address is asked of the hub at each press, not kept from Build.
        if (Main* hub = Main::GetInstance())
            platform::UrlOpener::Instance().OpenWebLink(QUrl(hub->DownloadAppURL()));
    });
}
