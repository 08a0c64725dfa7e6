// Connections that dawdle are cut off in time, without holding up anyone else, and a server out of file
// descriptors waits for one to free instead of spinning.
#include "ServerTest.h"
#include "WaitUntil.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr int CONNECT_TIMEOUT_MS = 10000;
constexpr qint64 GIVE_UP_MS = 90000;
const QByteArray HEAD_START = "POST /php/vemblo.php HTTP/1.1\r\nHost: x\r\n";
const QByteArray FORM_HEAD = HEAD_START + "Content-Type: application/x-www-form-urlencoded\r\n";
const QByteArray PROBE = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";

using Sockets = std::vector<std::unique_ptr<QTcpSocket>>;

int CountOpen(const Sockets& sockets)
{
    return int(std::count_if(sockets.begin(), sockets.end(),
                             [](const auto& s) { return s->state() == QAbstractSocket::ConnectedState; }));
}
} // namespace

class Connections : public ServerTest
{
protected:
    void SetUp() override {}

    void Start(int requestTimeoutSeconds)
    {
        ASSERT_TRUE(m_server.Start({QStringLiteral("--request-timeout"), QString::number(requestTimeoutSeconds)}));
    }

    std::unique_ptr<QTcpSocket> Open(const QByteArray& firstBytes) const
    {
        const QUrl url(m_server.Url());
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(url.host(), quint16(url.port()));
        socket->write(firstBytes);
        return socket;
    }

    static bool AllConnected(const Sockets& sockets)
    {
        return WaitUntil([&] { return CountOpen(sockets) == int(sockets.size()); }, GIVE_UP_MS);
    }
};

TEST_F(Connections, HalfRequestsAreCutOffAtTheDeadlineAndDelayNobody)
{
    // Long enough that the normal request below is surely answered first, even on a busy machine.
    constexpr int timeoutSeconds = 20;
    constexpr int held = 500;
    Start(timeoutSeconds);
    // Nothing at all, half a head, and a whole head with part of its body; only the last two were begun.
    const QList<QByteArray> halves = {QByteArray(), HEAD_START + "Content-Le",
                                      FORM_HEAD + "Content-Length: 100\r\n\r\naction=valid"};
    Sockets sockets;
    for (int i = 0; i < held; ++i)
        sockets.push_back(Open(halves[i % halves.size()]));
    ASSERT_TRUE(AllConnected(sockets));

    const HttpResult answer = m_server.Post(QStringLiteral("/php/maintenance.php"), {});
    EXPECT_EQ(answer.m_status, 200);
    EXPECT_EQ(CountOpen(sockets), held) << "the normal request waited for the deadline";

    ASSERT_TRUE(WaitUntil([&] { return CountOpen(sockets) == 0; }, GIVE_UP_MS))
        << CountOpen(sockets) << " of " << held << " still open";
    for (int i = 0; i < held; ++i)
    {
        const QByteArray told = sockets[i]->readAll();
        if (halves[i % halves.size()].isEmpty())
            EXPECT_TRUE(told.isEmpty()) << told.constData();
        else
            EXPECT_TRUE(told.startsWith("HTTP/1.1 408")) << told.left(80).constData();
    }
}

TEST_F(Connections, ARequestTrickledAByteAtATimeIsCutOffButASlowSteadyBodyIsNot)
{
    constexpr int timeoutSeconds = 2;
    Start(timeoutSeconds);
    // A head far longer than the trickle could send in time, and a body stated as large.
    const QByteArray longHead = HEAD_START + "X-Padding: " + QByteArray(4000, 'p') + "\r\n\r\n";
    const QByteArray bodyHead = FORM_HEAD + "Content-Length: 200000\r\n\r\n";
    constexpr int trickleMs = 50;
    for (const QByteArray& request : {longHead, bodyHead + QByteArray(200000, 'a')})
    {
        const qsizetype start = request == longHead ? 0 : bodyHead.size();
        auto socket = Open(request.left(start));
        qsizetype sent = start;
        QTimer trickle;
        QObject::connect(&trickle, &QTimer::timeout,
                         [&]
                         {
                             if (sent < request.size())
                                 socket->write(request.mid(sent++, 1));
                         });
        trickle.start(trickleMs);
        ASSERT_TRUE(WaitUntil([&] { return socket->state() == QAbstractSocket::UnconnectedState; }, GIVE_UP_MS));
        EXPECT_LT(sent, request.size());
        EXPECT_TRUE(socket->readAll().startsWith("HTTP/1.1 408"));
    }

    // 64 KiB a second, four times the slowest pace allowed, for longer than the deadline itself.
    const QByteArray body = "action=getassetlist&moodid=101&pad=" + QByteArray(256 * 1024, 'a');
    auto socket = Open(FORM_HEAD + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n");
    constexpr qsizetype chunk = 16 * 1024;
    constexpr int chunkMs = 250;
    qsizetype sent = 0;
    QTimer steady;
    QObject::connect(&steady, &QTimer::timeout,
                     [&]
                     {
                         socket->write(body.mid(sent, chunk));
                         sent += chunk;
                     });
    steady.start(chunkMs);
    QByteArray answer;
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            answer += socket->readAll();
            return answer.contains("\r\n\r\n") || socket->state() == QAbstractSocket::UnconnectedState;
        },
        GIVE_UP_MS));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(80).constData();
}

TEST_F(Connections, OutOfFileDescriptorsTheServerWaitsForOneToFreeWithoutSpinning)
{
    constexpr int fileLimit = 64;
    constexpr int timeoutSeconds = 6;
    m_server.SetFileLimit(fileLimit);
    Start(timeoutSeconds);
    // Every descriptor that the server has left goes to a connection that sends half a head, one after another
    // so that each is taken before the next comes.
    Sockets held;
    while (m_server.OpenFiles() < fileLimit)
    {
        const int before = m_server.OpenFiles();
        held.push_back(Open(HEAD_START));
        ASSERT_TRUE(WaitUntil([&] { return m_server.OpenFiles() > before; }, GIVE_UP_MS));
    }
    ASSERT_GT(held.size(), 1U);

    // These two wait in the queue of the listening socket, the first for a client to free a descriptor, the
    // second for the deadline to free them.
    auto first = Open(PROBE);
    auto second = Open(PROBE);
    QByteArray firstAnswer;
    QByteArray secondAnswer;
    held.front()->abort();
    ASSERT_TRUE(WaitUntil([&] { return (firstAnswer += first->readAll()).contains("vemblo-server"); }, GIVE_UP_MS));
    EXPECT_EQ(CountOpen(held), int(held.size()) - 1) << "the first was answered only at the deadline";

    const double cpuBefore = m_server.CpuSeconds();
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(WaitUntil([&] { return (secondAnswer += second->readAll()).contains("vemblo-server"); }, GIVE_UP_MS));
    const double seconds = double(waited.elapsed()) / 1000.0;
    // A server that kept trying its listening socket would have used a core the whole time.
    EXPECT_LT(m_server.CpuSeconds() - cpuBefore, seconds / 2) << "over " << seconds << " s";
}
