/*
 * Drives the header bar through the hub and the app's states, then reads the result off the
 * display tree: which parts are visible, where they lie on the stage and which label a button
 * rests on. The fixture helpers look the header up anew at each call, so after another ShowHeader
 * they read the new header, while a pointer kept in a local still means the old one. They
 * dereference the header directly, so a ShowHeader or a state that brings one must come first.
 */
#include "ShellFixture.h"

#include "core/VozuRedaruv.h"
#include "core/ui/header/HeaderUI.h"
#include "core/ui/overlays/NotificationsUI.h"

#include <QJsonObject>

namespace
{
constexpr double SCREEN_WIDTH = 640;
constexpr double BAR_HEIGHT = 1136 * HeaderUI::BAR_HEIGHT_PERCENT / 100;

class HeaderUITest : public ShellFixture
{
protected:
    HeaderUI& Header() const { return *Layer().Header(); }
    platform::MovieClip::Ptr PartOf(const QString& name) const { return controls::Part(Header().Clip(), name); }
    bool Shown(const QString& name) const { return PartOf(name)->Visible(); }
    // The bounds are taken in stage coordinates, so parts nested at different depths can be
    // compared with each other and with the screen's width.
    QRectF OnScreen(const QString& name) const { return PartOf(name)->BoundsIn(nullptr); }
};

struct ModeCase
{
    // Ends up as the suffix of the test's name, for which GoogleTest accepts only letters, digits
    // and underscores, and is also what PrintTo writes.
    const char* name;
    // The number goes to ShowHeader as it is rather than through a HeaderUI constant, so the cases
    // also pin down the numbers themselves.
    int mode;
    // Expected visibility of LogoHolder, DashboardBtn, TFMC, MoreBtn and CancelBtn, in this order;
    // the cases are filled by position, so a reordering here must be repeated there.
    bool logo, cards, title, info, cancel;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModeCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ModeCase& mode, std::ostream* out)
{
    *out << mode.name;
}

class HeaderModeTest : public HeaderUITest, public ::testing::WithParamInterface<ModeCase>
{
};
} // namespace

