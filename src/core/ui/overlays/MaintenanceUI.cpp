/*
 * Stacks a stretched backdrop, a touch catcher and the notice, with no button or listener of its
 * own.
 */
#include "core/ui/overlays/MaintenanceUI.h"

#include "core/ui/Layout.h"
#include "managers/UtilitiesManager.h"

void MaintenanceUI::Build()
{
    auto backdrop = AddClip(QStringLiteral("SexyMC"));
    layout::Stretch(*backdrop, FullWidth(), FullHeight());
    layout::PlaceCentre(*backdrop, FullWidth() / 2, FullHeight() / 2);
    AddTouchCatcher(0, 0, FullWidth(), FullHeight());
    auto notice = AddClip(QStringLiteral("MaintenanceMC"));
    if (auto* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(*notice, FullHeight(), NOTICE_HEIGHT_PERCENT, false);
    // Centred only after scaling, since a new scale can shift the clip's bounds about its
    // registration point.
    layout::PlaceCentre(*notice, FullWidth() / 2, FullHeight() / 2);
}
