/*
 * Tests login, graph reads, permissions and the feed dialog of SocialExtension against a server
 * process shared by the suite, or against a small loopback server where the service has to refuse
 * or break. MakeExtension turns each signal into a line of m_log; a test then calls the extension
 * or taps named nodes on the stage, and NextReport runs the event loop until a new line arrives. A
 * login is also held in a file, which is how a second extension finds it. That file is written on
 * another thread, so a test that inspects it after a login waits for the writer first.
 */
#include "NetTestSupport.h"
#include "ServerProcess.h"
#include "SocialTestSupport.h"

#include "platform/device/SocialExtension.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <QThread>

using nettest::WaitUntil;
using platform::HeldLogin;
using platform::SocialExtension;

namespace
{
// The last of these is asked for at login but not granted by it; it takes a consent of its own, as
// the tests below show.
const QString READ_PERMISSIONS = QStringLiteral("basic_info,email,user_birthday,friends_birthday");
// Birthday is left out on purpose: the tests that need it append it to this list.
const QString FRIEND_FIELDS = QStringLiteral("installed,first_name,last_name,devices,gender");
// The number of people that the service starts with. It is also the number of rows expected on the
// login sheet and of friends expected for a person logged in by a typed name.
constexpr int SEEDED_PEOPLE = 12;

// Everything that the program logs while a test runs, so that a test can look for what must never be there; the
// held login is saved on a thread of its own, which logs too.
QStringList& LoggedLines()
{
    static QStringList s_lines;
    return s_lines;
}
// Guards LoggedLines, because Qt calls a message handler on whichever thread logs.
QMutex& LoggedLinesLock()
{
    static QMutex s_lock;
    return s_lock;
}
// Qt hands messages to the installed handler alone, so while this one is in place they are kept
// here and not printed.
void KeepLogLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    const QMutexLocker locked(&LoggedLinesLock());
    LoggedLines().append(message);
}

class SocialExtensionTest : public SocialStageTest
{
protected:
    static void SetUpTestSuite()
    {
        // One process serves all the tests of the suite and is not restarted between them, so a
        // test should not count on being the first to log somebody in.
        s_server = std::make_unique<ServerProcess>();
        ASSERT_TRUE(s_server->Start());
    }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        SocialStageTest::SetUp();
        m_social = MakeExtension();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the extension goes while what the base fixture set
        // up is still there.
        m_social.reset();
        SocialStageTest::TearDown();
    }

    // A new extension, as a new run of the app would make, that notes its reports in m_log.
    std::unique_ptr<SocialExtension> MakeExtension(const QUrl& service = QUrl(s_server->Url()))
    {
        auto social = std::make_unique<SocialExtension>();
        social->m_loggedIn.Connect(m_owner, [this](const QString&, qint64) { m_log << "loggedIn"; });
        social->m_loginCancelled.Connect(m_owner, [this] { m_log << "loginCancelled"; });
        social->m_loginFailed.Connect(m_owner, [this](SocialExtension::LoginError code, const QString&)
                                      { m_log << QStringLiteral("loginFailed %1").arg(static_cast<int>(code)); });
        social->m_loggedOut.Connect(m_owner, [this] { m_log << "loggedOut"; });
        social->m_graphAnswered.Connect(m_owner,
                                        [this](const QString& path, const QString& json, const QJsonArray& users)
                                        {
                                            m_log << "graph " + path;
                                            // The log line is added before these two fields are
                                            // set, but all of it happens within one call.
                                            // WaitUntil looks at the log between events, so
                                            // whoever sees the line also sees the fields filled.
                                            m_json = QJsonDocument::fromJson(json.toUtf8()).object();
                                            m_users = users;
                                        });
        social->m_graphFailed.Connect(m_owner,
                                      [this](const QString& path, const QString&) { m_log << "graphFailed " + path; });
        social->m_readPermissionUpdated.Connect(m_owner, [this](const QString& names) { m_log << "granted " + names; });
        social->m_readPermissionFailed.Connect(m_owner, [this](const QString&) { m_log << "permissionFailed"; });
        social->m_dialogFinished.Connect(m_owner, [this](const QString&) { m_log << "dialogFinished"; });
        social->m_dialogCancelled.Connect(m_owner, [this] { m_log << "dialogCancelled"; });
        social->m_dialogFailed.Connect(m_owner, [this](const QString&) { m_log << "dialogFailed"; });
        // Init comes after all the connections, because an extension that finds a held login
        // reports it by itself, and a listener connected later could miss that report.
        social->Init(QStringLiteral("test-app"), service);
        return social;
    }

    // Waits for the next report and hands it back.
    QString NextReport()
    {
        // Counts only what arrives after this call, so a report raised before NextReport is
        // entered goes unseen and the wait ends in "nothing". When several arrive in one turn of
        // the event loop, the last one is returned.
        const qsizetype before = m_log.size();
        if (!WaitUntil([&] { return m_log.size() > before; }))
            return QStringLiteral("nothing");
        return m_log.back();
    }

    void ShowLoginSheet()
    {
        // The sheet is not there when Login returns: the list of people has to come from the
        // service first, so the node is waited for by name.
        m_social->Login(READ_PERMISSIONS, *m_stage);
        ASSERT_TRUE(WaitUntil([&] { return Find(QStringLiteral("loginSheet")) != nullptr; }));
    }

    void LogInAs(const QString& name)
    {
        // Logs in by name without the sheet. A failed ASSERT leaves just this helper, not the test
        // that called it, so the test's later checks still run.
        m_social->LoginAs(name, READ_PERMISSIONS);
        ASSERT_EQ(NextReport(), "loggedIn");
    }

    QJsonArray Friends(const QString& fields)
    {
        // The friends reach m_users through the signal handler, so they can be returned as soon as
        // the report is in. A failed read leaves m_users as the previous answer set it.
        m_social->RequestGraph(QStringLiteral("me/friends"), {{QStringLiteral("fields"), fields}});
        EXPECT_EQ(NextReport(), "graph me/friends");
        return m_users;
    }

    static std::unique_ptr<ServerProcess> s_server;
    platform::Owner m_owner;
    std::unique_ptr<SocialExtension> m_social;
    QStringList m_log;
    QJsonObject m_json;
    QJsonArray m_users;
};

