// The login road of the real app against the real server, every request through a recording proxy: the login
// screen, the social layer of each login, the connecting messages and the friends' birthday sync.
#include "AnalyticsLines.h"
#include "ProxyFixture.h"

#include "core/entries/FacebookEntry.h"
#include "core/ui/overlays/LoadingUI.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/ui/overlays/RetryUI.h"
#include "core/ui/screens/LoginUI.h"
#include "core/utilities/Controls.h"
#include "core/utilities/RetryPolicy.h"
#include "managers/FacebookManager.h"
#include "managers/UIManager.h"
#include "platform/device/Application.h"
#include "platform/storage/StorageFolder.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
// The person id for which the tests hold a login before the login state is entered.
const QString HOST = QStringLiteral("1001");

// A file that cannot be removed while this lives, as on storage that is read-only: immutable where the file system
// has the flag (tests may run as root, whom permissions do not stop), else in a folder without write permission.
class UndeletableFile
{
public:
    // Removing a file needs write permission on its folder, not on the file, so the folder is what
    // loses its write bit. Root ignores that bit and gets the immutable flag instead. If the
    // chosen way fails, both flags stay false and IsPinned() tells the test so.
    explicit UndeletableFile(const QString& path) : m_path(path), m_folder(QFileInfo(path).absolutePath())
    {
        if (::geteuid() == 0)
            m_immutable = SetImmutable(true);
        else
            m_readOnlyFolder = QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // Undoes only what the constructor managed to do. As a local of a test body this object dies
    // before the fixture's TearDown, so the file can be removed again by then.
    ~UndeletableFile()
    {
        if (m_immutable)
            SetImmutable(false);
        if (m_readOnlyFolder)
            QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // A copy would lift the pin when it dies, while the other object still counts on it.
    UndeletableFile(const UndeletableFile&) = delete;
    UndeletableFile& operator=(const UndeletableFile&) = delete;
    bool IsPinned() const { return m_immutable || m_readOnlyFolder; }

private:
    // Reads the flags, changes one bit and writes them back, so the file's other flags survive.
    // The file is opened for reading only because an immutable file cannot be opened for writing,
    // and the destructor has to open it in that state to clear the flag.
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // When the flags could not be read, the && keeps them from being written, since `flags`
        // would then hold nothing but the one bit.
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QString m_path;
    QString m_folder;
    bool m_immutable = false;
    bool m_readOnlyFolder = false;
};
const QString GRAPH_ME = QStringLiteral("/graph/me");
const QString GRAPH_FAILED = QStringLiteral("Looks like Facebook isn't playing nice with us! Please try again.");
constexpr qint64 MESSAGE_EVERY_MS = 2000;

class LoginRoadTest : public ProxyFixture
{
protected:
    // A failed assertion here makes gtest skip the test body, so the tests can use Screen() at
    // once without checking it.
    void SetUp() override
    {
        ServerFixture::SetUp();
        StartBehindProxy(true);
        ASSERT_TRUE(Screen());
    }

    // Asked anew on each call and not kept: the screen is gone once a login goes through, and a
    // logout builds another. Null while there is no login screen, so waits that span such a change
    // test it before using it.
    LoginUI* Screen() const { return Hub().Screens()->Login(); }

    // Taps the centre of the part on the stage and does not call its handler, so whatever lies
    // above the part takes the tap. A missing part ends only this helper: the test is marked
    // failed but its body runs on.
    void TapPart(const QString& part)
    {
        const auto control = controls::Part(Screen()->LoginMC(), part);
        ASSERT_TRUE(control) << part.toStdString();
        Tap(control->BoundsIn(nullptr).center());
    }

    // Looks through the whole stage, for sheets and dialogs that are not parts of the login
    // screen.
    void TapNamed(const QString& name)
    {
        const auto node = m_stage->FindByName(name);
        ASSERT_TRUE(node) << name.toStdString();
        Tap(node->BoundsIn(nullptr).center());
    }

    // The held login is taken up by a new login state, and the road runs on to the home state.
    void LogInWithHeldLogin()
    {
        // The login has to be held before the state changes, because entering the login state is
        // what takes it up.
        HoldLogin(HOST);
        Hub().ChangeStateToLogin();
        // Waits for the answer and not just the request. By then the profile is registered and the
        // home state entered, which the callers count on.
        ASSERT_TRUE(WaitUntil([&] { return m_proxy.Answered(QStringLiteral("registeruserfriends")).size() == 1; }));
    }

    // Every text field of the stage whose text holds `part`.
    static void TextsWith(const platform::DisplayObject::Ptr& node, const QString& part,
                          std::vector<platform::TextField::Ptr>& found)
    {
        // The node itself is tested first, then its children in depth, so `found` is added to and
        // never cleared. Callers start with an empty vector.
        if (auto text = std::dynamic_pointer_cast<platform::TextField>(node); text && text->Text().contains(part))
            found.push_back(text);
        if (const auto container = std::dynamic_pointer_cast<platform::DisplayContainer>(node))
            for (const auto& child : container->Children())
                TextsWith(child, part, found);
    }

    // Reads are counted by their answers: they carry no form.
    int Reads(const QString& path) const { return int(m_proxy.Answered(path).size()); }

    // Empty text when no loading screen is up, so a comparison fails with a readable message and
    // not on a null pointer.
    QString Loading() const { return Overlays().Loading() ? Overlays().Loading()->Message() : QString(); }
};
} // namespace

TEST_F(LoginRoadTest, TheButtonStartsOneLoginAndACancelArmsItAgain)
{
    EXPECT_TRUE(Screen()->IsLoginButtonArmed());
    TapPart(QStringLiteral("LoginButton"));
    // The second tap meets a disarmed button. The single read of /people below shows that it
    // started no second login.
    TapPart(QStringLiteral("LoginButton"));
    EXPECT_FALSE(Screen()->IsLoginButtonArmed());
    ASSERT_TRUE(WaitUntil([&] { return m_stage->FindByName(QStringLiteral("loginSheet")) != nullptr; }));
    EXPECT_EQ(Reads(QStringLiteral("/people")), 1);

    TapNamed(QStringLiteral("Cancel"));
    // The cancel reaches the screen some time after the tap, hence the wait. It is no failure: the
    // panel stays shut and the state is unchanged.
    ASSERT_TRUE(WaitUntil([&] { return Screen()->IsLoginButtonArmed(); }));
    EXPECT_FALSE(Screen()->IsLoginFailedOpen());
    EXPECT_EQ(State(), FSMManager::LOGIN_STATE);
}

TEST_F(LoginRoadTest, TheBackKeyOnTheSheetIsItsCancelAndCountsNothingTowardLeaving)
{
    TapPart(QStringLiteral("LoginButton"));
    ASSERT_TRUE(WaitUntil([&] { return m_stage->FindByName(QStringLiteral("loginSheet")) != nullptr; }));
    // The key goes to the stage and not straight to the hub, so the open sheet has the first claim
    // on it. Had it reached the hub's own handling, the counter below would stand at 1 and a toast
    // could be up.
    m_stage->KeyDown(Qt::Key_Back, {});
    EXPECT_FALSE(m_stage->FindByName(QStringLiteral("loginSheet")));
    ASSERT_TRUE(WaitUntil([&] { return Screen()->IsLoginButtonArmed(); }));
    EXPECT_EQ(Hub().HitAgainToCloseAppCounter(), 0);
    EXPECT_FALSE(Overlays().Toast());
}

TEST_F(LoginRoadTest, ALoginEndedByTheServiceIsDroppedEvenWhenStorageKeepsItsFile)
{
    HoldLogin(HOST);
    const auto ended = platform::HeldLogin::Load();
    ASSERT_TRUE(ended);
    // Ends the session at the server itself and not through the proxy, so the one logout counted
    // below is the app's own.
    m_server.Post(QStringLiteral("/people/logout"), {{QStringLiteral("access_token"), ended->token}});
    // Pinned after HoldLogin has written the file and before the login state tries to drop it. The
    // pin lasts until the end of the test, so the checks below run with the file still there.
    const UndeletableFile pinned(platform::StorageFolder::Instance().PathOf(platform::HeldLogin::FILE_NAME));
    if (!pinned.IsPinned())
        GTEST_SKIP() << "this file system cannot keep a file from being removed";
    Hub().ChangeStateToLogin();
    // The refused login is logged out once and, its file still there, never read again: the login screen stays.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            return Screen() && !Hub().Facebook()->Extension().IsSessionAuthenticated() && Reads(GRAPH_ME) &&
                   m_proxy.Count(QStringLiteral("/people/logout"));
        }));
    EXPECT_EQ(m_proxy.Count(QStringLiteral("/people/logout")), 1);
    // With the file still on disk, a login state that loaded it again would ask for the profile a
    // second time. One read shows that the refused login is remembered as ended.
    EXPECT_EQ(Reads(GRAPH_ME), 1);
    EXPECT_TRUE(platform::StorageFolder::Instance().Exists(platform::HeldLogin::FILE_NAME));
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    EXPECT_TRUE(Screen()->IsLoginButtonArmed());
    EXPECT_TRUE(Store().AccessToken().isEmpty());
}

