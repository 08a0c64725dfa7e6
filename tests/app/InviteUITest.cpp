/*
 * Plays the invite step for a newly made card: sharing through copy, WhatsApp, mail or SMS, and
 * leaving through the skip button or a question. One flag in the store, CanProceedFromInviteState,
 * ties it together: a share that counts sets it, the skip button's frame shows it, and the
 * question's title follows from it. Entering the state clears the flag, so each step starts
 * locked. Opened links are collected by the fixture, and the tests answer for the composer with
 * AnswerSent.
 */
#include "ShareFixture.h"

#include "core/IExperience.h"
#include "core/ui/overlays/ConfirmationUI.h"
#include "core/ui/screens/InviteUI.h"
#include "managers/AnalyticsManager.h"
#include "managers/UIManager.h"
#include "platform/device/Clipboard.h"

using namespace platform;

namespace
{
class InviteUITest : public ShareFixture
{
protected:
    // The card's name, link and code go into the store before the state is entered, so they are in
    // place when the screen is made.
    void SetUp() override
    {
        ShareFixture::SetUp();
        Store().CreatingASessionDetails()->SetSessionName("Mum & Me");
        Store().SetCreatedSessionLink("http://127.0.0.1:8642/card/ZX81QW");
        Store().SetCreatedSessionCode("ZX81QW");
        Enter(FSMManager::INVITE_STATE);
    }
    // Null once the step has been left; SkipFrame needs the screen to be there.
    InviteUI* Screen() const { return Hub().Screens()->Invite().get(); }
    int SkipFrame() const { return controls::Part(Screen()->Drawn(), "Skip")->CurrentFrame(); }
    // Gives an empty string while no question is open, so a missing question fails the comparison
    // instead of dereferencing null.
    QString QuestionTitle() const
    {
        const auto& panel = Layer().Confirmation();
        return panel ? controls::Text(panel, "HeaderText")->Text() : QString();
    }
};
} // namespace

TEST_F(InviteUITest, EveryEntryShowsSkipAndCopyAloneNeverUnlocksTheStep)
{
    ASSERT_TRUE(Screen());
    EXPECT_EQ(SkipFrame(), InviteUI::SKIP_FRAME);
    const QRectF skip = Find("Skip")->BoundsIn(nullptr);
    EXPECT_NEAR(skip.height(), 1136 * InviteUI::SKIP_HEIGHT_PERCENT / 100, 1);
    EXPECT_NEAR(skip.bottom(), 1136, 1);
    EXPECT_LE(skip.right(), 640);

    TapNamed("CopyBtn");
    // The copied text has no colon after "here", whereas the WhatsApp text has one.
    EXPECT_EQ(Clipboard::Text(), "Mum & Me! I made an animated voice card! See it here "
                                 "http://127.0.0.1:8642/card/ZX81QW You can reply using the VedezoVivir app (code: "
                                 "ZX81QW)");
    EXPECT_EQ(SkipFrame(), InviteUI::SKIP_FRAME);
    // While the step is locked, skip asks first and the state does not change.
    TapNamed("Skip");
    EXPECT_EQ(QuestionTitle(), ConfirmationUI::INVITE_NOT_SENT_TITLE);
    EXPECT_EQ(State(), FSMManager::INVITE_STATE);

    // A share in an earlier invite step does not carry over.
    TapNamed("NoBtn");
    TapNamed("WhatsappBtn");
    EXPECT_EQ(SkipFrame(), InviteUI::CONTINUE_FRAME);
    // Leaving and entering again clears both the button's frame and the flag in the store.
    Enter(FSMManager::MAINMENU_STATE);
    Enter(FSMManager::INVITE_STATE);
    EXPECT_EQ(SkipFrame(), InviteUI::SKIP_FRAME);
    EXPECT_FALSE(Store().CanProceedFromInviteState());
}

TEST_F(InviteUITest, WhatsAppUnlocksAtTheTapAndThenSkipLeavesWithoutAskingWhileBackStillAsks)
{
    TapNamed("WhatsappBtn");
    // WhatsApp is opened as a web link and no answer is fed back, so the step unlocks with the tap
    // itself; mail and SMS arrive among the composer links and wait for an answer.
    ASSERT_EQ(m_webLinks.size(), 1);
    EXPECT_EQ(Field(m_webLinks[0], "text"), "Mum & Me! I made an animated voice card! See it here: "
                                            "http://127.0.0.1:8642/card/ZX81QW You can reply using the VedezoVivir "
                                            "app (code: ZX81QW)");
    EXPECT_TRUE(LoggedEvent(AnalyticsManager::INVITE_SHARE_WHATSAPP));
    EXPECT_EQ(SkipFrame(), InviteUI::CONTINUE_FRAME);

    // The back key asks even in an unlocked step, only under the other title. Answering no keeps
    // the step open, so that skip can then be tried without a question.
    Back();
    EXPECT_EQ(QuestionTitle(), ConfirmationUI::INVITE_SENT_TITLE);
    TapNamed("NoBtn");
    TapNamed("Skip");
    EXPECT_FALSE(Layer().Confirmation());
    EXPECT_TRUE(LoggedEvent(AnalyticsManager::INVITE_SKIP));
    EXPECT_EQ(State(), FSMManager::EXPERIENCE_STATE);
    EXPECT_FALSE(Screen());
}

TEST_F(InviteUITest, AMailUnlocksOnlyWhenSentAndAnSmsOnlyWhenFinished)
{
    TapNamed("EmailBtn");
    ASSERT_EQ(m_composerLinks.size(), 1);
    EXPECT_EQ(Field(m_composerLinks[0], "subject"), "I made an animated voice card called Mum & Me!");
    EXPECT_TRUE(Field(m_composerLinks[0], "body").contains("It's called Mum & Me!"));
    // An unsent mail leaves the step locked, and so does the unfinished SMS after it; only the SMS
    // answered with true unlocks it.
    AnswerSent(false);
    EXPECT_EQ(SkipFrame(), InviteUI::SKIP_FRAME);
    TapNamed("SmsBtn");
    AnswerSent(false);
    EXPECT_EQ(SkipFrame(), InviteUI::SKIP_FRAME);
    EXPECT_FALSE(Store().CanProceedFromInviteState());

    TapNamed("SmsBtn");
    AnswerSent(true);
    EXPECT_TRUE(LoggedEvent(AnalyticsManager::INVITE_SHARE_SMS));
    EXPECT_EQ(SkipFrame(), InviteUI::CONTINUE_FRAME);
}

TEST_F(InviteUITest, YesOnEitherQuestionEndsTheStepAndOpensTheNewCard)
{
    for (bool sent : {false, true})
    {
        SCOPED_TRACE(sent);
        Enter(FSMManager::INVITE_STATE);
        // The flag is set after the state is entered, because entering clears it.
        Store().SetCanProceedFromInviteState(sent);
        Hub().OnCancelClicked();
        EXPECT_EQ(QuestionTitle(), sent ? ConfirmationUI::INVITE_SENT_TITLE : ConfirmationUI::INVITE_NOT_SENT_TITLE);
        TapNamed("Yesbtn");
        EXPECT_EQ(State(), FSMManager::EXPERIENCE_STATE);
        EXPECT_FALSE(Screen());
    }
}
