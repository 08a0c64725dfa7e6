// The passing of a card's send date, seen from the card lists: the server's clock is moved forward while it runs.
#include "ServerTest.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

namespace
{
const QString RECIPIENT = QStringLiteral("1003");
} // namespace

// The server runs with the fake-time library, which reads its offset from a file each time the clock is asked.
class SendDatePassing : public ServerTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_clockDir.isValid());
        m_offsetFile = m_clockDir.filePath(QStringLiteral("offset"));
        MoveClock(QStringLiteral("+0"));
        m_server.SetEnvironment(QStringLiteral("LD_PRELOAD"), QStringLiteral(VR_FAKETIME_LIBRARY));
        m_server.SetEnvironment(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), m_offsetFile);
        m_server.SetEnvironment(QStringLiteral("FAKETIME_NO_CACHE"), QStringLiteral("1"));
        // The event loop's timers keep the real time.
        m_server.SetEnvironment(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
        ServerTest::SetUp();
    }

    void MoveClock(const QString& offset)
    {
        QFile file(m_offsetFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(offset.toUtf8() + '\n');
    }

    QJsonArray ListOf(const QString& fbid)
    {
        return m_server.Action(QStringLiteral("sessions"), {{QStringLiteral("fbid"), fbid}}).Json().array();
    }

    QTemporaryDir m_clockDir;
    QString m_offsetFile;
};

TEST_F(SendDatePassing, ACardIsSentInTheListsOfItsHostAndRecipientOnceItsDateHasPassed)
{
    Register(HOST);
    Register(RECIPIENT);
    const QString inThreeDays = QDateTime::currentDateTimeUtc().addDays(3).toString(QStringLiteral("dd-MM-yyyy"));
    const qint64 ssid = IdOf(CreateCard(HOST, {{QStringLiteral("whentosend"), QStringLiteral("later")},
                                               {QStringLiteral("date"), inThreeDays}})
                                 .Json()
                                 .object(),
                             "ssid");
    ASSERT_GT(ssid, 0);
    // Each asked twice, so that the second answer is the one kept.
    for (int ask = 0; ask < 2; ++ask)
    {
        const QJsonArray hosts = ListOf(HOST);
        ASSERT_EQ(hosts.size(), 1);
        EXPECT_EQ(hosts[0].toObject().value(QStringLiteral("status")).toString(), QStringLiteral("active"));
        EXPECT_FALSE(hosts[0].toObject().value(QStringLiteral("timeHasElapsed")).toBool());
        EXPECT_TRUE(ListOf(RECIPIENT).isEmpty());
    }

    MoveClock(QStringLiteral("+4d"));
    const QJsonArray hosts = ListOf(HOST);
    ASSERT_EQ(hosts.size(), 1);
    EXPECT_EQ(hosts[0].toObject().value(QStringLiteral("status")).toString(), QStringLiteral("published"));
    EXPECT_TRUE(hosts[0].toObject().value(QStringLiteral("timeHasElapsed")).toBool());
    const QJsonArray received = ListOf(RECIPIENT);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(IdOf(received[0].toObject(), "iSessionID"), ssid);
}