TEST_F(LoginRoadTest, ATypedNameLogsInAndTheConnectingMessagesCycleUntilTheRegistration)
{
    // Holding the registration back keeps the app on its loading screen for as long as the
    // messages are watched.
    m_proxy.Hold(QStringLiteral("register"));
    TapPart(QStringLiteral("LoginButton"));
    ASSERT_TRUE(WaitUntil([&] { return m_stage->FindByName(QStringLiteral("nameField")) != nullptr; }));
    TapNamed(QStringLiteral("nameField"));
    // A name with markup in it is a name like any other: it is kept and shown as it was typed.
    const QString name = QStringLiteral("<b>Bo</b> & Co");
    m_stage->CommitText(name);
    TapNamed(QStringLiteral("Log in"));
    ASSERT_TRUE(WaitUntil([&] { return m_proxy.HeldCount() == 1; }));

    EXPECT_FALSE(Screen());
    EXPECT_FALSE(Store().AccessToken().isEmpty());
    EXPECT_EQ(Hub().Facebook()->AccessToken(), Store().AccessToken());
    // The first name sent is what stands before the first space of the typed name, its markup
    // untouched.
    EXPECT_EQ(RecordingProxy::AsMap(m_proxy.Sent(QStringLiteral("register")).front()).value("fname"), "<b>Bo</b>");
    // Five messages, then the first again: the sixth entry is compared after 5 x 2000 ms and
    // proves that the cycle wraps round.
    const QStringList messages{"Connecting you to our world..",
                               "Welcome to awesomeness",
                               "Prepping up our interface",
                               "Almost there...",
                               "Lo and behold...",
                               "Connecting you to our world.."};
    for (const QString& message : messages)
    {
        EXPECT_EQ(Loading(), message);
        Advance(MESSAGE_EVERY_MS);
    }

    m_proxy.Release();
    ASSERT_TRUE(WaitUntil([&] { return State() == FSMManager::MAINMENU_STATE; }));
    // The road is over, so the cycle must have stopped: one more interval has to leave the text as
    // it is, whether a message or nothing.
    const QString shown = Loading();
    Advance(MESSAGE_EVERY_MS);
    EXPECT_EQ(Loading(), shown);
    // The side menu names the user: as the text that was typed, never read as markup.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            std::vector<platform::TextField::Ptr> found;
            TextsWith(m_stage, QStringLiteral("<b>Bo</b>"), found);
            return !found.empty();
        }));
    // The texts are gathered again, since the vector in the wait is local to each try. Each match
    // is checked, as the name may stand in more than one place.
    std::vector<platform::TextField::Ptr> found;
    TextsWith(m_stage, QStringLiteral("<b>Bo</b>"), found);
    for (const auto& text : found)
        EXPECT_FALSE(text->IsHtml()) << text->Text().toStdString();
}

