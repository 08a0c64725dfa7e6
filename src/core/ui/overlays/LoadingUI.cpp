/*
 * Covers the screen with a stretched backdrop and a touch catcher, then lays the scaled message
 * holder over both.
 */
#include "core/ui/overlays/LoadingUI.h"

#include "core/ui/Layout.h"
#include "core/utilities/Controls.h"
#include "managers/UtilitiesManager.h"

void LoadingUI::Build()
{
    auto backdrop = AddClip(QStringLiteral("SexyMC"));
    layout::Stretch(*backdrop, FullWidth(), FullHeight());
    layout::PlaceCentre(*backdrop, FullWidth() / 2, FullHeight() / 2);
    AddTouchCatcher(0, 0, FullWidth(), FullHeight());
    m_centre = AddClip(QStringLiteral("LoadingHolderMC"));
    if (auto* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(*m_centre, FullHeight(), CENTRE_HEIGHT_PERCENT, false);
    layout::PlaceCentre(*m_centre, FullWidth() / 2, FullHeight() / 2);
    controls::SetText(m_centre, QStringLiteral("LoadingText"), m_strMessage);
}

void LoadingUI::ChangeMessage(const QString& message)
{
    m_strMessage = message;
    // The holder is null until Build has run; a message changed before that is only stored, and
    // Build then writes it.
    if (m_centre)
        controls::SetText(m_centre, QStringLiteral("LoadingText"), m_strMessage);
}