std::unique_ptr<ServerProcess> SocialExtensionTest::s_server;

// Walks the whole tree below the node and counts those named "person:" followed by an id. Children
// that are not containers are passed over.
int PeopleOnSheet(const platform::DisplayContainer& node)
{
    int count = node.Name().startsWith(QStringLiteral("person:")) ? 1 : 0;
    for (const auto& child : node.Children())
        if (const auto container = std::dynamic_pointer_cast<platform::DisplayContainer>(child))
            count += PeopleOnSheet(*container);
    return count;
}
} // namespace

TEST_F(SocialExtensionTest, APickedPersonIsLoggedInAndHeldForTheNextRunInAFileOnlyItsOwnerReads)
{
    EXPECT_FALSE(m_social->IsSessionAuthenticated());
    LoggedLines().clear();
    // Turns on all levels of the vr categories, debug included, so that the search for the token
    // covers as much output as possible.
    QLoggingCategory::setFilterRules(QStringLiteral("vr.*=true"));
    const QtMessageHandler previous = qInstallMessageHandler(KeepLogLine);

    // A typed name makes one person more on the service than the sheet has room for.
    HttpResult extra = s_server->Post(QStringLiteral("/people/login"), {{"name", "Extra Person"}, {"scope", ""}});
    ASSERT_EQ(extra.m_status, 200);
    ShowLoginSheet();
    const auto sheet = std::dynamic_pointer_cast<platform::DisplayContainer>(Find(QStringLiteral("loginSheet")));
    EXPECT_EQ(PeopleOnSheet(*sheet), SEEDED_PEOPLE);
    EXPECT_TRUE(QRectF(0, 0, STAGE_WIDTH, STAGE_HEIGHT).contains(Find(QStringLiteral("card"))->BoundsIn(nullptr)));
    // The people are read from the service directly, so the id and name expected below do not come
    // from the sheet under test.
    const QJsonArray people = s_server->Get(QStringLiteral("/people")).Json().object().value("data").toArray();
    const QString first = people.first().toObject().value("id").toString();
    const QString name = people.first().toObject().value("name").toString();
    // Each person shows with a picture from the service.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            // Looked up afresh on each turn of the wait, since the picture arrives some time after
            // the row. A row without a bitmap, or with an empty one, keeps the wait going.
            const auto row = std::dynamic_pointer_cast<platform::DisplayContainer>(Find("person:" + first));
            for (const auto& child : row->Children())
                if (const auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(child))
                    return !bitmap->Image().isNull();
            return false;
        }));

    Tap("person:" + first);
    EXPECT_EQ(NextReport(), "loggedIn");
    EXPECT_FALSE(Find(QStringLiteral("loginSheet")));
    EXPECT_TRUE(m_social->IsSessionAuthenticated());
    EXPECT_EQ(m_social->PersonId(), first);
    EXPECT_EQ(m_social->PersonName(), name);
    const QString token = m_social->AccessToken();
    ASSERT_FALSE(token.isEmpty());
    EXPECT_GT(m_social->AccessExpiry(), QDateTime::currentSecsSinceEpoch());

    // The login is written on another thread, so without this wait the file might not be there
    // when its permissions are read.
    HeldLogin::WaitUntilWritten();
    const QString path = platform::StorageFolder::Instance().PathOf(HeldLogin::FILE_NAME);
    // All the rights of anyone but the owner. One shared bit is enough to fail: mode 600 passes,
    // while 640 has ReadGroup set and does not.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_TRUE(QFile::permissions(path) & QFile::ReadOwner);
    EXPECT_FALSE(QFile::permissions(path) & others);

    // A new run finds the login held and reports it by itself.
    m_social = MakeExtension();
    EXPECT_TRUE(m_social->IsSessionAuthenticated());
    // The session counts as authenticated right after Init, but the report follows from the event
    // loop, which is why NextReport can still catch it here.
    EXPECT_EQ(NextReport(), "loggedIn");
    EXPECT_EQ(m_social->AccessToken(), token);
    m_social->RequestGraph(QStringLiteral("me"));
    EXPECT_EQ(NextReport(), "graph me");
    EXPECT_EQ(m_json.value("id").toString(), first);

    // The handler comes out before the walk below, which reads the list without taking the lock.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // With no lines at all, the search for the token would pass without having looked at anything.
    EXPECT_FALSE(LoggedLines().isEmpty());
    for (const QString& line : LoggedLines())
        EXPECT_FALSE(line.contains(token)) << line.toStdString();
}