TEST_F(LoginRoadTest, ALoginTheServiceRefusesShowsTheFailedPanelAndArmsTheButtonAgain)
{
    // One failure is enough to bring up the panel, so this request is not sent again by itself,
    // unlike the birthday sync further down.
    m_proxy.FailNext(QStringLiteral("/people/login"), 1);
    TapPart(QStringLiteral("LoginButton"));
    ASSERT_TRUE(WaitUntil([&] { return m_stage->FindByName(QStringLiteral("nameField")) != nullptr; }));
    TapNamed(QStringLiteral("nameField"));
    m_stage->CommitText(QStringLiteral("Dana"));
    TapNamed(QStringLiteral("Log in"));
    ASSERT_TRUE(WaitUntil([&] { return Screen()->IsLoginFailedOpen(); }));
    EXPECT_TRUE(Screen()->IsLoginButtonArmed());
    // The failure is logged once, and with no token stored the road stops short of the
    // registration.
    EXPECT_EQ(CountAnalytics(QStringLiteral("error"), QStringLiteral("Login_FB_Failed")), 1);
    EXPECT_TRUE(Store().AccessToken().isEmpty());
    EXPECT_EQ(m_proxy.Count(QStringLiteral("register")), 0);
    EXPECT_EQ(State(), FSMManager::LOGIN_STATE);
}

