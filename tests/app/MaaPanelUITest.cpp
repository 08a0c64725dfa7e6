/*
 * Drives the side menu through real presses, moves and releases on the stage and checks its
 * layout, its row actions, its scrolling and its badge. Most tests run on a shell fixture, where
 * each tap is judged by the analytics lines it logs and the state or overlay it leads to. The last
 * test runs against a server, because the user's picture has to be loaded.
 */
#include "ServerFixture.h"
#include "ShellFixture.h"

#include "core/MaaPanelUI.h"
#include "core/ui/overlays/ConfirmationUI.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/ui/overlays/ReviewUI.h"
#include "core/ui/share/SharePanelUI.h"
#include "platform/device/MailComposer.h"
#include "platform/display/Bitmap.h"

using namespace platform;

namespace
{
// More than the slide of the menu and less than the arming of a tap beside it.
constexpr qint64 OPENED_MS = 400;
// A screen shorter than the menu's rows, so that the menu scrolls.
constexpr QSize SHORT_SCREEN(640, 800);

class MaaPanelUITest : public ShellFixture
{
protected:
    // The app again, on a screen of this size.
    void StartOn(QSize screen)
    {
        // The document is built on the stage, so it is dropped before the stage and made again
        // after it.
        m_document.reset();
        m_stage.reset();
        Advance(10000);
        m_stage = Stage::Create(screen);
        m_document = Mothership::Create(*m_stage, AppSettings::Defaults(QUrl(AppSettings::DEFAULT_SERVER)));
        Hub().RemoveLoadingUI();
    }
    void OpenMenu()
    {
        m_document->ChangeStateOfMaaPanel();
        Advance(OPENED_MS);
    }
    MaaPanelUI& Menu() const { return *m_document->MaaPanel(); }
    MovieClip::Ptr Row(const QString& name) const { return Menu().Row(name); }
    static QPointF CentreOf(const DisplayObject::Ptr& node) { return node->BoundsIn(nullptr).center(); }
    // The names in the order they were logged, since the start of the app. Tests compare against
    // an earlier length to see what one tap added.
    QStringList Events() const
    {
        QStringList names;
        for (const auto& line : Analytics())
            names << line["name"].toString();
        return names;
    }

    // Filled by the opener that the action test sets, so no mail program is started.
    QList<QUrl> m_mailLinks;
};
} // namespace

TEST_F(MaaPanelUITest, TheRowsStandInOrderAsWideAsTheBodyBesideTheBorder)
{
    // The pane is the border and the body side by side, in whole pixels so that none of it shows when closed.
    EXPECT_NEAR(Menu().Width(), 640 * (MaaPanelUI::BORDER_WIDTH_RATIO + MaaPanelUI::BODY_WIDTH_RATIO), 1);
    EXPECT_EQ(Menu().Width(), std::floor(Menu().Width()));
    // Each row has to begin where the one before it ended, within a pixel, so a gap, an overlap or
    // a wrong order shows up at the row that causes it.
    double top = 0;
    for (const char* name : {"MenuUserItem", "MenuHomeItem", "MenuMyCardsItem", "MenuCodeItem", "MenuShareItem",
                             "MenuPrivacyItem", "MenuReportItem", "MenuLogOutItem", "MenuVersionItem"})
    {
        SCOPED_TRACE(name);
        const QRectF at = Row(name)->BoundsIn(&Menu());
        EXPECT_NEAR(at.left(), 640 * MaaPanelUI::BORDER_WIDTH_RATIO, 1);
        EXPECT_NEAR(at.width(), 640 * MaaPanelUI::BODY_WIDTH_RATIO, 1);
        EXPECT_NEAR(at.top(), top, 1);
        EXPECT_GE(at.height(), 72);
        top = at.bottom();
    }
    // Rows that fit stay still under a drag.
    OpenMenu();
    const QPointF from = CentreOf(Row("MenuVersionItem"));
    m_stage->PointerPress(from);
    m_stage->PointerMove(from - QPointF(0, 200));
    m_stage->PointerRelease(from - QPointF(0, 200));
    Advance(1000);
    EXPECT_DOUBLE_EQ(Menu().List()->MainHolder()->Y(), 0);
}

