// The enter-code dialog in the real app against the real server: what it sends, what a wrong or a right code does,
// and the back key.
#include "FriendsCard.h"
#include "HomeFixture.h"

#include "core/entries/SessionDetailsData.h"
#include "core/ui/overlays/EnterCodeUI.h"
#include "core/ui/overlays/LoadingUI.h"
#include "core/ui/overlays/RetryUI.h"
#include "core/utilities/RetryPolicy.h"

namespace
{
const QString FRIEND = QStringLiteral("1002");
const QString RECIPIENT = QStringLiteral("1003");
constexpr double TAKE_SECONDS = 0.5;
const QString WRONG_CODE = QStringLiteral("Oops! You entered the wrong code. Please check and retry.");

class EnterCodeUITest : public HomeFixture
{
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        Hub().ShowEnterCodeUI();
        ASSERT_TRUE(Dialog());
    }
    const std::shared_ptr<EnterCodeUI>& Dialog() const { return Overlays().EnterCode(); }
    // Typed as on a keyboard, one key at a time, into the field that has the focus.
    void Type(const QString& text)
    {
        for (const QChar c : text)
            m_stage->KeyDown(0, QString(c));
    }
    void Submit() { TapOn(controls::Part(Overlays().FindAs<platform::MovieClip>("EnterCodeMC"), "EnterCodeBtn")); }
    QString Typed() const { return Dialog()->CodeField()->Text(); }
};
} // namespace

TEST_F(EnterCodeUITest, AWrongCodeKeepsTheDialogWithItsTextInCapitals)
{
    Type(QStringLiteral("no pe-1é"));
    // Shown as typed while the keyboard is up; the tap on the button takes the keyboard away.
    EXPECT_EQ(Typed(), "nope1");
    Submit();
    EXPECT_EQ(Typed(), "NOPE1");
    EXPECT_EQ(Overlays().Loading()->Message(), EnterCodeUI::VALIDATING);
    ASSERT_TRUE(WaitUntil([&] { return !Overlays().IsLoadingScreenOpen(); }));
    EXPECT_TRUE(Notifies(WRONG_CODE));
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Typed(), "NOPE1");
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
}

TEST_F(EnterCodeUITest, ACodeCheckPastTheServersLimitOffersRetryAndKeepsTheDialog)
{
    // Someone on this address has tried codes until the server stopped answering them.
    constexpr int manyGuesses = 100;
    for (int i = 0; i < manyGuesses && m_server.Action(QStringLiteral("validatecode"),
                                                        {{QStringLiteral("code"), QStringLiteral("NOPE%1").arg(i)}})
                                               .m_status == 200;
         ++i)
    {
    }
    Type(QStringLiteral("nope1"));
    Submit();
    ASSERT_TRUE(WaitUntil([&] { return Overlays().Retry() != nullptr; }));
    EXPECT_EQ(Overlays().Retry()->Message(), RetryPolicy::PROBLEM_CONNECTING_TO_SERVERS);
    EXPECT_FALSE(Notifies(WRONG_CODE));
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Typed(), "NOPE1");
}

TEST_F(EnterCodeUITest, NothingTypedWarnsAndSendsNothing)
{
    Submit();
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    EXPECT_TRUE(Notifies(EnterCodeUI::EMPTY_CODE_WARNING));
    EXPECT_TRUE(Dialog());
}

TEST_F(EnterCodeUITest, ARightCodeClosesTheDialogAndOpensTheCard)
{
    const QString code = MakeFriendsCard(m_server, FRIEND, RECIPIENT, TAKE_SECONDS);
    ASSERT_FALSE(code.isEmpty());
    Type(code.toLower());
    Submit();
    ASSERT_TRUE(WaitUntil([&] { return State() == FSMManager::EXPERIENCE_STATE; }));
    EXPECT_FALSE(Dialog());
    ASSERT_TRUE(m_experience);
    EXPECT_NE(m_experience->m_iSessionID, Main::NEW_CARD);
    EXPECT_EQ(m_experience->m_iSessionID, Store().SessionDetails()->SessionID());
}

TEST_F(EnterCodeUITest, TheBackKeyAndTheCloseButtonCloseTheDialogAndDoNothingElse)
{
    m_stage->KeyDown(Qt::Key_Back, {});
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(Hub().HitAgainToCloseAppCounter(), 0);
    Hub().ShowEnterCodeUI();
    TapOn(Overlays().FindAs<platform::MovieClip>("ClosePopupBtn"));
    EXPECT_FALSE(Dialog());
}