TEST_F(SocialExtensionTest, ATypedNameIsAPersonOfItsOwnTheSameOnTheSheetAndAtStart)
{
    ShowLoginSheet();
    Tap(QStringLiteral("nameField"));
    m_stage->CommitText(QStringLiteral("  Ada   Lovelace "));
    Tap(QStringLiteral("Log in"));
    ASSERT_EQ(NextReport(), "loggedIn");
    // Spaces at both ends are dropped and the three in the middle become one.
    EXPECT_EQ(m_social->PersonName(), "Ada Lovelace");
    const QString typedId = m_social->PersonId();

    m_social->Logout();
    ASSERT_EQ(NextReport(), "loggedOut");
    LogInAs(QStringLiteral("Ada Lovelace"));
    // The same name gives the same id by either road, so logging in again makes no second person.
    EXPECT_EQ(m_social->PersonId(), typedId);
    // Only the seeded people are friends; other people made by typing a name are not among them.
    EXPECT_EQ(Friends(FRIEND_FIELDS).size(), SEEDED_PEOPLE);
}

TEST_F(SocialExtensionTest, CancelReportsNothingHeldAndTheSheetCoversWhatLiesBelow)
{
    auto below = platform::Shape::Rect(0, 0, STAGE_WIDTH, STAGE_HEIGHT, Qt::red);
    below->SetName(QStringLiteral("below"));
    int belowTaps = 0;
    below->AddListener(platform::Events::CLICK, m_owner, [&](platform::Event&) { ++belowTaps; });
    // Added before the sheet opens, so the sheet lies on top and has to stop the taps.
    m_stage->AddChild(below);

    ShowLoginSheet();
    // The stage's top edge is outside the card: only the dimmer is there.
    TapAt(QPointF(STAGE_WIDTH / 2.0, 2));
    EXPECT_EQ(belowTaps, 0);
    EXPECT_TRUE(Find(QStringLiteral("loginSheet")));

    Tap(QStringLiteral("Cancel"));
    EXPECT_EQ(NextReport(), "loginCancelled");
    EXPECT_FALSE(Find(QStringLiteral("loginSheet")));
    EXPECT_FALSE(m_social->IsSessionAuthenticated());
    EXPECT_FALSE(QFile::exists(platform::StorageFolder::Instance().PathOf(HeldLogin::FILE_NAME)));
    // The same point as before, now with the sheet gone. That this tap arrives shows that it was
    // the sheet that held back the earlier one, not a tap that missed.
    TapAt(QPointF(STAGE_WIDTH / 2.0, 2));
    EXPECT_EQ(belowTaps, 1);
}

