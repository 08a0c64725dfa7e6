/*
 * Shows and removes overlays through the hub in the started app, then checks what the overlay
 * layer holds, in which order, and which touches get through. The layer keeps its overlays as
 * children, so tests count them by type and compare their indexes: a higher index lies above. Taps
 * are given in stage coordinates, and slides are followed by advancing the clock. The last test
 * watches the queue of pictures being prepared between the building of an overlay and its first
 * paint.
 */
#include "AppFixture.h"

#include "core/GlobalUIManager.h"
#include "core/Main.h"
#include "core/ui/overlays/ConfirmationUI.h"
#include "core/ui/overlays/LoadingUI.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/ui/overlays/RetryUI.h"
#include "core/utilities/Controls.h"
#include "managers/FSMManager.h"
#include "platform/display/Event.h"
#include "platform/display/Shape.h"
#include "platform/display/art/PiecePreparation.h"

#include <iterator>

#include <QFontMetricsF>

namespace
{
class GlobalUIManagerTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartApp();
        // Takes away any loading overlay left from the start, so that each test begins without
        // one.
        Hub().RemoveLoadingUI();
    }
    Main& Hub() const { return *Main::GetInstance(); }
    GlobalUIManager& Layer() const { return *Hub().Overlays(); }
    // Bounds taken against no parent are in stage coordinates, which is what Tap expects.
    QPointF CentreOf(const QString& clip, const QString& part) const
    {
        return controls::Part(Layer().FindAs<platform::MovieClip>(clip), part)->BoundsIn(nullptr).center();
    }
    int IndexOf(const platform::DisplayObject* overlay) const { return Layer().ChildIndex(overlay); }
};
} // namespace

TEST_F(GlobalUIManagerTest, ASecondOverlayOfAKindReplacesTheFirst)
{
    Hub().ShowConfirmationUI(ConfirmationUI::PANEL_FOR_LOGOUT, "We'll Miss You!", "Are you sure you want to logout?");
    Hub().ShowConfirmationUI(ConfirmationUI::CREATE_SESSION_FAILED, "Retry Saving Card?", "again?");
    int panels = 0;
    // The cast gives null for overlays of other types, so each child adds 1 or 0 to the count.
    for (const auto& child : Layer().Children())
        panels += std::dynamic_pointer_cast<ConfirmationUI>(child) != nullptr;
    EXPECT_EQ(panels, 1);
    // The kind tells that the newer panel is the one that stayed; the count alone would also fit a
    // second call that was ignored.
    EXPECT_EQ(Layer().Confirmation()->Kind(), ConfirmationUI::CREATE_SESSION_FAILED);

    Hub().ShowRetryUI("ERROR IN CONNECTION", "first");
    Hub().ShowRetryUI("ERROR IN CONNECTION", "second");
    EXPECT_EQ(Layer().Retry()->Message(), "second");
    Hub().RemoveRetryUI();
    Hub().RemoveRetryUI(); // an empty slot: nothing happens
    EXPECT_FALSE(Layer().Retry());
}

TEST_F(GlobalUIManagerTest, AnOpenLoadingOverlayOnlyChangesItsWords)
{
    Hub().ShowLoadingUI("Loading events..");
    // Held to compare identity later: the second call must keep this very object, not put an equal
    // one in its place.
    const auto loading = Layer().Loading();
    Hub().ShowRetryUI("ERROR IN CONNECTION", "Please check if your device is connected to the internet.");
    Hub().ShowLoadingUI("Loading your cards..");
    EXPECT_EQ(Layer().Loading(), loading);
    EXPECT_EQ(loading->Message(), "Loading your cards..");
    // What was added after it stays above it.
    EXPECT_LT(IndexOf(loading.get()), IndexOf(Layer().Retry().get()));
}

