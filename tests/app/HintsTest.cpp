/*
 * Checks the hints laid over the app: the first-run overlay, the picker's help card, the toasts of
 * card creation and the plain toast. Each test acts through the hub, the layer or a tap, steps the
 * time with Advance, and then looks at the layer for what is shown and at the stored preferences
 * for what is remembered. The toasts of card creation belong to a holder that
 * AddCardCreatingInstructionsUI builds, so that call precedes any use of Hints(). A hint shows
 * only while armed, and its toast is gone only after the time of its fade has been stepped
 * through.
 */
#include "ShellFixture.h"

#include "core/ui/header/HeaderUI.h"
#include "core/ui/hints/CardCreatingInstructionsUI.h"
#include "core/ui/hints/CharacterSelInstructionsOverlayUI.h"
#include "core/ui/hints/InstructionsOverlayUI.h"
#include "core/ui/hints/ToastInstruction.h"
#include "managers/PreferencesManager.h"

namespace
{
using Hint = CardCreatingInstructionsUI::Hint;

class HintsTest : public ShellFixture
{
protected:
    // Dereferences the holder directly, so it is usable only between AddCardCreatingInstructionsUI
    // and SaveCardCreatingPreference.
    CardCreatingInstructionsUI& Hints() const { return *Layer().CardCreatingInstructions(); }
    platform::MovieClip::Ptr HelpPart(const QString& name) const
    {
        return controls::Part(Layer().FindAs<platform::MovieClip>("CharSelInstOverlayMC"), name);
    }
    // Counts the layer's direct children that contain the clip, each at most once. A plain FindAs
    // on the layer gives a single clip and could not tell one overlay from two stacked ones.
    int Count(const QString& clipName) const
    {
        int count = 0;
        for (const auto& child : Layer().Children())
            if (auto container = std::dynamic_pointer_cast<platform::DisplayContainer>(child))
                count += container->FindAs<platform::MovieClip>(clipName) != nullptr;
        return count;
    }
};
} // namespace

TEST_F(HintsTest, TheFirstRunOverlayShowsUntilATapAnywhereClosesIt)
{
    Hub().ShowHeader(HeaderUI::LOGO_MODE);
    Hub().AddInstructionsOverlay();
    // The second request must not stack another overlay, as the count of 1 confirms.
    Hub().AddInstructionsOverlay();
    EXPECT_EQ(Count("InstructionsOverlayMC"), 1);
    // The cards callout hangs just below the header's card-list button.
    const auto cards =
        controls::Part(Layer().FindAs<platform::MovieClip>("InstructionsOverlayMC"), "InstructionOverlay01");
    EXPECT_NEAR(cards->Y(), Hub().GetHeaderHeight(), 0.5);
    EXPECT_NEAR(cards->BoundsIn(nullptr).height(), 1136 * InstructionsOverlayUI::CARDS_CALLOUT_HEIGHT_PERCENT / 100, 1);

    Tap({30, 1100}); // nowhere near a callout
    EXPECT_FALSE(Layer().IsInstructionsOverlayOpen());
    EXPECT_EQ(Hub().GetAppData(PreferencesManager::INSTRUCTIONS), "1");
    // The stored "1" marks the overlay as done, so asking for it again opens nothing.
    Hub().AddInstructionsOverlay();
    EXPECT_FALSE(Layer().IsInstructionsOverlayOpen());
}

TEST_F(HintsTest, ThePickerHelpRemembersItsToggleAndTheCardItselfTakesItsTaps)
{
    Hub().ShowCharSelInstOverlayUI();
    const auto toggle = HelpPart("DontShowBtn");
    TapOn(HelpPart("DontShowBtn"));
    // Frame 2 is the toggle switched on and frame 1 switched off. The two taps bring it back to
    // off, which is why the closing tap further down stores "0".
    EXPECT_EQ(toggle->CurrentFrame(), 2);
    TapOn(toggle);
    EXPECT_EQ(toggle->CurrentFrame(), 1);
    // A tap on the card beside its controls keeps it open; one on the dim layer closes it, toggle off.
    const QRectF card = Layer().FindAs<platform::MovieClip>("CharSelInstOverlayMC")->BoundsIn(nullptr);
    Tap({card.center().x(), card.top() + 40});
    EXPECT_TRUE(Layer().IsCharSelInstOverlayUIOpen());
    // This point lies 60 units under the card's bottom edge, so it meets the dim layer and not the
    // card.
    Tap({card.center().x(), card.bottom() + 60});
    EXPECT_FALSE(Layer().IsCharSelInstOverlayUIOpen());
    EXPECT_EQ(Hub().GetAppData(PreferencesManager::CHAR_SEL_INST_OVERLAY), "0");

    // Shown again; closed by its button with the toggle on, it never shows again.
    Hub().ShowCharSelInstOverlayUI();
    // The stored "0" lets the help show again; the test stops here if it does not, since HelpPart
    // needs the card on the layer.
    ASSERT_TRUE(Layer().IsCharSelInstOverlayUIOpen());
    TapOn(HelpPart("DontShowBtn"));
    const auto close = Layer().FindAs<platform::MovieClip>("ClosePopupBtn");
    // The button's centre sits on the card's right edge, so half of the button hangs outside the
    // card.
    EXPECT_NEAR(close->BoundsIn(nullptr).center().x(),
                Layer().FindAs<platform::MovieClip>("CharSelInstOverlayMC")->BoundsIn(nullptr).right(), 0.5);
    TapOn(close);
    EXPECT_EQ(Hub().GetAppData(PreferencesManager::CHAR_SEL_INST_OVERLAY), "1");
    Hub().ShowCharSelInstOverlayUI();
    EXPECT_FALSE(Layer().IsCharSelInstOverlayUIOpen());
}