TEST_F(SocialExtensionTest, OnAHalfSizeStageTheSheetFitsAndItsButtonsCanBeTapped)
{
    // The fixture's stage is replaced before the sheet opens; Login is given the stage on each
    // call, so the existing extension can go on being used.
    m_stage = platform::Stage::Create(QSize(STAGE_WIDTH / 2, STAGE_HEIGHT / 2));
    ShowLoginSheet();
    const QRectF stage(QPointF(0, 0), QSizeF(m_stage->Size()));
    // The bounds are taken in the stage's own coordinates, so that they can be compared with the
    // stage's rectangle whatever the card's place in the tree or its scale.
    const QRectF card = Find(QStringLiteral("card"))->BoundsIn(nullptr);
    EXPECT_TRUE(stage.contains(card)) << card.y() << " + " << card.height() << " on " << stage.height();
    EXPECT_TRUE(stage.contains(Find(QStringLiteral("Cancel"))->BoundsIn(nullptr)));

    Tap(QStringLiteral("Cancel"));
    EXPECT_EQ(NextReport(), "loginCancelled");
}

TEST_F(SocialExtensionTest, ALoginThatTheServiceRefusesOrCannotListFails)
{
    nettest::LoopbackServer refusing(
        [](const nettest::Request& request) -> std::optional<nettest::Response>
        {
            // The target carries the query along with the path, so only its start is compared.
            if (request.target.startsWith("/people/login"))
                return nettest::Response{404, R"({"result":"failed"})"};
            // Any other request gets a list of one person, so the sheet can open and it is the
            // login itself that fails.
            return nettest::Response{200, R"({"data":[{"id":"42","name":"Nobody Here","picture":""}]})"};
        });
    // The new extension is made before the old one is destroyed, so for a moment both exist and
    // both write to m_log.
    m_social = MakeExtension(refusing.Url());
    ShowLoginSheet();
    Tap(QStringLiteral("person:42"));
    EXPECT_EQ(NextReport(), QStringLiteral("loginFailed %1").arg(int(SocialExtension::LoginError::Refused)));
    EXPECT_FALSE(m_social->IsSessionAuthenticated());

    nettest::LoopbackServer broken([](const nettest::Request&) { return nettest::Response{500, {}}; });
    m_social = MakeExtension(broken.Url());
    // Called directly and not through ShowLoginSheet, which would wait for a sheet that never
    // opens: without a list of people the login fails first.
    m_social->Login(READ_PERMISSIONS, *m_stage);
    EXPECT_EQ(NextReport(), QStringLiteral("loginFailed %1").arg(int(SocialExtension::LoginError::ServiceUnreachable)));
    EXPECT_FALSE(Find(QStringLiteral("loginSheet")));
}

TEST_F(SocialExtensionTest, GraphReadsCarryTheProfileFriendsAndPermissions)
{
    LogInAs(QStringLiteral("Grace Hopper"));
    m_social->RequestGraph(QStringLiteral("me"));
    ASSERT_EQ(NextReport(), "graph me");
    EXPECT_EQ(m_json.value("name").toString(), "Grace Hopper");
    // For a read of a single person the users list holds that one person, while the read of
    // permissions below leaves it empty.
    ASSERT_EQ(m_users.size(), 1);
    EXPECT_EQ(m_users[0].toObject().value("id").toString(), m_social->PersonId());

    const QJsonArray friends = Friends(FRIEND_FIELDS);
    ASSERT_EQ(friends.size(), SEEDED_PEOPLE);
    for (const auto& f : friends)
    {
        EXPECT_TRUE(f.toObject().contains("first_name"));
        EXPECT_TRUE(f.toObject().contains("gender"));
    }

    m_social->RequestGraph(QStringLiteral("me/permissions"));
    ASSERT_EQ(NextReport(), "graph me/permissions");
    // The answer is a data array whose first object has the granted permissions as its keys.
    const QJsonObject granted = m_json.value("data").toArray().first().toObject();
    EXPECT_TRUE(granted.contains("email"));
    EXPECT_TRUE(granted.contains("user_birthday"));
    // It was in the list given at login, yet the service holds it back until it is asked for on
    // its own.
    EXPECT_FALSE(granted.contains("friends_birthday"));
    EXPECT_TRUE(m_users.isEmpty());
}

