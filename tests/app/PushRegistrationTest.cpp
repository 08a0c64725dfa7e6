#include "ServerFixture.h"

#include "platform/device/PushRegistration.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace
{
const QString KEY = QStringLiteral("abcdefghijklmnopqrstuv");
const QString SECRET = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV");

class PushRegistrationTest : public ServerFixture
{
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        m_before = platform::Application::Instance().PlatformVersion();
        ASSERT_TRUE(StartServer({"--push-key", KEY, "--push-secret", SECRET}));
    }
    void TearDown() override
    {
        platform::Application::Instance().SetPlatformVersion(m_before);
        ServerFixture::TearDown();
    }
    void StartOn(const QString& platformVersion)
    {
        platform::Application::Instance().SetPlatformVersion(platformVersion);
        AppSettings settings = AppSettings::Defaults(QUrl(m_server.Url()));
        settings.pushApplicationKey = KEY;
        settings.pushApplicationSecret = SECRET;
        m_document.reset();
        m_stage = platform::Stage::Create(QSize(640, 1136));
        m_document = Mothership::Create(*m_stage, settings);
    }
    bool ReachesLogin()
    {
        return WaitUntil([&] {
            Advance(0);
            return State() == FSMManager::LOGIN_STATE;
        });
    }
    // What the push service has recorded, read from its own database.
    QStringList RegisteredTokens() const
    {
        QStringList tokens;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "push-check");
            db.setDatabaseName(m_server.DataDir() + "/vemblo.db");
            if (db.open())
            {
                QSqlQuery query("SELECT token FROM devicetokens", db);
                while (query.next())
                    tokens << query.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase("push-check");
        return tokens;
    }
    QString m_before;
};
} // namespace

TEST_F(PushRegistrationTest, AndroidGetsItsIdOnceAndKeepsItForTheDevice)
{
    StartOn("AND 13");
    ASSERT_TRUE(ReachesLogin());
    const QString first = Store().DeviceToken();
    EXPECT_EQ(first.size(), 64);

    // Next start: the id is already known and comes with the answer at once; it is the same id.
    StartOn("AND 13");
    ASSERT_TRUE(ReachesLogin());
    EXPECT_EQ(Store().DeviceToken(), first);
}

TEST_F(PushRegistrationTest, IosStoresTheTokenGoesToTheLoginAndRegistersWithThePushService)
{
    StartOn("IOS 17.0");
    ASSERT_TRUE(ReachesLogin());
    const QString token = Store().DeviceToken();
    ASSERT_FALSE(token.isEmpty());
    // The push service records the token that the app registered with it.
    ASSERT_TRUE(WaitUntil([&] { return RegisteredTokens().contains(token); }));
}

TEST_F(PushRegistrationTest, ATokenArrivingAgainAfterLoginOnlyReplacesTheStoredOne)
{
    StartOn("IOS 17.0");
    ASSERT_TRUE(ReachesLogin());
    Hub().ChangeStateToMainMenu();
    ASSERT_EQ(State(), FSMManager::MAINMENU_STATE);
    // A new endpoint starts push registration again, and its token arrives while the user is on.
    Hub().SetPHPLocation(*Store().PHP_LOCATION());
    Advance(0);
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
    EXPECT_FALSE(Store().DeviceToken().isEmpty());
}
