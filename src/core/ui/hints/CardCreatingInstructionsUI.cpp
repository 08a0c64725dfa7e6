/*
 * Shows four hint toasts, each at most once until it is armed again. Show disarms a hint and adds
 * its toast as a child; Remove fades the toast, which then leaves the layer. The layer keeps only
 * weak pointers to the toasts, so these do not keep a removed toast alive.
 */
#include "core/ui/hints/CardCreatingInstructionsUI.h"

#include "core/ui/hints/ToastInstruction.h"

namespace
{
// The place is a function because it can depend on the toast's height, which is known only once
// the toast is built.
struct HintLook
{
    QString text;
    ToastInstruction::Placement top;
};

double LowPlace(double screenHeight, double)
{
    return screenHeight * ToastInstruction::LOW_PLACE_PERCENT / 100;
}

// Just above the picker's bottom button bar.
double AboveTheButtons(double screenHeight, double toastHeight)
{
    // On a screen 1000 high a toast of 50 starts at 1000 - 80 - 50 = 870 and ends at 920, where
    // the bar begins.
    return screenHeight - screenHeight * CardCreatingInstructionsUI::BUTTON_BAR_HEIGHT_PERCENT / 100 - toastHeight;
}

const HintLook& LookOf(CardCreatingInstructionsUI::Hint hint)
{
    // The hint's value is the index, so the rows must keep the order of the Hint enum.
    static const std::array<HintLook, 4> looks{{
        {QStringLiteral("Swipe to see more characters"), LowPlace},
        {QStringLiteral("Press  'Next' once you've picked a character you like!"), AboveTheButtons},
        {QStringLiteral("Swipe to see more backgrounds"), LowPlace},
        {QStringLiteral("Press  'Save Combination' when you're done!"), AboveTheButtons},
    }};
    return looks.at(static_cast<size_t>(hint));
}
} // namespace

CardCreatingInstructionsUI::CardCreatingInstructionsUI() = default;
CardCreatingInstructionsUI::~CardCreatingInstructionsUI() = default;

void CardCreatingInstructionsUI::Build()
{
    // A touch on a hint reaches the picker beneath: neither the layer nor the words inside a toast take it.
    SetMouseEnabled(false);
    SetMouseChildren(false);
}

void CardCreatingInstructionsUI::Show(Hint hint)
{
    State& state = At(hint);
    if (!state.armed)
        return;
    state.armed = false;
    // An older toast of this hint that is still fading goes on fading; it removes itself.
    const HintLook& look = LookOf(hint);
    auto toast = std::make_shared<ToastInstruction>(look.text, look.top, false);
    state.toast = toast;
    AddChild(toast);
}

std::shared_ptr<ToastInstruction> CardCreatingInstructionsUI::ToastOf(Hint hint) const
{
    auto toast = At(hint).toast.lock();
    return toast && toast->Parent() == this ? toast : nullptr;
}

void CardCreatingInstructionsUI::Remove(Hint hint)
{
    const auto toast = ToastOf(hint);
    if (!toast)
        return;
    // Held weakly, so the fade's end step does not itself keep the toast alive.
    const std::weak_ptr<ToastInstruction> fading = toast;
    toast->FadeOut(
        [fading]
        {
            if (const auto gone = fading.lock())
                gone->RemoveFromParent();
        });
}

void CardCreatingInstructionsUI::RemoveEvery(bool armAgain)
{
    // Remove leaves the flags alone, so with false no hint shows again until a call with true.
    for (State& state : m_hints)
        state.armed = armAgain;
    for (const Hint hint : {Hint::SwipeCharacters, Hint::PressNext, Hint::SwipeBackgrounds, Hint::SaveCombination})
        Remove(hint);
}