TEST_F(HintsTest, AHintShowsOnceWhileArmedAndFadesOutWhenRemoved)
{
    Hub().AddCardCreatingInstructionsUI();
    Hub().ShowSwipeCharSelInst();
    const auto toast = Hints().ToastOf(Hint::SwipeCharacters);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->Text(), "Swipe to see more characters");
    // Gives the toast time to come in fully before it is asked to leave.
    Advance(500);
    Hub().RemoveSwipeCharSelInst();
    Hub().ShowSwipeCharSelInst(); // swiping back: not armed any more
    // The fade is still running after 250 ms and over by 550 ms. The second show request falls
    // into it and must neither stop it nor bring a new toast.
    Advance(250);
    EXPECT_GT(toast->Alpha(), 0);
    Advance(300);
    EXPECT_FALSE(toast->Parent());
    EXPECT_FALSE(Hints().ToastOf(Hint::SwipeCharacters));

    // "Press next" sits just above the picker's button bar; the hints take no touches.
    Hub().ShowSaveCharSelInst();
    const auto next = Hints().ToastOf(Hint::PressNext);
    // The two blanks after "Press" belong to the expected text.
    EXPECT_EQ(next->Text(), "Press  'Next' once you've picked a character you like!");
    EXPECT_NEAR(next->BoundsIn(nullptr).bottom(),
                1136 * (1 - CardCreatingInstructionsUI::BUTTON_BAR_HEIGHT_PERCENT / 100), 1);
    // The hints take no touches: a finger on the words reaches whatever lies beneath.
    for (const platform::DisplayObject* hit = m_stage->HitTarget(next->BoundsIn(nullptr).center()); hit;
         hit = hit->Parent())
        EXPECT_NE(hit, &Hints());
}

TEST_F(HintsTest, RemoveAllDisarmsResetAllArmsAgainAndBothTakeTheToastsAway)
{
    Hub().AddCardCreatingInstructionsUI();
    Hub().ShowSwipeBGSelInst();
    Hub().RemoveAllCardCreatingInstructionsUI();
    // 600 ms is longer than the fade, so the toast is gone and not merely fading.
    Advance(600);
    EXPECT_FALSE(Hints().ToastOf(Hint::SwipeBackgrounds));
    // The disarming covers all four hints, not just the one that was on show.
    for (const Hint hint : {Hint::SwipeCharacters, Hint::PressNext, Hint::SwipeBackgrounds, Hint::SaveCombination})
        EXPECT_FALSE(Hints().IsArmed(hint));
    Hub().ShowSaveBGSelInst();
    EXPECT_FALSE(Hints().ToastOf(Hint::SaveCombination));

    Hub().ResetAllCardCreatingInstructionsUI();
    Hub().ShowSaveBGSelInst();
    EXPECT_TRUE(Hints().ToastOf(Hint::SaveCombination));
    // Resetting with a toast on show does two things: the toast fades away, and its hint is armed
    // for another showing.
    Hub().ResetAllCardCreatingInstructionsUI();
    Advance(600);
    EXPECT_FALSE(Hints().ToastOf(Hint::SaveCombination));
    EXPECT_TRUE(Hints().IsArmed(Hint::SaveCombination));
}

TEST_F(HintsTest, ACreatedCardEndsTheHintsForGood)
{
    Hub().AddCardCreatingInstructionsUI();
    // Holding the first holder keeps its memory from being reused, so the comparison of the two
    // pointers really tells two objects apart.
    const auto first = Layer().CardCreatingInstructions();
    Hub().AddCardCreatingInstructionsUI();
    EXPECT_NE(Layer().CardCreatingInstructions(), first);
    EXPECT_FALSE(first->Parent());

    Hub().SaveCardCreatingPreference();
    EXPECT_FALSE(Layer().CardCreatingInstructions());
    EXPECT_EQ(Hub().GetAppData(PreferencesManager::FIRST_CARD_INST), "1");
    // With "1" stored no holder is built, however often one is asked for.
    Hub().AddCardCreatingInstructionsUI();
    EXPECT_FALSE(Layer().CardCreatingInstructions());
    Hub().ShowSwipeCharSelInst(); // no hints: nothing happens
}

TEST_F(HintsTest, AToastThatReplacedAFadingOneStaysUntilItsOwnFadeEnds)
{
    Layer().ShowToastInstruction("first");
    Advance(500);
    Layer().TweenToExitToastInstruction();
    Advance(250);
    // The first toast began to fade at 500 ms and is replaced at 750 ms, halfway. By 1250 ms the
    // end of that first fade is past, and it must not have taken the second toast with it or
    // dimmed it.
    Layer().ShowToastInstruction("second");
    const auto second = Layer().Toast();
    Advance(500);
    EXPECT_EQ(Layer().Toast(), second);
    EXPECT_DOUBLE_EQ(second->Alpha(), 1);
    Layer().TweenToExitToastInstruction();
    Advance(500);
    EXPECT_FALSE(Layer().Toast());
}