TEST_F(LoginRoadTest, AHeldLoginGoesStraightToTheProfileAndTheFriendsGoOncePerLogin)
{
    LogInWithHeldLogin();
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
    EXPECT_EQ(m_proxy.Count(QStringLiteral("register")), 1);
    EXPECT_EQ(Reads(QStringLiteral("/graph/me/friends")), 1);
    // The permissions read after the login fills the permission set.
    ASSERT_TRUE(WaitUntil([&] { return Store().FacebookPermissionsObject().contains("email"); }));
    // A plain login does not bring the permission to read the friends' birthdays. It is granted on
    // the consent sheet, which the sync tests go through.
    EXPECT_FALSE(Hub().CheckForFriendsBirthdayPermission());

    // Entering the home state again within the same login must not read the friends a second time.
    Hub().ChangeStateToMainMenu();
    EXPECT_EQ(Reads(QStringLiteral("/graph/me/friends")), 1);
}

TEST_F(LoginRoadTest, ALateProfileAfterALogoutRegistersNobody)
{
    // The profile request is caught on its way, so the logout below happens while the app still
    // waits for it.
    m_proxy.Hold(GRAPH_ME);
    HoldLogin(HOST);
    Hub().ChangeStateToLogin();
    ASSERT_TRUE(WaitUntil([&] { return m_proxy.HeldCount() == 1; }));
    // The logout replaces the manager, so this pointer serves only to tell the old one from the
    // new and must not be followed after that.
    const FacebookManager* ended = Hub().Facebook();
    Hub().LogoutFromFacebook();
    ASSERT_TRUE(WaitUntil([&] { return Hub().Facebook() != ended && Screen(); }));
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    EXPECT_TRUE(Store().AccessToken().isEmpty());

    // The answer now reaches an app that has logged out. It must neither register the person nor
    // disturb the new login screen.
    m_proxy.Release();
    EXPECT_TRUE(Screen()->IsLoginButtonArmed());
    // The login sheet lists the people from an answer asked for after the late profile was sent on.
    TapPart(QStringLiteral("LoginButton"));
    ASSERT_TRUE(WaitUntil([&] { return m_stage->FindByName(QStringLiteral("loginSheet")) != nullptr; }));
    EXPECT_EQ(m_proxy.Count(QStringLiteral("register")), 0);
    EXPECT_EQ(State(), FSMManager::LOGIN_STATE);
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
}

