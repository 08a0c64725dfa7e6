/*
 * Runs ReachabilityMonitor against loopback servers that answer, stay silent or are not there.
 * Each report lands in m_reports through Listen, which has to come before Start, and WaitUntil
 * spins the event loop until the expected state is reached. The monitor's time limit runs on the
 * manual clock, so it ends only when a test advances that clock.
 */
#include "NetTestSupport.h"

#include "platform/net/ReachabilityMonitor.h"

#include <QTcpServer>

using nettest::LoopbackServer;
using nettest::Request;
using nettest::Response;
using nettest::WaitUntil;
using platform::ReachabilityMonitor;

namespace
{
constexpr qint64 TIME_LIMIT_MS = 2000;

class NetReachabilityMonitorTest : public nettest::NetTest
{
protected:
    // Every status the monitor reports, in order.
    void Listen(ReachabilityMonitor& monitor)
    {
        monitor.StatusChanged.Connect(m_owner, [this](bool reachable) { m_reports.push_back(reachable); });
    }

    // An address on which nothing listens.
    static QUrl ClosedAddress()
    {
        QTcpServer probe;
        EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        // Port 0 let the system choose a free port. Its number has to be read before close, since
        // a closed server reports 0.
        const quint16 port = probe.serverPort();
        probe.close();
        return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    }

    platform::Owner m_owner;
    QList<bool> m_reports;
};
} // namespace

TEST_F(NetReachabilityMonitorTest, AnyAnswerCountsAsReachable)
{
    for (const int status : {200, 404, 500})
    {
        LoopbackServer server([&](const Request&) { return Response{status, {}}; });
        m_reports.clear();
        ReachabilityMonitor monitor(server.Url("/ping"), TIME_LIMIT_MS);
        Listen(monitor);
        monitor.Start();
        ASSERT_TRUE(WaitUntil([&] { return !m_reports.isEmpty(); })) << status;
        EXPECT_EQ(m_reports, QList<bool>{true}) << status;
        EXPECT_FALSE(monitor.IsRunning());
    }
}

TEST_F(NetReachabilityMonitorTest, NoListenerOrNoAnswerInTimeIsUnreachable)
{
    ReachabilityMonitor refused(ClosedAddress(), TIME_LIMIT_MS);
    Listen(refused);
    refused.Start();
    ASSERT_TRUE(WaitUntil([&] { return !m_reports.isEmpty(); }));
    EXPECT_EQ(m_reports, QList<bool>{false});

    LoopbackServer silent([](const Request&) { return std::nullopt; });
    ReachabilityMonitor slow(silent.Url(), TIME_LIMIT_MS);
    Listen(slow);
    slow.Start();
    // The request must be at the server before the clock moves, so that the limit runs out on a
    // request in flight. Waiting here uses real time and takes nothing from the 2000 ms.
    ASSERT_TRUE(WaitUntil([&] { return silent.HeldCount() == 1; }));
    m_clock->Advance(TIME_LIMIT_MS);
    ASSERT_TRUE(WaitUntil([&] { return m_reports.size() == 2; }));
    EXPECT_EQ(m_reports, (QList<bool>{false, false}));
}

TEST_F(NetReachabilityMonitorTest, AStoppedOrReplacedMonitorNeverReports)
{
    LoopbackServer server([](const Request&) { return std::nullopt; });
    ReachabilityMonitor stopped(server.Url(), TIME_LIMIT_MS);
    Listen(stopped);
    stopped.Start();
    auto replaced = std::make_unique<ReachabilityMonitor>(server.Url(), TIME_LIMIT_MS);
    Listen(*replaced);
    replaced->Start();
    // Both requests are now in flight, so stopping one monitor and replacing the other cuts off
    // real work.
    ASSERT_TRUE(WaitUntil([&] { return server.HeldCount() == 2; }));

    stopped.Stop();
    EXPECT_FALSE(stopped.IsRunning());
    replaced = std::make_unique<ReachabilityMonitor>(server.Url(), TIME_LIMIT_MS);
    Listen(*replaced);
    replaced->Start();
    // The count goes to 3, not 1: the server keeps its entries for dropped connections, and
    // Release skips those whose socket is gone.
    ASSERT_TRUE(WaitUntil([&] { return server.HeldCount() == 3; }));
    server.Release({200, {}});
    ASSERT_TRUE(WaitUntil([&] { return !m_reports.isEmpty(); }));
    // Nor does a time limit of theirs run out later.
    m_clock->Advance(TIME_LIMIT_MS);
    QCoreApplication::processEvents();

    // The single true belongs to the third monitor; a report from either of the first two would
    // make the list longer.
    EXPECT_EQ(m_reports, QList<bool>{true});
}
