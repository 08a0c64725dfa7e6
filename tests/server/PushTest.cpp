// The push service checks the application's key and secret, which are settings of the server.
#include "ServerTest.h"

#include <QFile>

// Puts one device token to a server that is started in turn without credentials, with a key and
// secret as options, and with a pair from a settings file. Only the pair given to the running
// server is accepted.
TEST_F(ServerTest, DeviceTokensNeedTheConfiguredKeyAndSecret)
{
    const QString path = QStringLiteral("/api/device_tokens/ABCDEF0123456789");
    // No credentials are built in: a server that was given none turns everybody away.
    EXPECT_EQ(m_server.Put(path, QString(), QString()).m_status, 401);
    ASSERT_TRUE(m_server.Restart({QStringLiteral("--push-key"), QStringLiteral("VembloRorirLocalAppKey"),
                                  QStringLiteral("--push-secret"), QStringLiteral("VembloRorirLocalSecret")}));
    // The first time the token is stored the answer is 201; the same request again gives 200.
    EXPECT_EQ(m_server.Put(path, QStringLiteral("VembloRorirLocalAppKey"), QStringLiteral("VembloRorirLocalSecret")).m_status,
              201);
    EXPECT_EQ(m_server.Put(path, QStringLiteral("VembloRorirLocalAppKey"), QStringLiteral("VembloRorirLocalSecret")).m_status,
              200);
    EXPECT_EQ(m_server.Put(path, QStringLiteral("VembloRorirLocalAppKey"), QStringLiteral("wrong")).m_status, 401);
    // The path exists but cannot be read, hence 405 and not 404.
    EXPECT_EQ(m_server.Get(path).m_status, 405);

    QFile settings(m_server.DataDir() + QStringLiteral("/../push-settings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[push]\nkey=abcdefghijklmnopqrstuv\nsecret=ABCDEFGHIJKLMNOPQRSTUV\n");
    settings.close();
    ASSERT_TRUE(m_server.Restart({QStringLiteral("--settings"), settings.fileName()}));
    EXPECT_EQ(m_server.Put(path, QStringLiteral("VembloRorirLocalAppKey"), QStringLiteral("VembloRorirLocalSecret")).m_status,
              401);
    // The answer is 200 and not 201, because the token stored before the restart is still known.
    EXPECT_EQ(m_server.Put(path, QStringLiteral("abcdefghijklmnopqrstuv"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV")).m_status,
              200);
}