TEST_F(LoginRoadTest, AProfileWithoutAUserIsAFailedReadThatLogsOut)
{
    // The read itself succeeds, but its answer names nobody. The app has to treat that like a
    // failed read and not go on with an empty profile.
    m_proxy.RewriteAnswers(GRAPH_ME, [](const QByteArray&) { return QByteArray("{}"); });
    HoldLogin(HOST);
    Hub().ChangeStateToLogin();
    // Both halves are needed: the logout is counted when it is sent, while the new login screen
    // may come later.
    ASSERT_TRUE(WaitUntil([&] { return m_proxy.Count(QStringLiteral("/people/logout")) == 1 && Screen(); }));
    ASSERT_TRUE(Overlays().Notifications());
    EXPECT_EQ(Overlays().Notifications()->ShownMessage(), GRAPH_FAILED);
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    EXPECT_EQ(m_proxy.Count(QStringLiteral("register")), 0);
    EXPECT_TRUE(Store().AccessToken().isEmpty());
    EXPECT_TRUE(Screen()->IsLoginButtonArmed());
}

// How many of the sync's sends fail before one gets through, and what the user meets on the way.
struct SyncRoad
{
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits and
    // underscores only.
    const char* name;
    // Counts the first send too: with 1 the first send fails and the second gets through.
    int failures;
    // The automatic re-sends are used up: the retry dialog comes, and its Retry sends the sync once more.
    bool asksForRetry;
};

class BirthdaySyncTest : public LoginRoadTest, public ::testing::WithParamInterface<SyncRoad>
{
protected:
    // Gives the fields of one friend as the last sync sent them, the last because failed sends are
    // recorded too. The "friends" form value is itself JSON text with the list under "data".
    // Values are turned into text so that numbers and strings compare alike. The map is empty when
    // the id is not in the list, and there must have been at least one sync.
    QMap<QString, QString> SentFriend(const QString& id) const
    {
        const QString friends =
            RecordingProxy::AsMap(m_proxy.Sent(QStringLiteral("updatefriendsdetails")).last()).value("friends");
        for (const QJsonValue& each : QJsonDocument::fromJson(friends.toUtf8()).object().value("data").toArray())
            if (each.toObject().value("FBID").toString() == id)
            {
                QMap<QString, QString> fields;
                for (const QString& key : each.toObject().keys())
                    fields.insert(key, each.toObject().value(key).toVariant().toString());
                return fields;
            }
        return {};
    }
    // True only while the success message is the one shown, so other notifications do not end the
    // wait.
    bool Synced() const
    {
        return Overlays().Notifications() &&
               Overlays().Notifications()->ShownMessage() == "All set! We've synced your friends' details!";
    }
};

// A failed sync is sent again like every request: at once and without a word while the re-sends last, with the
// saving bar left up, and through the retry dialog above the bar once they are used up. The bar goes only with
// the answer.
TEST_P(BirthdaySyncTest, TheGrantSendsTheFriendsWithTheirBirthdaysUntilTheServerHasThem)
{
    const SyncRoad road = GetParam();
    // The whole login, with its own read of the friends, is over before the failures are set up,
    // so the counts at the end start from one read and one registration of friends.
    LogInWithHeldLogin();
    m_proxy.FailNext(QStringLiteral("updatefriendsdetails"), road.failures);
    Hub().GetFriendsBirthdayPermission();
    ASSERT_TRUE(WaitUntil([&] { return m_stage->FindByName(QStringLiteral("consentSheet")) != nullptr; }));
    // The sheet's buttons are named by their labels.
    const auto allow = m_stage->FindByName(QStringLiteral("Allow"));
    Tap(allow->BoundsIn(nullptr).center());
    ASSERT_TRUE(WaitUntil([&] { return Overlays().IsSavingScreenOpen(); }));
    // The permission is already in the set while the sync is still under way, so it does not
    // depend on the sync's outcome.
    EXPECT_TRUE(Hub().CheckForFriendsBirthdayPermission());

    if (road.asksForRetry)
    {
        ASSERT_TRUE(WaitUntil([&] { return Overlays().Retry() != nullptr; }));
        EXPECT_EQ(Overlays().Retry()->Message(), RetryPolicy::PROBLEM_CONNECTING_TO_SERVERS);
        // All sends so far have failed: the first one and numOfRetries re-sends. The dialog must
        // not come a send too early or too late.
        EXPECT_EQ(m_proxy.Count(QStringLiteral("updatefriendsdetails")), road.failures);
        EXPECT_TRUE(Overlays().IsSavingScreenOpen());
        EXPECT_FALSE(Synced());
        TapNamed(QStringLiteral("RetryBtn"));
    }
    ASSERT_TRUE(WaitUntil([&] { return Synced(); }));
    EXPECT_FALSE(Overlays().IsSavingScreenOpen());
    EXPECT_FALSE(Overlays().Retry());
    // Each failed send plus the one that got through. For the dialog road that is numOfRetries +
    // 2, the last of them sent by the Retry button.
    EXPECT_EQ(m_proxy.Count(QStringLiteral("updatefriendsdetails")), road.failures + 1);
    // One read at the login and one after the grant, since the birthdays can be had only with the
    // new permission. Re-sends of the sync do not read the friends again.
    EXPECT_EQ(Reads(QStringLiteral("/graph/me/friends")), 2);
    // The friends' own birthdays go, and one without a birthday on the people service goes with the placeholder.
    EXPECT_EQ(SentFriend(QStringLiteral("1002")).value("Birthdate"), "07/02/1988");
    EXPECT_EQ(SentFriend(QStringLiteral("1005")).value("Birthdate"), "01/01/1901");
    EXPECT_EQ(m_proxy.Count(QStringLiteral("registeruserfriends")), 1);
}

