/*
 * Presses the back key in different states of the app and checks who answers it. On the home
 * screen a first press shows a toast and starts a count, and a second press in time ends the app.
 * An open side menu, dialog or help overlay takes the press for itself, and loading, saving or a
 * retry dialog swallows it. Time moves only through Advance, so the gaps between presses are
 * exact.
 */
#include "ShellFixture.h"

#include "core/VozuRedaruv.h"
#include "core/ui/hints/CharacterSelInstructionsOverlayUI.h"
#include "core/ui/hints/ToastInstruction.h"
#include "core/ui/overlays/ConfirmationUI.h"
#include "managers/PreferencesManager.h"

namespace
{
// The end is exclusive: a second press after 2999 ms exits, one after 3000 ms counts as a first
// press again.
constexpr qint64 WINDOW_MS = 3000;

class BackKeyTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Enter(FSMManager::LOGIN_STATE);
        Enter(FSMManager::MAINMENU_STATE);
    }
};

// One timing case: the time between the two presses and the value m_iExits must have after the
// second.
struct Presses
{
    const char* name;
    qint64 gapMs;
    int exits;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Presses.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Presses& presses, std::ostream* out)
{
    *out << presses.name;
}

// WithParamInterface adds only the parameter, since the fixture already brings in ::testing::Test
// as its base.
class BackKeyExitTest : public BackKeyTest, public ::testing::WithParamInterface<Presses>
{
};
} // namespace

TEST_P(BackKeyExitTest, TwoPressesEndTheAppOnlyWithinTheWindow)
{
    Back();
    EXPECT_EQ(m_iExits, 0);
    ASSERT_TRUE(Layer().Toast());
    EXPECT_EQ(Layer().Toast()->Text(), "Press back again to exit the app");
    Advance(GetParam().gapMs);
    Back();
    EXPECT_EQ(m_iExits, GetParam().exits);
}