TEST_F(MaaPanelUITest, EachActionRowLogsItsEventClosesTheMenuAndAsksTheHub)
{
    // An empty event means that the row logs none of the five menu events. `happened` is more than
    // a look: the report row's check taps on in the dialog it opened, so it may run only once.
    struct Case
    {
        const char* row;
        QString event;
        std::function<bool()> happened;
    };
    const Case cases[] = {
        {"MenuHomeItem", "Menu_Home_Clicked", [this] { return State() == FSMManager::MAINMENU_STATE; }},
        {"MenuMyCardsItem", "Menu_Dashboard_Clicked", [this] { return State() == FSMManager::DASHBOARD_STATE; }},
        {"MenuCodeItem", "Menu_Code_Clicked", [this] { return Layer().IsEnterCodeUIOpen(); }},
        {"MenuShareItem", "Menu_Share_Clicked",
         [this] { return Layer().SharePanel() && Layer().SharePanel()->Kind() == SharePanelUI::MENU_SHARE; }},
        {"MenuPrivacyItem", {}, [this] { return Layer().IsPrivacyPanelOpen(); }},
        {"MenuReportItem", "Menu_Feedback_Clicked",
         [this]
         {
             // The review dialog, whose e-mail button hands the feedback e-mail to the support address over.
             const auto dialog = Layer().FindAs<MovieClip>("ReviewMC");
             if (!Layer().Review() || !dialog)
                 return false;
             // Once the menu has slid away.
             Advance(OPENED_MS);
             TapOn(controls::Part(dialog, "EmailBtn"));
             return m_mailLinks.size() == 1 && m_mailLinks.front().scheme() == "mailto" &&
                    m_mailLinks.front().path() == Hub().Settings().supportEmail;
         }},
        {"MenuLogOutItem",
         {},
         [this]
         {
             // Only a question: nobody is logged out yet.
             const auto& panel = Layer().Confirmation();
             return panel && panel->Kind() == ConfirmationUI::PANEL_FOR_LOGOUT &&
                    controls::Text(panel, "HeaderText")->Text() == "We'll Miss You!" &&
                    controls::Text(panel, "MessageText")->Text() == "Are you sure you want to logout?" &&
                    State() != FSMManager::LOGIN_STATE;
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        // A fresh app for each row, since the actions change the state or leave a dialog over the
        // menu.
        StartOn(QSize(640, 1136));
        m_mailLinks.clear();
        platform::ComposerLink& mail = Hub().SupportMailComposer().Link();
        // Set anew in each round because the hub is new too. The composer is told that mail can be
        // sent, and the opener keeps the link and reports success.
        mail.m_availability = [] { return true; };
        mail.m_opener = [this](const QUrl& link)
        {
            m_mailLinks << link;
            return true;
        };
        OpenMenu();
        // Taken after the menu has opened, so that only what the tap itself logs is compared.
        const auto before = Events();
        Tap(CentreOf(Row(c.row)));
        EXPECT_FALSE(m_document->IsMaaPanelOpen());
        const QStringList logged = Events().mid(before.size());
        // Each contains() adds 0 or 1, so the sum is the number of different menu events logged: 1
        // for the home row, 0 for privacy and logout. Together with the check below this rules out
        // that a row logs another row's event.
        EXPECT_EQ(logged.contains(QStringLiteral("Menu_Home_Clicked")) + logged.contains("Menu_Dashboard_Clicked") +
                      logged.contains("Menu_Code_Clicked") + logged.contains("Menu_Share_Clicked") +
                      logged.contains("Menu_Feedback_Clicked"),
                  c.event.isEmpty() ? 0 : 1);
        if (!c.event.isEmpty())
        {
            EXPECT_TRUE(logged.contains(c.event)) << logged.join(',').toStdString();
        }
        // Comes after the events were collected, because the report row's check goes on tapping.
        EXPECT_TRUE(c.happened());
        EXPECT_EQ(Row(c.row)->CurrentFrame(), 1);
    }
}

TEST_F(MaaPanelUITest, ARowLeftBeforeTheReleaseDoesNothingEvenIfTheFingerComesBack)
{
    OpenMenu();
    const auto row = Row("MenuMyCardsItem");
    const QPointF on = CentreOf(row);
    m_stage->PointerPress(on);
    // Frame 2 is the pressed look and frame 1 the resting one.
    EXPECT_EQ(row->CurrentFrame(), 2);
    m_stage->PointerMove(CentreOf(Row("MenuLogOutItem")));
    // Leaving the row gives up the press for good: coming back neither lights it again nor makes
    // the release count as a tap.
    EXPECT_EQ(row->CurrentFrame(), 1);
    m_stage->PointerMove(on);
    m_stage->PointerRelease(on);
    EXPECT_EQ(row->CurrentFrame(), 1);
    EXPECT_FALSE(Events().contains("Menu_Dashboard_Clicked"));
    EXPECT_TRUE(m_document->IsMaaPanelOpen());
    EXPECT_NE(State(), FSMManager::DASHBOARD_STATE);
}

TEST_F(MaaPanelUITest, OnAShortScreenADragScrollsWithoutActingAndTheRowsStillTakeTheirOwnTaps)
{
    StartOn(SHORT_SCREEN);
    OpenMenu();
    const auto row = Row("MenuMyCardsItem");
    const QPointF from = CentreOf(row);
    m_stage->PointerPress(from);
    // Three moves of 10 pixels, 16 ms apart, so the finger ends 30 pixels up and the list must
    // stand at -30.
    for (int step = 1; step <= 3; ++step)
    {
        Advance(16);
        m_stage->PointerMove(from - QPointF(0, 10 * step));
    }
    // The list follows the finger one to one.
    EXPECT_DOUBLE_EQ(Menu().List()->MainHolder()->Y(), -30);
    m_stage->PointerRelease(from - QPointF(0, 30));
    EXPECT_TRUE(m_document->IsMaaPanelOpen());
    EXPECT_FALSE(Events().contains("Menu_Dashboard_Clicked"));
    EXPECT_EQ(row->CurrentFrame(), 1);
    // Time for the list to run out after the release before its resting place is read.
    Advance(1500);
    // The list came to rest inside its limits.
    const double restY = Menu().List()->MainHolder()->Y();
    EXPECT_LE(restY, 0);
    // The list may go up only until its end meets the bottom of the screen. A holder 1000 high on
    // this 800 high screen could rest anywhere from -200 to 0, with one pixel of slack for
    // rounding.
    EXPECT_GE(restY, SHORT_SCREEN.height() - Menu().List()->MainHolder()->Height() - 1);

    // After the drag the row is one target again, its parts still its own, and a tap on it acts.
    EXPECT_FALSE(row->MouseChildren());
    Tap(CentreOf(row));
    EXPECT_TRUE(Events().contains("Menu_Dashboard_Clicked"));
    EXPECT_EQ(State(), FSMManager::DASHBOARD_STATE);
}

TEST_F(MaaPanelUITest, TheBadgeShowsTheCountAndMinusOneHidesIt)
{
    const auto badge = controls::Part(Menu().MyCardsRow(), "TFMC");
    const auto count = controls::Text(badge, "Count");
    // Zero is a count like any other and stays visible. Only -1 hides the badge, and a later count
    // brings it back.
    for (const auto& [n, shown] : {std::pair{3.0, "3"}, std::pair{0.0, "0"}, std::pair{12.0, "12"}})
    {
        m_document->ChangeMyDashboardCardsCount(n);
        EXPECT_TRUE(badge->Visible());
        EXPECT_EQ(count->Text(), shown);
    }
    m_document->ChangeMyDashboardCardsCount(-1);
    EXPECT_FALSE(badge->Visible());
    m_document->ChangeMyDashboardCardsCount(5);
    EXPECT_TRUE(badge->Visible());
}

namespace
{
class MaaPanelUIServerTest : public ServerFixture
{
protected:
    // Puts the user straight into the store without a login on the server, then has the menu
    // refresh itself from there.
    void LogIn(const QString& id, const QString& first, const QString& last)
    {
        auto user = std::make_shared<FacebookEntry>();
        ASSERT_TRUE(user->FillData(QJsonObject{{"id", id}, {"first_name", first}, {"last_name", last}}));
        Store().SetLocalUserFBEntry(user);
        m_document->UpdateTheMaaPanelUI();
    }
    MovieClip::Ptr Holder() const { return controls::Part(m_document->MaaPanel()->UserRow(), "UsrImg"); }
    // Counts the bitmaps directly in the holder, so a picture left behind by an earlier user shows
    // up as 2.
    int Pictures() const
    {
        int pictures = 0;
        for (const auto& child : Holder()->Children())
            pictures += std::dynamic_pointer_cast<Bitmap>(child) != nullptr;
        return pictures;
    }
};
} // namespace

TEST_F(MaaPanelUIServerTest, TheUserRowShowsTheNameAsTextAndThePictureAndASecondLoginReplacesThem)
{
    ASSERT_TRUE(StartServer());
    StartAppAgainstServer();
    // Stored before LogIn(), whose refresh of the menu is followed by the check of the version
    // row.
    Store().SetAppXMLVersionNum("2.4.1");
    LogIn("1001", "Ada", "<b>Lovelace</b>");
    const auto& menu = *m_document->MaaPanel();
    EXPECT_EQ(controls::Text(menu.UserRow(), "Name")->Text(), "Ada <b>Lovelace</b>");
    EXPECT_FALSE(controls::Text(menu.UserRow(), "Name")->IsHtml());
    EXPECT_EQ(controls::Text(menu.VersionRow(), "VersionNumber")->Text(), "2.4.1");
    ASSERT_TRUE(WaitUntil([&] { return Pictures() == 1; }));
    // Kept so that the second user's picture can be told from this one.
    const auto first = Holder()->FindAs<Bitmap>("LoadedPicture");
    // The picture fills the drawn holder exactly.
    EXPECT_EQ(first->Image().size(), QSize(112, 112));

    LogIn("1002", "Grace", "Hopper");
    EXPECT_EQ(controls::Text(menu.UserRow(), "Name")->Text(), "Grace Hopper");
    // An empty holder would end this wait too, so the count of 1 right after it demands that the
    // old picture stays until the new one takes its place.
    ASSERT_TRUE(WaitUntil([&] { return Holder()->FindAs<Bitmap>("LoadedPicture") != first; }));
    EXPECT_EQ(Pictures(), 1);
}