TEST_F(SocialExtensionTest, AGraphReadFailsWithoutAValidLoginOrOnAPathBeyondTheGraph)
{
    m_social->RequestGraph(QStringLiteral("me"));
    // Even with nobody logged in the failure comes through the event loop and not from inside the
    // call, or NextReport would not see it.
    EXPECT_EQ(NextReport(), "graphFailed me");

    LogInAs(QStringLiteral("Grace Hopper"));
    // Resolved as a relative path, this would leave the graph and reach the service's list of
    // people, which does exist. The read has to fail all the same.
    m_social->RequestGraph(QStringLiteral("../people"));
    EXPECT_EQ(NextReport(), "graphFailed ../people");

    // A held login whose token the service no longer knows.
    HeldLogin stale{QStringLiteral("0123456789abcdef"),
                    QDateTime::currentSecsSinceEpoch() + 3600,
                    m_social->PersonId(),
                    QStringLiteral("Grace Hopper"),
                    {}};
    // The expiry lies an hour ahead, so the login still looks valid to the app and it is left to
    // the service to turn the token down.
    ASSERT_TRUE(stale.Save());
    m_social = MakeExtension();
    // A held login is reported without its token having been accepted by the service; the bad
    // token shows at the first read.
    ASSERT_EQ(NextReport(), "loggedIn");
    m_social->RequestGraph(QStringLiteral("me"));
    EXPECT_EQ(NextReport(), "graphFailed me");
}

TEST_F(SocialExtensionTest, TheBirthdayPermissionIsGrantedOnItsOwnAndOpensFriendsBirthdays)
{
    LogInAs(QStringLiteral("Grace Hopper"));
    // Counts the friends whose entry has a birthday at all: the field is asked for each time, but
    // is missing from the answer while the permission is.
    const auto withBirthday = [](const QJsonArray& friends)
    {
        return std::count_if(friends.begin(), friends.end(),
                             [](const auto& f) { return f.toObject().contains("birthday"); });
    };
    EXPECT_EQ(withBirthday(Friends(FRIEND_FIELDS + ",birthday")), 0);

    // The person is asked first; a refusal grants nothing.
    m_social->AskForReadPermission(QStringLiteral("friends_birthday"), *m_stage);
    // Unlike the login sheet, this one needs nothing from the service first, so it is there as
    // soon as the call returns.
    ASSERT_TRUE(Find(QStringLiteral("consentSheet")));
    Tap(QStringLiteral("Don't Allow"));
    EXPECT_EQ(NextReport(), "permissionFailed");
    EXPECT_FALSE(Find(QStringLiteral("consentSheet")));
    EXPECT_EQ(withBirthday(Friends(FRIEND_FIELDS + ",birthday")), 0);
    // The held login on disk keeps the granted names too, so a refusal must leave no trace there
    // that a later run would pick up.
    EXPECT_FALSE(HeldLogin::Load()->granted.contains("friends_birthday"));

    m_social->AskForReadPermission(QStringLiteral("friends_birthday"), *m_stage);
    Tap(QStringLiteral("Allow"));
    // The reported list ends each name with a comma, even when there is just one.
    EXPECT_EQ(NextReport(), "granted friends_birthday,");
    EXPECT_FALSE(Find(QStringLiteral("consentSheet")));
    // One friend with a birthday is enough here, since the same read gave none before the
    // permission was granted.
    EXPECT_GT(withBirthday(Friends(FRIEND_FIELDS + ",birthday")), 0);
    EXPECT_TRUE(HeldLogin::Load()->granted.contains("friends_birthday"));

    // Allowed here, but not a permission that the service grants.
    m_social->AskForReadPermission(QStringLiteral("publish_everything"), *m_stage);
    Tap(QStringLiteral("Allow"));
    // The person has agreed, so this failure is the service's answer; consent alone does not grant
    // a permission.
    EXPECT_EQ(NextReport(), "permissionFailed");
}