TEST_F(GlobalUIManagerTest, EveryLoadingMessageFitsOnOneLineWholeAndLegible)
{
    for (const QString message : {"Connecting to our world", "Connecting you to our world..", "Welcome to awesomeness",
                                  "Loading events..", "Validating your presence", "Downloading the fun stuff..",
                                  "Loading Voice Messages.. 100%", "Refreshing your card"})
    {
        SCOPED_TRACE(message.toStdString());
        Hub().ShowLoadingUI(message);
        const auto text = controls::Text(Layer().FindAs<platform::MovieClip>("LoadingHolderMC"), "LoadingText");
        ASSERT_TRUE(text);
        // The drawn text equals the whole message, so nothing was cut off to make it fit.
        EXPECT_EQ(text->DrawnText(), message);
        QFont drawn = text->EffectiveFont();
        // Measures with the size the text is shown at, which may be smaller than the font's own.
        // Shrinking to fit one line is allowed, but not below 22.
        drawn.setPixelSize(static_cast<int>(text->ShownTextSize()));
        EXPECT_LE(QFontMetricsF(drawn).horizontalAdvance(message), text->Width());
        EXPECT_GE(text->ShownTextSize(), 22);
        // An open overlay would only change its words, so it is removed to let each message start
        // with a new one.
        Hub().RemoveLoadingUI();
    }
}

TEST_F(GlobalUIManagerTest, ANoticeComesAboveADialogAndARemovedSavingBannerFreesItsSlotAtOnce)
{
    Hub().ShowConfirmationUI(ConfirmationUI::PANEL_FOR_LOGOUT, "t", "m");
    Hub().ShowNotificationsUI(NotificationsUI::ERROR_ICON, "Oops!", true);
    // The last child is drawn on top, so the notice must hold the highest index.
    EXPECT_EQ(IndexOf(Layer().Notifications().get()), Layer().NumChildren() - 1);

    // A wait that follows the notice does not cover it either.
    Hub().ShowLoadingUI("Downloading the fun stuff..");
    EXPECT_EQ(IndexOf(Layer().Notifications().get()), Layer().NumChildren() - 1);
    Hub().RemoveLoadingUI();

    Hub().ShowSavingUI("Creating your Vemblo..");
    EXPECT_TRUE(Layer().IsSavingScreenOpen());
    Hub().RemoveSavingUI();
    // No time is advanced after the removal: the slot must be free at once, not after some closing
    // movement.
    EXPECT_FALSE(Layer().IsSavingScreenOpen());
}

TEST_F(GlobalUIManagerTest, TheMaskTakesEveryTouchAndTwoMasksAreOne)
{
    // Something that takes touches over the whole screen, right beneath the overlays.
    const auto under = platform::Shape::Rect(0, 0, m_stage->Size().width(), m_stage->Size().height(), Qt::white);
    platform::DisplayContainer& screens = *Layer().Parent();
    // Inserting at the layer's own index pushes the layer up by one, which puts the shape directly
    // beneath it.
    screens.AddChildAt(under, screens.ChildIndex(&Layer()));
    const platform::Owner owner;
    int touches = 0;
    for (const QString& type : {platform::Events::PRESS, platform::Events::RELEASE, platform::Events::CLICK})
        under->AddListener(type, owner, [&](platform::Event&) { ++touches; });
    // Two opposite corners, one pixel inside a stage of 640 by 1136, and its centre.
    const QPointF corners[] = {{1, 1}, {320, 568}, {639, 1135}};
    const auto TouchEverywhere = [&]
    {
        // Counts afresh at each call, so the results before, under and after the mask can be
        // compared.
        touches = 0;
        for (const QPointF& at : corners)
            Tap(at);
        return touches;
    };
    // A press, a release and a click for each tap.
    const int everyTouch = 3 * int(std::size(corners));
    // Without a mask, 3 taps of 3 events each give 9. This must hold first, or the later count of
    // 0 would prove nothing about the mask.
    ASSERT_EQ(TouchEverywhere(), everyTouch);

    Hub().MaskTheScreen();
    Hub().MaskTheScreen();
    // The mask is a plain shape placed directly in the layer, so counting the shapes counts the
    // masks.
    int masks = 0;
    for (const auto& child : Layer().Children())
        masks += std::dynamic_pointer_cast<platform::Shape>(child) != nullptr;
    EXPECT_EQ(masks, 1);
    EXPECT_EQ(TouchEverywhere(), 0);

    // One removal lifts the one mask.
    Hub().RemoveMaskFromScreen();
    // Masks are not counted up: after two calls to mask, a single removal has to let all 9 touches
    // through again.
    EXPECT_FALSE(Layer().IsScreenMasked());
    EXPECT_EQ(TouchEverywhere(), everyTouch);
}

