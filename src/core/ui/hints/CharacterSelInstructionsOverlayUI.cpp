/*
 * Lays a dim layer, a touch catcher, a help card and a close button over the screen, in that
 * order, so the later ones lie on top. The card's toggle only flips a flag held here; the flag
 * reaches the hub when the overlay closes, by either route.
 */
#include "core/ui/hints/CharacterSelInstructionsOverlayUI.h"

#include "core/Main.h"
#include "core/ui/Layout.h"
#include "core/utilities/Controls.h"
#include "managers/UtilitiesManager.h"

using namespace platform;

namespace
{
constexpr int OFF_FRAME = 1;
constexpr int ON_FRAME = 2;
} // namespace

void CharacterSelInstructionsOverlayUI::Build()
{
    AddDimmer();
    // Everything under the help card closes the overlay; the card itself takes its own taps.
    const auto outside = AddTouchCatcher(0, 0, FullWidth(), FullHeight());
    controls::OnClick(*this, outside, [this] { Close(); });

    const auto card = AddClip(QStringLiteral("CharSelInstOverlayMC"));
    const auto* utilities = UtilitiesManager::GetInstance();
    if (utilities)
        utilities->ScaleMovieClip(*card, FullWidth(), CARD_WIDTH_PERCENT, true);
    layout::PlaceCentre(*card, FullWidth() / 2, FullHeight() / 2);
    m_toggle = controls::Part(card, QStringLiteral("DontShowBtn"));
    // The first frame has to match m_bDontShow, which starts as false.
    if (m_toggle)
        m_toggle->GotoAndStop(OFF_FRAME);
    controls::OnClick(*this, m_toggle,
                      [this]
                      {
                          m_bDontShow = !m_bDontShow;
                          m_toggle->GotoAndStop(m_bDontShow ? ON_FRAME : OFF_FRAME);
                      });

    // Measured once the card is scaled and placed, because the close button is centred on its top
    // right corner. On a screen 1000 wide the card is 906.3 wide, which puts that corner at x
    // 953.15.
    const QRectF cardAt = card->BoundsIn(this);
    const auto close = AddClip(QStringLiteral("ClosePopupBtn"));
    if (utilities)
        utilities->ScaleMovieClip(*close, FullWidth(), CLOSE_WIDTH_PERCENT, true);
    layout::PlaceCentre(*close, cardAt.right(), cardAt.top());
    controls::OnClick(*this, close, [this] { Close(); });
}

void CharacterSelInstructionsOverlayUI::Close()
{
    // The hub removes this overlay, so the toggle's state is read first.
    const bool dontShow = m_bDontShow;
    if (Main* hub = Main::GetInstance())
        hub->RemoveCharSelInstOverlayUI(dontShow);
}
