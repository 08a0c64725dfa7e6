// A person's first minutes with the app, as a user does it: every step through real taps on the offscreen stage,
// against the real companion server.

#include "FriendsCard.h"
#include "ServerFixture.h"

#include "core/ui/header/HeaderUI.h"
#include "core/ui/overlays/EnterCodeUI.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/ui/screens/LoginUI.h"
#include "core/ui/screens/MainMenuUI.h"
#include "core/utilities/Controls.h"
#include "managers/UIManager.h"
#include "platform/device/HeldLogin.h"

namespace
{
// Stepped through after each tap that opens or closes the side menu, so that its slide is over
// before the next tap is aimed.
constexpr qint64 MENU_SLIDE_MS = 400;

// Two kinds of waiting meet here: WaitUntil lets real time pass until the server has answered,
// while Advance steps the app's own time. Advance(0) inside a wait gives the app a turn without
// adding to that time.
class Journey : public ServerFixture
{
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        // The server has to be running before the app is started against it.
        ASSERT_TRUE(StartServer());
        StartAppAgainstServer();
        ASSERT_TRUE(WaitUntil([&] {
            Advance(0);
            return Hub().Screens()->Login() != nullptr;
        }));
    }

    // Taps the middle of the node as it lies on the stage at this moment, so a sliding control
    // must have come to rest. A failed ASSERT leaves only this helper; the calling test goes on
    // with the failure recorded.
    void TapNode(const platform::DisplayObject::Ptr& node)
    {
        ASSERT_TRUE(node) << "a control to tap";
        Tap(node->BoundsIn(nullptr).center());
    }
    void TapNamed(const QString& name)
    {
        // Searches the whole stage, so it also reaches the login form, which is not looked up
        // through the overlays.
        const auto node = m_stage->FindByName(name);
        ASSERT_TRUE(node) << name.toStdString();
        TapNode(node);
    }
    bool Shows(const QString& notice) const
    {
        // The bar may not exist yet while a notice is awaited, so it is checked before its message
        // is read.
        return Overlays().Notifications() && Overlays().Notifications()->ShownMessage() == notice;
    }
    QString CodeField() const
    {
        return controls::Text(Overlays().FindAs<platform::MovieClip>("EnterCodeMC"), "EnterCode")->Text();
    }
    void TypeCode(const QString& code)
    {
        TapNode(controls::Text(Overlays().FindAs<platform::MovieClip>("EnterCodeMC"), "EnterCode"));
        // Empties the field before typing. Twelve strokes are enough for a code of up to twelve
        // characters: "NOPE1" takes five, and the other seven find nothing to delete.
        for (int i = 0; i < 12; ++i)
            m_stage->KeyDown(Qt::Key_Backspace, {});
        m_stage->CommitText(code);
    }
    void LogIn(const QString& name)
    {
        TapNode(controls::Part(Hub().Screens()->Login()->LoginMC(), "LoginButton"));
        ASSERT_TRUE(WaitUntil([&] { return m_stage->FindByName("nameField") != nullptr; }));
        TapNamed("nameField");
        m_stage->CommitText(name);
        TapNamed("Log in");
        // The main menu alone is not enough: the loading screen must be gone too before the next
        // taps are made.
        ASSERT_TRUE(WaitUntil([&] {
            Advance(0);
            return Hub().Screens()->MainMenu() != nullptr && !Overlays().IsLoadingScreenOpen();
        }));
    }
};
} // namespace

TEST_F(Journey, LogInReachHomeAndEnterCodesFromTheMenu)
{
    LogIn("Journey Tester");
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
    // The first-run hint goes with a tap anywhere.
    Tap({320, 700});
    Advance(1000);

    ASSERT_TRUE(Overlays().Header());
    TapNode(Overlays().Header()->FindByName("MenuBtn"));
    Advance(MENU_SLIDE_MS);
    ASSERT_TRUE(m_document->IsMaaPanelOpen());
    TapNode(m_document->MaaPanel()->Row("MenuCodeItem"));
    Advance(MENU_SLIDE_MS);
    ASSERT_TRUE(Overlays().IsEnterCodeUIOpen());

    TypeCode("nope1");
    TapNode(controls::Part(Overlays().FindAs<platform::MovieClip>("EnterCodeMC"), "EnterCodeBtn"));
    ASSERT_TRUE(WaitUntil([&] { return Shows("Oops! You entered the wrong code. Please check and retry."); }));
    EXPECT_TRUE(Overlays().IsEnterCodeUIOpen());
    // The refused code stays in the open box, in capitals: "nope1" was typed and "NOPE1" is shown.
    EXPECT_EQ(CodeField(), "NOPE1");

    const QString code = MakeFriendsCard(m_server, "1002", "1001", 1.0);
    ASSERT_FALSE(code.isEmpty());
    // Typed in small letters on purpose, to show that the case of the letters does not matter.
    // TypeCode clears the refused code first.
    TypeCode(code.toLower());
    TapNode(controls::Part(Overlays().FindAs<platform::MovieClip>("EnterCodeMC"), "EnterCodeBtn"));
    ASSERT_TRUE(WaitUntil([&] {
        Advance(0);
        // The state changes only after the server has accepted the code, hence the wait rather
        // than a direct check.
        return State() == FSMManager::EXPERIENCE_STATE;
    }));
    EXPECT_FALSE(Overlays().IsEnterCodeUIOpen());
    EXPECT_NE(Store().SessionDetails()->SessionID(), -1);
}

TEST_F(Journey, LogOutFromTheMenuLeadsBackToTheLogin)
{
    LogIn("Journey Leaver");
    Tap({320, 700});
    Advance(1000);
    TapNode(Overlays().Header()->FindByName("MenuBtn"));
    Advance(MENU_SLIDE_MS);
    TapNode(m_document->MaaPanel()->Row("MenuLogOutItem"));
    Advance(MENU_SLIDE_MS);
    // The menu row only raises the question; the logout itself follows from the yes button.
    ASSERT_TRUE(Overlays().Confirmation());

    TapNode(controls::Part(Overlays().FindAs<platform::MovieClip>("ConfirmationMC"), "Yesbtn"));
    ASSERT_TRUE(WaitUntil([&] {
        Advance(0);
        // Waits for the state and the screen together, since the login screen may appear later
        // than the change of state.
        return State() == FSMManager::LOGIN_STATE && Hub().Screens()->Login() != nullptr;
    }));
    EXPECT_FALSE(Overlays().Confirmation());
    EXPECT_FALSE(Overlays().Header());
    EXPECT_EQ(Store().AccessToken(), "");
    // The login is no longer held, so the next start asks again.
    EXPECT_FALSE(platform::HeldLogin::Load().has_value());
}