TEST_F(GlobalUIManagerTest, TheNotificationBarSlidesInAndTheFirstReleaseAfterwardsSendsItUp)
{
    const auto bar = Layer().Notifications();
    // Taken before the first notice, since the bar must later return to exactly this place above
    // the screen.
    const double hidden = bar->Y();
    EXPECT_LT(hidden, 0);
    Hub().ShowNotificationsUI(NotificationsUI::SUCCESS_ICON, "You are now connected to the Internet!", true);
    Advance(500);
    // A release during the slide-in does not hide it.
    Tap({320, 600});
    // 500 + 600 ms bring the bar fully in, at 0, despite the tap halfway. Only the next tap sends
    // it up.
    Advance(600);
    EXPECT_DOUBLE_EQ(bar->Y(), 0);
    Tap({320, 600});
    Advance(1100);
    EXPECT_DOUBLE_EQ(bar->Y(), hidden);

    // Two notices in a row: the second one's words, fully shown.
    Hub().ShowNotificationsUI(NotificationsUI::ERROR_ICON, "first", true);
    Advance(300);
    // Arrives 300 ms into the first notice's slide. The bar must still come to rest at 0, and with
    // the later words.
    Hub().ShowNotificationsUI(NotificationsUI::INFO_ICON, "second", true);
    Advance(1100);
    EXPECT_DOUBLE_EQ(bar->Y(), 0);
    EXPECT_EQ(bar->ShownMessage(), "second");
}

TEST_F(GlobalUIManagerTest, NoClosesTheConfirmationAndTheDimmerKeepsTapsFromWhatLiesUnder)
{
    Hub().ShowConfirmationUI(ConfirmationUI::PANEL_FOR_LOGOUT, "We'll Miss You!", "Are you sure you want to logout?");
    ASSERT_TRUE(Layer().Confirmation());
    // A tap beside the panel lands on the dimmer and changes nothing.
    Tap({20, 20});
    EXPECT_TRUE(Layer().Confirmation());
    // The tap beside the panel left it open, so it is this button that closes it.
    Tap(CentreOf("ConfirmationMC", "NoBtn"));
    EXPECT_FALSE(Layer().Confirmation());
}

TEST_F(GlobalUIManagerTest, TheRetryButtonClosesTheDialog)
{
    Hub().ShowRetryUI("ERROR IN CONNECTION", "There is a problem connecting to our servers. Please try again later.");
    Tap(CentreOf("PhpFailedMC", "RetryBtn"));
    EXPECT_FALSE(Layer().Retry());
}

TEST_F(GlobalUIManagerTest, YesOnGoingBackFromPlanningStartsTheExperienceAgain)
{
    // Starts from the planning state, so that arriving in the experience state can only come from
    // the answer.
    Hub().Navigation()->SwitchState(FSMManager::CREATENEW_STATE);
    Hub().ShowConfirmationUI(ConfirmationUI::PANEL_FOR_PLAN_BACK, "Delete Message?",
                             "Going Back will result in you losing the message you recorded.");
    // The kind given when the panel was shown decides what a yes leads to; the title and message
    // are only words.
    Tap(CentreOf("ConfirmationMC", "Yesbtn"));
    EXPECT_FALSE(Layer().Confirmation());
    EXPECT_EQ(Hub().Navigation()->CurrentState(), FSMManager::EXPERIENCE_STATE);
}

TEST_F(GlobalUIManagerTest, AnOverlayHandsItsPicturesToTheArtReadersWhenBuiltAndItsFirstPaintTakesThem)
{
    const auto waiting = [] { return platform::PiecePreparation::Instance().Waiting(); };
    // What the start showed is painted and taken first.
    m_stage->RenderImage();
    m_stage->RenderImage();
    ASSERT_EQ(waiting(), 0);

    Hub().ShowConfirmationUI(ConfirmationUI::PANEL_FOR_LOGOUT, "We'll Miss You!", "Are you sure you want to logout?");
    // Nothing has been painted since the panel was built, so its pictures were handed over while
    // building; the one paint that follows must take them all.
    EXPECT_GT(waiting(), 0);
    m_stage->RenderImage();
    EXPECT_EQ(waiting(), 0);
}