// The three roads are no failure, one failure that a re-send makes good without a dialog, and one
// failure more than there are re-sends, which leaves the rest to the dialog.
INSTANTIATE_TEST_SUITE_P(Outcomes, BirthdaySyncTest,
                         ::testing::Values(SyncRoad{"FirstTime", 0, false}, SyncRoad{"SentAgainAtOnce", 1, false},
                                           SyncRoad{"ThroughTheRetryDialog", RetryPolicy::numOfRetries + 1, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LoginRoadTest, TheBackKeyClosesTheWhyPageButNotTheFailedPanel)
{
    TapPart(QStringLiteral("WhyButton"));
    ASSERT_TRUE(Screen()->IsWhyFacebookOpen());
    EXPECT_FALSE(Screen()->LoginMC()->Visible());
    // Calls the hub's handler directly. With the page open the key is used up by closing it, so
    // the count toward leaving the app stays at 0.
    Hub().OnHardwareBackClicked();
    EXPECT_FALSE(Screen()->IsWhyFacebookOpen());
    EXPECT_TRUE(Screen()->LoginMC()->Visible());
    EXPECT_EQ(Screen()->LoginImage()->CurrentFrame(), LoginUI::IMAGE_REST_FRAME);
    EXPECT_TRUE(Screen()->IsLoginButtonArmed());
    EXPECT_EQ(Hub().HitAgainToCloseAppCounter(), 0);

    Hub().ShowFacebookLoginFailedUI();
    ASSERT_TRUE(Screen()->IsLoginFailedOpen());
    Hub().OnHardwareBackClicked();
    EXPECT_TRUE(Screen()->IsLoginFailedOpen());
    // The failed panel does not take the key, so the press counts as the first of the two that end
    // the app.
    EXPECT_EQ(Hub().HitAgainToCloseAppCounter(), 1);
    // The panel takes the taps meant for the button below it, until Okay closes it.
    TapPart(QStringLiteral("LoginButton"));
    EXPECT_TRUE(Screen()->IsLoginButtonArmed());
    const auto okay = m_stage->FindByName(QStringLiteral("OkayBtn"));
    ASSERT_TRUE(okay);
    Tap(okay->BoundsIn(nullptr).center());
    EXPECT_FALSE(Screen()->IsLoginFailedOpen());
    TapPart(QStringLiteral("LoginButton"));
    EXPECT_FALSE(Screen()->IsLoginButtonArmed());
}

TEST_F(LoginRoadTest, ALogoutOnTheLoginScreenBuildsAFreshOne)
{
    TapPart(QStringLiteral("WhyButton"));
    ASSERT_TRUE(Screen()->IsWhyFacebookOpen());
    Hub().LogoutFromFacebook();
    // The old screen still has its page open until it is replaced, so a closed page is the sign
    // that the new screen is there.
    ASSERT_TRUE(WaitUntil([&] { return Screen() && !Screen()->IsWhyFacebookOpen(); }));
    EXPECT_TRUE(Screen()->LoginMC()->Visible());
    EXPECT_TRUE(Screen()->IsLoginButtonArmed());
    EXPECT_EQ(State(), FSMManager::LOGIN_STATE);
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    // The fresh screen's button starts a login.
    TapPart(QStringLiteral("LoginButton"));
    ASSERT_TRUE(WaitUntil([&] { return m_stage->FindByName(QStringLiteral("loginSheet")) != nullptr; }));
}

TEST_F(LoginRoadTest, TheImagePlaysOncePerTap)
{
    const auto image = Screen()->LoginImage();
    // Without frames to play, the checks of IsPlaying() below would mean nothing.
    ASSERT_GT(image->TotalFrames(), LoginUI::IMAGE_FIRST_PLAYING_FRAME);
    TapPart(QStringLiteral("LoginImage"));
    EXPECT_TRUE(image->IsPlaying());
    EXPECT_FALSE(Screen()->IsImageArmed());
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            // The animation moves with the test's clock, so each try of the wait has to push that
            // clock on. The image is armed again only after it has run to its end.
            Advance(33);
            return Screen()->IsImageArmed();
        }));
    EXPECT_EQ(image->CurrentFrame(), LoginUI::IMAGE_REST_FRAME);
    EXPECT_FALSE(image->IsPlaying());
}