TEST_P(HeaderModeTest, EachModeShowsItsControlsAndTheMenuButton)
{
    const ModeCase& mode = GetParam();
    Hub().ShowHeader(mode.mode, "Grandma's 80th");
    EXPECT_EQ(Shown("LogoHolder"), mode.logo);
    EXPECT_EQ(Shown("DashboardBtn"), mode.cards);
    EXPECT_EQ(Shown("TFMC"), mode.title);
    EXPECT_EQ(Shown("MoreBtn"), mode.info);
    EXPECT_EQ(Shown("CancelBtn"), mode.cancel);
    EXPECT_TRUE(Shown("MenuBtn"));
    // The title is passed in each mode, but its text is compared only where the title is shown.
    if (mode.title)
    {
        EXPECT_EQ(controls::Text(Header().Clip(), "SessionName")->Text(), "Grandma's 80th");
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, HeaderModeTest,
                         ::testing::Values(ModeCase{"Logo", 1, true, true, false, false, false},
                                           ModeCase{"Info", 2, false, false, true, true, false},
                                           ModeCase{"Cancel", 3, false, false, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderUITest, TheBarSpansTheTopAndTheButtonsTouchItsEdges)
{
    Hub().ShowHeader(HeaderUI::CANCEL_MODE, "t");
    // The hub reports whole units, so the fraction is cut off here, while the drawn bar below is
    // held to the exact height within half a unit.
    EXPECT_EQ(Hub().GetHeaderHeight(), static_cast<int>(BAR_HEIGHT));
    const QRectF bar = OnScreen("OrangeMC");
    EXPECT_NEAR(bar.left(), 0, 0.5);
    EXPECT_NEAR(bar.width(), SCREEN_WIDTH, 0.5);
    EXPECT_NEAR(bar.height(), BAR_HEIGHT, 0.5);
    EXPECT_NEAR(OnScreen("MenuBtn").left(), 0, 0.5);
    // Each mode shows just one of these three, which is why they can all end at the same right
    // edge. Their places are checked whether or not they are visible at the moment.
    for (const char* button : {"MoreBtn", "CancelBtn", "DashboardBtn"})
    {
        EXPECT_NEAR(OnScreen(button).right(), SCREEN_WIDTH, 0.5) << button;
        EXPECT_NEAR(OnScreen(button).center().y(), BAR_HEIGHT / 2, 0.5) << button;
    }
    // The title spans the bar but for the buttons at its right, centred.
    const auto title = controls::Text(Header().Clip(), "SessionName");
    const QRectF field = title->BoundsIn(nullptr);
    // With buttons 100 and 90 wide the field would be 640 - 190 = 450 wide and, centred on 320,
    // reach from 95 to 545.
    EXPECT_NEAR(field.width(), SCREEN_WIDTH - OnScreen("MoreBtn").width() - OnScreen("DashboardBtn").width(), 0.5);
    EXPECT_NEAR(field.center().x(), SCREEN_WIDTH / 2, 0.5);
}

TEST_F(HeaderUITest, TheInfoButtonIsArmedOnlyForACardWithAnId)
{
    Hub().ShowHeader(HeaderUI::INFO_MODE, "A card");
    EXPECT_FALSE(Header().IsInfoButtonArmed());
    EXPECT_EQ(PartOf("MoreBtn")->CurrentLabel(), "disabled");

    // The id has to be in the session data before the header is shown again, because the arming is
    // expected of a ShowHeader that finds an id.
    VozuRedaruv::GetInstance()->CurrentSessionData()->SetInitialSessionData(QJsonObject{{"sessionID", 42}});
    Hub().ShowHeader(HeaderUI::INFO_MODE, "A card");
    EXPECT_TRUE(Header().IsInfoButtonArmed());
    EXPECT_EQ(PartOf("MoreBtn")->CurrentLabel(), "deselected");
    EXPECT_FALSE(Hub().IsInfoPanelOpen());
}

TEST_F(HeaderUITest, TheCardListButtonAndItsBadgeFollowTheHub)
{
    Hub().ShowHeader(HeaderUI::LOGO_MODE);
    // The badge may be kept in a local because no further ShowHeader replaces the header in this
    // test.
    const auto badge = controls::Part(PartOf("DashboardBtn"), "notification");
    Hub().ChangeDashboardIcon(7);
    EXPECT_TRUE(badge->Visible());
    EXPECT_EQ(controls::Text(badge, "Count")->Text(), "7");
    // NO_COUNT hides the badge instead of being written into it as a number.
    Hub().ChangeDashboardIcon(HeaderUI::NO_COUNT);
    EXPECT_FALSE(badge->Visible());

    // Brings the badge back first; otherwise the last check would find it hidden already and prove
    // nothing about DASHBOARD_EXIT.
    Hub().ChangeDashboardIcon(3);
    Hub().ChangeHeaderState(HeaderUI::DASHBOARD_ENTER);
    EXPECT_EQ(PartOf("DashboardBtn")->CurrentLabel(), "selected");
    Hub().ChangeHeaderState(HeaderUI::MAIN_MENU_EXIT); // changes nothing
    EXPECT_EQ(PartOf("DashboardBtn")->CurrentLabel(), "selected");
    EXPECT_TRUE(badge->Visible());
    Hub().ChangeHeaderState(HeaderUI::DASHBOARD_EXIT);
    EXPECT_EQ(PartOf("DashboardBtn")->CurrentLabel(), "deselected");
    EXPECT_FALSE(badge->Visible());
}

TEST_F(HeaderUITest, ANewHeaderStaysBelowTheNotificationBar)
{
    // The bar is up before either header, so a header simply appended to the layer would land
    // above it and fail the order check.
    Hub().ShowNotificationsUI(NotificationsUI::INFO_ICON, "hello", true);
    Hub().ShowHeader(HeaderUI::LOGO_MODE);
    const auto first = Layer().Header();
    Hub().ShowHeader(HeaderUI::CANCEL_MODE, "t");
    // The local keeps the replaced header alive, so its missing parent shows that it was taken off
    // the layer.
    EXPECT_FALSE(first->Parent());
    // Children with a higher index are drawn later, and so on top; the bar must hold the last
    // index, for example 4 of 5 children.
    EXPECT_LT(Layer().ChildIndex(Layer().Header().get()), Layer().ChildIndex(Layer().Notifications().get()));
    EXPECT_EQ(Layer().ChildIndex(Layer().Notifications().get()), Layer().NumChildren() - 1);
}

TEST_F(HeaderUITest, TheStatesShowAndTakeAwayTheHeader)
{
    Enter(FSMManager::LOGIN_STATE);
    Enter(FSMManager::MAINMENU_STATE);
    Enter(FSMManager::DASHBOARD_STATE);
    ASSERT_TRUE(Layer().Header());
    EXPECT_EQ(Header().Mode(), HeaderUI::LOGO_MODE);
    EXPECT_EQ(PartOf("DashboardBtn")->CurrentLabel(), "selected");
    Enter(FSMManager::CREATENEW_STATE);
    EXPECT_EQ(Header().Mode(), HeaderUI::CANCEL_MODE);
    Enter(FSMManager::LOGIN_STATE);
    // Asks the layer and not the Header() helper, which would dereference a null pointer here.
    EXPECT_FALSE(Layer().Header());
}

TEST_F(HeaderUITest, TheLogoAndTheCardListButtonSwitchStatesAndAreRefusedWhereTheyLead)
{
    Enter(FSMManager::LOGIN_STATE);
    Enter(FSMManager::MAINMENU_STATE);
    Enter(FSMManager::DASHBOARD_STATE);
    // The card list is already open, so the tap is logged but the state stays as it is.
    TapOn(PartOf("DashboardBtn"));
    EXPECT_EQ(State(), FSMManager::DASHBOARD_STATE);
    EXPECT_TRUE(Logged(AnalyticsManager::HEADER_DASHBOARD_CLICKED, "state", FSMManager::DASHBOARD_STATE));
    TapOn(PartOf("LogoHolder"));
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
    // The loading UI is taken down by hand so that it does not lie over the header when the next
    // tap lands.
    Hub().RemoveLoadingUI();
    // The header of the card list stays until the occasions answer shows a new one.
    TapOn(PartOf("DashboardBtn"));
    EXPECT_EQ(State(), FSMManager::DASHBOARD_STATE);
}

TEST_F(HeaderUITest, TheMenuButtonOpensTheSideMenu)
{
    Hub().ShowHeader(HeaderUI::CANCEL_MODE, "t");
    TapOn(PartOf("MenuBtn"));
    EXPECT_TRUE(m_document->IsMaaPanelOpen());
    // The key is "State" with a capital for this event but "state" for the card-list button; each
    // check has to use its own event's spelling.
    EXPECT_TRUE(Logged(AnalyticsManager::HEADER_MENU_CLICKED, "State", State()));
}