TEST_F(SocialExtensionTest, TheFeedSheetReportsWhatTheServiceAnsweredForPostAndCancel)
{
    LogInAs(QStringLiteral("Grace Hopper"));
    const QString friendId = Friends(FRIEND_FIELDS).first().toObject().value("id").toString();
    const platform::FeedSheet::Post post{QStringLiteral("A note for you"),
                                         QStringLiteral("From Grace"),
                                         QString(),
                                         QStringLiteral("Open it to hear it"),
                                         QStringLiteral("https://example.com/c/1"),
                                         QString()};
    struct Case
    {
        QString to;
        QString button;
        QString report;
    };
    // The two posts that succeed differ in having a recipient or none. The last row names an id
    // that the service does not know, so the sheet's Post is answered with a failure.
    const QList<Case> cases{{friendId, "Post", "dialogFinished"},
                            {QString(), "Post", "dialogFinished"},
                            {friendId, "Cancel", "dialogCancelled"},
                            {QStringLiteral("999999"), "Post", "dialogFailed"}};
    for (const Case& c : cases)
    {
        // Names the recipient and the button in any failure message, as all rows share the same
        // checks.
        SCOPED_TRACE((c.to + ' ' + c.button).toStdString());
        m_social->OpenFeedDialog(post, c.to, *m_stage);
        const auto sheet = std::dynamic_pointer_cast<platform::DisplayContainer>(Find(QStringLiteral("feedSheet")));
        ASSERT_TRUE(sheet);
        // The name may be in any of the preview's text fields, so one match among them is enough.
        bool showsName = false;
        for (const auto& child :
             std::dynamic_pointer_cast<platform::DisplayContainer>(sheet->FindByName("preview"))->Children())
            if (const auto text = std::dynamic_pointer_cast<platform::TextField>(child))
                showsName = showsName || text->Text() == post.name;
        EXPECT_TRUE(showsName);
        Tap(c.button);
        EXPECT_EQ(NextReport(), c.report);
        // The sheet goes away whatever the outcome, a failure included. The next row relies on
        // this, or Find could hand it the sheet of the row before.
        EXPECT_FALSE(Find(QStringLiteral("feedSheet")));
    }
}

TEST_F(SocialExtensionTest, ALoginIsSavedBesideTheThreadItIsReportedOnAndALogoutRightAfterLeavesNoFile)
{
    // The thread that says it has saved the login: a busy disk may keep it waiting, and the report must not wait.
    static std::atomic<QThread*> s_saver = nullptr;
    QLoggingCategory::setFilterRules(QStringLiteral("vr.device.login.info=true"));
    // A message handler is a plain function pointer, so the lambda can capture nothing and reports
    // through the static. That one is atomic because it is written on the saving thread and read
    // on this one.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message)
        {
            if (message.startsWith(QStringLiteral("login held")))
                s_saver = QThread::currentThread();
        });
    LogInAs(QStringLiteral("Grace Hopper"));
    HeldLogin::WaitUntilWritten();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    ASSERT_TRUE(s_saver.load());
    // Had the login been saved on the reporting thread, a slow disk would hold up the report.
    EXPECT_NE(s_saver.load(), QThread::currentThread());
    EXPECT_EQ(HeldLogin::Load()->name, "Grace Hopper");

    // The logout comes before the writer has had a chance to save the new login; what it removes stays removed.
    LogInAs(QStringLiteral("Ada Hart"));
    m_social->Logout();
    EXPECT_EQ(NextReport(), "loggedOut");
    // Gives a save that was still waiting the time to run, so that a file written after the logout
    // would be caught by the checks below.
    HeldLogin::WaitUntilWritten();
    EXPECT_FALSE(QFile::exists(platform::StorageFolder::Instance().PathOf(HeldLogin::FILE_NAME)));
    EXPECT_FALSE(HeldLogin::Load());
}

TEST_F(SocialExtensionTest, LogoutEndsTheTokenAtTheServiceAndForgetsTheHeldLogin)
{
    LogInAs(QStringLiteral("Grace Hopper"));
    // Copied before the logout, so that the old token can still be tried against the service
    // afterwards.
    const QString token = m_social->AccessToken();
    m_social->Logout();
    EXPECT_EQ(NextReport(), "loggedOut");
    EXPECT_FALSE(m_social->IsSessionAuthenticated());
    // With nobody logged in the expiry is -1, which no real time in seconds would be.
    EXPECT_EQ(m_social->AccessExpiry(), -1);
    EXPECT_FALSE(HeldLogin::Load());
    // Goes to the service directly with the old token. The 401 shows that the token has ended
    // there too, and was not merely forgotten by the app.
    EXPECT_EQ(s_server->Get("/graph/me?access_token=" + token).m_status, 401);
    m_social = MakeExtension();
    EXPECT_FALSE(m_social->IsSessionAuthenticated());
}