namespace
{
// The login screen on a stage half the size the art is drawn for.
class HalfSizeLoginTest : public LoginRoadTest
{
protected:
    // Set in the constructor because gtest runs it before SetUp(), where the app is started on the
    // stage.
    HalfSizeLoginTest() { m_stageSize = QSize(320, 568); }
};
} // namespace

TEST_F(HalfSizeLoginTest, TheTitleFitsOnTheScreenAboveTheImage)
{
    const auto title = controls::Part(Screen()->LoginMC(), QStringLiteral("TitleBanner"));
    ASSERT_TRUE(title);
    const QRectF shown = title->BoundsIn(nullptr);
    // Bounds are in stage coordinates: a banner wider than 320 or pushed off to the left would
    // stick out of this rectangle.
    EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(m_stageSize)).contains(shown)) << shown.x() << " " << shown.width();
    EXPECT_LT(shown.bottom(), Screen()->LoginImage()->BoundsIn(nullptr).top());
    // The rest of the screen still answers taps where it is drawn.
    TapPart(QStringLiteral("LoginButton"));
    EXPECT_FALSE(Screen()->IsLoginButtonArmed());
}

namespace
{
// The app started for a named person, as by its --user option.
class StartedForAPersonTest : public ProxyFixture
{
protected:
    inline static const QString PERSON = QStringLiteral("Ann Lee");
    inline static const QString MAINTENANCE = QStringLiteral("/php/maintenance.php");

    // Does not start the app, unlike the fixture above: each test starts it with its own name,
    // after preparing the proxy if it needs to.
    void SetUp() override
    {
        ProxyFixture::SetUp();
        // Leaving the app is counted here, so the tests can check after which key press it
        // happens.
        platform::Application::Instance().m_exitHandler = [this] { ++m_iExits; };
    }
    void TearDown() override
    {
        ProxyFixture::TearDown();
        // The handler holds this fixture's address and the Application instance outlives the
        // fixture, so it has to be cleared before the fixture is destroyed.
        platform::Application::Instance().m_exitHandler = {};
    }
    LoginUI* Screen() const { return Hub().Screens()->Login(); }
    void Back() { m_stage->KeyDown(Qt::Key_Back, {}); }

    // Started for one of the seeded people, the app is logged in as her, and she is no friend of her own.
    inline static const QString ELENA = QStringLiteral("1005");
    // Whichever way she is named, the app must end up with her listed id, both as the local user
    // and in the held login. The 11 friends depend on the people the server is seeded with.
    void StartedAsElena(const QString& named)
    {
        StartBehindProxy(true, named);
        ASSERT_TRUE(WaitUntil([&] { return m_proxy.Answered(QStringLiteral("registeruserfriends")).size() == 1; }));
        EXPECT_EQ(Store().LocalUserFBEntry()->FBID(), ELENA);
        EXPECT_EQ(platform::HeldLogin::Load()->personId, ELENA);
        const auto& friends = *Store().FacebookFriendsList();
        EXPECT_EQ(friends.size(), 11u);
        EXPECT_TRUE(std::none_of(friends.begin(), friends.end(),
                                 [](const FacebookEntry::Ptr& entry) { return entry->FBID() == ELENA; }));
    }

