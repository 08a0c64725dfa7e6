#pragma once
// The first-card hints: four one-line toasts that lead the user through the picker while they make their first
// card. Each hint shows once while it is armed; the overlay draws nothing of its own and takes no touches.

#include "core/ui/UIBase.h"

#include <array>
#include <memory>

class ToastInstruction;

class CardCreatingInstructionsUI : public UIBase
{
public:
    enum class Hint
    {
        SwipeCharacters,
        PressNext,
        SwipeBackgrounds,
        SaveCombination,
    };
    // The picker's bottom button bar, which the "press" hints sit on.
    static constexpr double BUTTON_BAR_HEIGHT_PERCENT = 8;

    CardCreatingInstructionsUI();
    ~CardCreatingInstructionsUI() override;

    void ShowSwipeCharSelInst() { Show(Hint::SwipeCharacters); }
    void RemoveSwipeCharSelInst() { Remove(Hint::SwipeCharacters); }
    void ShowSaveCharSelInst() { Show(Hint::PressNext); }
    void RemoveSaveCharSelInst() { Remove(Hint::PressNext); }
    void ShowSwipeBGSelInst() { Show(Hint::SwipeBackgrounds); }
    void RemoveSwipeBGSelInst() { Remove(Hint::SwipeBackgrounds); }
    void ShowSaveBGSelInst() { Show(Hint::SaveCombination); }
    void RemoveSaveBGSelInst() { Remove(Hint::SaveCombination); }
    void RemoveAllCardCreatingInstructionsUI() { RemoveEvery(false); }
    void ResetAllCardCreatingInstructionsUI() { RemoveEvery(true); }

    bool IsArmed(Hint hint) const { return At(hint).armed; }
    // The hint's latest toast while it is shown or fading; none otherwise.
    std::shared_ptr<ToastInstruction> ToastOf(Hint hint) const;

protected:
    void Build() override;

private:
    struct State
    {
        bool armed = true;
        std::weak_ptr<ToastInstruction> toast;
    };
    static constexpr int HINT_COUNT = 4;

    void Show(Hint hint);
    void Remove(Hint hint);
    void RemoveEvery(bool armAgain);
    State& At(Hint hint) { return m_hints.at(static_cast<size_t>(hint)); }
    const State& At(Hint hint) const { return m_hints.at(static_cast<size_t>(hint)); }

    std::array<State, HINT_COUNT> m_hints;
};