// The names become part of the test names, so they may hold only letters and digits and must
// differ from each other.
INSTANTIATE_TEST_SUITE_P(Gaps, BackKeyExitTest,
                         ::testing::Values(Presses{"OneSecondApart", 1000, 1},
                                           Presses{"JustInsideTheWindow", WINDOW_MS - 1, 1},
                                           Presses{"AtTheWindowsEnd", WINDOW_MS, 0},
                                           Presses{"FiveSecondsApart", 5000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackKeyTest, TheToastFadesInThenOutAndIsGoneWhenTheCountStartsAgain)
{
    Back();
    const auto toast = Layer().Toast();
    ASSERT_TRUE(toast);
    EXPECT_NEAR(toast->BoundsIn(nullptr).top(), 1136 * ToastInstruction::LOW_PLACE_PERCENT / 100, 1);
    EXPECT_EQ(toast->Alpha(), 0);
    // The toast is fully visible at 500 ms, already fading at 2750 ms, and gone at 3000 ms, the
    // moment the count returns to 0. A visible toast therefore means that another press still
    // exits.
    Advance(500);
    EXPECT_DOUBLE_EQ(toast->Alpha(), 1);
    Advance(2250);
    EXPECT_LT(toast->Alpha(), 1);
    EXPECT_TRUE(Layer().Toast());
    Advance(250);
    EXPECT_FALSE(Layer().Toast());
    EXPECT_EQ(Hub().HitAgainToCloseAppCounter(), 0);

    // A second round shows the toast again and does not end the app.
    Back();
    EXPECT_TRUE(Layer().Toast());
    EXPECT_EQ(m_iExits, 0);
}

TEST_F(BackKeyTest, TheCountSurvivesATripToTheCardListAndBack)
{
    Back();
    Advance(500);
    Enter(FSMManager::DASHBOARD_STATE);
    Back(); // the card list goes back to the home screen without counting
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
    // A loading screen would swallow the next press, so it has to go before the count can be
    // tested. The two counted presses are 500 + 500 = 1000 ms apart, well inside the window.
    Hub().RemoveLoadingUI();
    EXPECT_EQ(m_iExits, 0);
    Advance(500);
    Back();
    EXPECT_EQ(m_iExits, 1);
}

TEST_F(BackKeyTest, WithTheSideMenuOpenTheKeyOnlyClosesIt)
{
    // With a loading screen up as well, the press still closes the menu, so the menu must be
    // looked at before the loading check.
    Hub().ShowLoadingUI("Loading events..");
    m_document->ChangeStateOfMaaPanel();
    Back();
    EXPECT_FALSE(m_document->IsMaaPanelOpen());
    EXPECT_FALSE(Layer().Toast());
    EXPECT_EQ(Hub().HitAgainToCloseAppCounter(), 0);
}

TEST_F(BackKeyTest, WhileSomethingLoadsSavesOrWaitsForRetryTheKeyDoesNothing)
{
    Enter(FSMManager::CREATENEW_STATE);
    Hub().ShowLoadingUI("Loading..");
    Back();
    EXPECT_EQ(State(), FSMManager::CREATENEW_STATE);
    Hub().RemoveLoadingUI();
    Hub().ShowSavingUI("Creating your Vemblo..");
    Back();
    EXPECT_EQ(State(), FSMManager::CREATENEW_STATE);
    Hub().RemoveSavingUI();
    // The plan that a failed request was sent from stays under its dialog, for Retry to send again.
    Hub().ShowRetryUI("ERROR IN CONNECTION", "There is a problem connecting to our servers. Please try again later.");
    Back();
    EXPECT_EQ(State(), FSMManager::CREATENEW_STATE);
    EXPECT_TRUE(Layer().Retry());
    Hub().RemoveRetryUI();
    // The same press now leaves the state, which shows that the three screens held it back and not
    // the state itself.
    Back();
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
}

TEST_F(BackKeyTest, AnOpenConfirmationIsAnsweredNoAndTheStateStays)
{
    Enter(FSMManager::DASHBOARD_STATE);
    // The first press only answers the dialog; it takes a second one to leave the card list.
    Hub().ShowConfirmationUI(ConfirmationUI::PANEL_FOR_LOGOUT, "We'll Miss You!", "Are you sure you want to logout?");
    Back();
    EXPECT_FALSE(Layer().Confirmation());
    EXPECT_EQ(State(), FSMManager::DASHBOARD_STATE);
    Back();
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
}

TEST_F(BackKeyTest, TheInviteQuestionFollowsWhetherTheCardWasSentAtThePress)
{
    Enter(FSMManager::INVITE_STATE);
    Back();
    ASSERT_TRUE(Layer().Confirmation());
    EXPECT_EQ(Layer().Confirmation()->Kind(), ConfirmationUI::PANEL_FOR_INVITE_SCREEN);
    EXPECT_EQ(controls::Text(Layer().FindAs<platform::MovieClip>("ConfirmationMC"), "HeaderText")->Text(),
              "Don't send card?");
    Back(); // answered No
    EXPECT_FALSE(Layer().Confirmation());

    // The flag changes while no question is open, and the next press must show the other title, so
    // the wording is chosen at each press and not on entering the state.
    VozuRedaruv::GetInstance()->SetCanProceedFromInviteState(true);
    Back();
    EXPECT_EQ(controls::Text(Layer().FindAs<platform::MovieClip>("ConfirmationMC"), "HeaderText")->Text(),
              "Done sending card?");
    EXPECT_EQ(State(), FSMManager::INVITE_STATE);
}

TEST_F(BackKeyTest, ThePickerHelpClosesAsNotDoneWhateverItsToggleShows)
{
    Hub().ShowCharSelInstOverlayUI();
    ASSERT_TRUE(Layer().IsCharSelInstOverlayUIOpen());
    // Switching the toggle on first makes the check below meaningful: the stored "0" can't come
    // from the toggle's own position.
    TapOn(controls::Part(Layer().FindAs<platform::MovieClip>("CharSelInstOverlayMC"), "DontShowBtn"));
    ASSERT_TRUE(Layer().CharSelInstOverlay()->IsDontShowOn());
    Back();
    EXPECT_FALSE(Layer().IsCharSelInstOverlayUIOpen());
    EXPECT_EQ(Hub().GetAppData(PreferencesManager::CHAR_SEL_INST_OVERLAY), "0");
    EXPECT_FALSE(Layer().Toast()); // the key did nothing else
}

TEST_F(BackKeyTest, TheHeadersCancelButtonDoesWhatTheKeyDoes)
{
    Enter(FSMManager::CREATENEW_STATE);
    TapOn(controls::Part(Layer().FindAs<platform::MovieClip>("HeaderMC"), "CancelBtn"));
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
    // The event carries the state in which the button was pressed, not the home screen it led to.
    EXPECT_TRUE(Logged(AnalyticsManager::HEADER_CANCEL_CLICKED, "state", FSMManager::CREATENEW_STATE));
}
