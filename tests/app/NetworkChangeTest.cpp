/*
 * Runs the app with a chosen connectivity probe address, forces the reported network state off and
 * on, and checks which notice appears. Each test starts the server before the app, because the
 * settings need its address, and only then makes the network flicker.
 */
#include "ServerFixture.h"

#include "core/ui/overlays/NotificationsUI.h"

namespace
{
class NetworkChangeTest : public ServerFixture
{
protected:
    // Returns void because ASSERT_TRUE can only be used in such a function.
    void StartWithProbe(const QUrl& probe)
    {
        AppSettings settings = AppSettings::Defaults(QUrl(m_server.Url()));
        settings.connectivityProbeUrl = probe;
        m_stage = platform::Stage::Create(QSize(640, 1136));
        m_document = Mothership::Create(*m_stage, settings);
        ASSERT_TRUE(WaitUntil([&] { return Store().PHP_LOCATION().has_value(); }));
    }
    // The network goes away and comes back: two changes, two probes, of which the newer one counts.
    void NetworkFlickers()
    {
        platform::NetworkInformation::Instance().Force(false);
        platform::NetworkInformation::Instance().Force(true);
    }
    QString Notice() const { return Overlays().Notifications()->ShownMessage(); }
};
} // namespace

TEST_F(NetworkChangeTest, AReachableProbeSaysTheAppIsConnected)
{
    ASSERT_TRUE(StartServer());
    StartWithProbe(QUrl(m_server.Url() + "/"));
    NetworkFlickers();
    ASSERT_TRUE(WaitUntil([&] { return !Notice().isEmpty(); }));
    EXPECT_EQ(Notice(), "You are now connected to the Internet!");
}

TEST_F(NetworkChangeTest, AnUnreachableProbeSaysThereIsAProblem)
{
    // A second server is started and killed just to get a well-formed address where nothing
    // answers. The main server still runs, so the app starts normally and only the probe fails.
    ServerProcess gone;
    ASSERT_TRUE(gone.Start());
    const QUrl deadProbe(gone.Url() + "/");
    gone.Kill();
    ASSERT_TRUE(StartServer());
    StartWithProbe(deadProbe);
    NetworkFlickers();
    ASSERT_TRUE(WaitUntil([&] { return !Notice().isEmpty(); }));
    EXPECT_EQ(Notice(), "There is a problem with your Internet connection");
}

TEST_F(NetworkChangeTest, AChangeAfterTheSystemsLateBackendStillReachesTheProbe)
{
    ASSERT_TRUE(StartServer());
    StartWithProbe(QUrl(m_server.Url() + "/"));
    // The backend is loaded a while after start-up, off the start road; the app's listener must outlive that.
    ASSERT_TRUE(WaitUntil([] { return platform::NetworkInformation::Instance().HasTriedBackend(); }));
    // The flicker has to come after the backend wait, or the test would pass without covering that
    // case.
    NetworkFlickers();
    ASSERT_TRUE(WaitUntil([&] { return !Notice().isEmpty(); }));
    EXPECT_EQ(Notice(), "You are now connected to the Internet!");
}