    int m_iExits = 0;
};
} // namespace

TEST_F(StartedForAPersonTest, ThePersonIsLoggedInByTheFirstLoginStateAndTheRoadGoesHome)
{
    StartBehindProxy(true, PERSON);
    ASSERT_TRUE(WaitUntil([&] { return State() == FSMManager::MAINMENU_STATE; }));
    EXPECT_EQ(m_proxy.Count(QStringLiteral("/people/login")), 1);
    EXPECT_EQ(RecordingProxy::AsMap(m_proxy.Sent(QStringLiteral("/people/login")).front()).value("name"), PERSON);
    EXPECT_EQ(m_proxy.Count(QStringLiteral("register")), 1);
}

TEST_F(StartedForAPersonTest, AListedPersonNamedInAnyCaseIsThatPersonAndNotAmongHerFriends)
{
    StartedAsElena(QStringLiteral("elena ROSSI"));
}

TEST_F(StartedForAPersonTest, AListedPersonIsNamedByHerIdToo)
{
    StartedAsElena(ELENA);
}

TEST_F(StartedForAPersonTest, ALoginHeldForThePersonNamedIsKeptByHerIdOrHerNameInAnyCase)
{
    // The first start logs in over the network and leaves a held login behind, which both restarts
    // below must find and use.
    StartedAsElena(QStringLiteral("Elena Rossi"));
    for (const QString& named : {ELENA, QStringLiteral("ELENA ROSSI")})
    {
        SCOPED_TRACE(named.toStdString());
        // The document is built on the stage, so it goes first. The held login stays on disk
        // across the restart.
        m_document.reset();
        m_stage.reset();
        auto settings = AppSettings::Defaults(QUrl(m_proxy.Url()));
        settings.loginAs = named;
        StartApp(settings);
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                Advance(0);
                return State() == FSMManager::MAINMENU_STATE;
            }));
        // Still the one login of the first start: neither her id nor her name in capitals made the
        // app log in again.
        EXPECT_EQ(m_proxy.Count(QStringLiteral("/people/login")), 1);
        EXPECT_EQ(Store().LocalUserFBEntry()->FBID(), ELENA);
    }
}

TEST_F(StartedForAPersonTest, ARefusedLoginShowsTheFailedPanelAndTwoBackKeysEndTheApp)
{
    m_proxy.FailNext(QStringLiteral("/people/login"), 1);
    StartBehindProxy(true, PERSON);
    ASSERT_TRUE(WaitUntil([&] { return Screen() && Screen()->IsLoginFailedOpen(); }));
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    Back();
    // The failed panel leaves the key to the app, so the first press only counts and the second
    // one ends it.
    EXPECT_EQ(m_iExits, 0);
    Back();
    EXPECT_EQ(m_iExits, 1);
}

TEST_F(StartedForAPersonTest, AFailingServerGetsTheStartUpRoadsRetriesAndItsDialog)
{
    // More failures than the road sends by itself.
    m_proxy.FailNext(MAINTENANCE, 100);
    LaunchBehindProxy(true, PERSON);
    ASSERT_TRUE(WaitUntil([&] { return Overlays().Retry() != nullptr; }));
    // The first send and four re-sends, after which the dialog takes over. The login must wait
    // until this check has passed, so none is sent.
    EXPECT_EQ(m_proxy.Count(MAINTENANCE), 1 + 4);
    EXPECT_EQ(Overlays().Retry()->Title(), QStringLiteral("ERROR IN CONNECTION"));
    EXPECT_EQ(m_proxy.Count(QStringLiteral("/people/login")), 0);
    EXPECT_EQ(m_iExits, 0);
}
