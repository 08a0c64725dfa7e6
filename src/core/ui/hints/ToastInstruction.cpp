/*
 * Builds a full-width band with one line of text, places it through the caller's function and
 * fades it in. Both fades act on the alpha of the whole toast, and a fade-out first stops whatever
 * fade is running. The toast must be owned by a shared pointer, because the tweens are given
 * shared_from_this.
 */
#include "core/ui/hints/ToastInstruction.h"

#include "core/GlobalUIManager.h"
#include "core/Main.h"
#include "core/ui/Layout.h"
#include "core/utilities/Controls.h"
#include "managers/UtilitiesManager.h"
#include "platform/motion/Tweens.h"

using namespace platform;

ToastInstruction::ToastInstruction(QString text, Placement top, bool takesTouches)
    : m_strText(std::move(text)), m_top(std::move(top)), m_bTakesTouches(takesTouches)
{
}

void ToastInstruction::Build()
{
    const auto toast = AddClip(QStringLiteral("InstructionToastMC"));
    const double bandHeight = FullHeight() * BAND_HEIGHT_PERCENT / 100;
    if (const auto band = controls::Part(toast, QStringLiteral("bg")))
    {
        layout::Stretch(*band, FullWidth(), bandHeight);
        // The clip is centred on the screen, so the band starts half a screen width to the left of
        // its origin.
        layout::PlaceTopLeft(*band, -FullWidth() / 2, 0);
    }
    if (const auto words = controls::Part(toast, QStringLiteral("TFMC")))
    {
        if (auto* utilities = UtilitiesManager::GetInstance())
            utilities->ScaleMovieClip(*words, FullHeight(), BAND_HEIGHT_PERCENT, false);
        layout::PlaceCentre(*words, 0, bandHeight / 2);
    }
    controls::SetText(toast, QStringLiteral("InstructionText"), m_strText);
    toast->SetX(FullWidth() / 2);
    // Placed after the text is set, because the function is given the toast's height. An empty
    // function puts the toast at the top.
    SetY(m_top ? m_top(FullHeight(), toast->Height()) : 0);
    // A toast that takes no touches lets them through its band and words as well.
    SetMouseEnabled(m_bTakesTouches);
    SetMouseChildren(m_bTakesTouches);
    // Set before the tween starts, so the fade-in begins from nothing.
    SetAlpha(0);
    const auto self = shared_from_this();
    Tweens::Instance().To(self, FADE_SECONDS, {{Prop::Alpha, 1}}, Ease::Linear);
}

void ToastInstruction::FadeOut(std::function<void()> done)
{
    const auto self = shared_from_this();
    // Otherwise an unfinished fade-in would go on raising the alpha against this fade.
    Tweens::Instance().KillTweensOf(this);
    Tweens::Instance().To(self, FADE_SECONDS, {{Prop::Alpha, 0}}, Ease::Linear, std::move(done));
}

void ToastInstruction::TweetnToExitToastInstruction()
{
    FadeOut(
        [this]
        {
            Main* hub = Main::GetInstance();
            // Another toast may have become the open one during the fade, and that one must stay.
            if (hub && hub->Overlays() && hub->Overlays()->Toast().get() == this)
                hub->RemoveToastInstruction();
        });
}
