/*
 * Checks how NetworkInformation decides whether the program is connected, from the server's
 * address and from a forced answer that overrides it. Both inputs sit in one shared instance that
 * outlives each test, so the fixture clears them again in TearDown.
 */
#include "NetTestSupport.h"

#include "platform/net/NetworkInformation.h"

using platform::NetworkInformation;

namespace
{
class NetNetworkInformationTest : public nettest::NetTest
{
protected:
    void TearDown() override
    {
        Info().Force(std::nullopt);
        Info().SetServerAddress({});
        nettest::NetTest::TearDown();
    }
    static NetworkInformation& Info() { return NetworkInformation::Instance(); }
};
} // namespace

TEST_F(NetNetworkInformationTest, AServerOnLoopbackCountsAsConnected)
{
    // The last entry shows that the whole 127 block counts as loopback, not just its first
    // address.
    for (const char* server :
         {"http://127.0.0.1:8642", "http://localhost:8642/php", "http://[::1]:80", "http://127.8.9.10"})
    {
        Info().SetServerAddress(QUrl(server));
        EXPECT_TRUE(Info().IsConnected()) << server;
    }
}

TEST_F(NetNetworkInformationTest, ForcedOfflineWinsEvenOverALoopbackServer)
{
    Info().SetServerAddress(QUrl("http://127.0.0.1:8642"));
    Info().Force(false);
    EXPECT_FALSE(Info().IsConnected());
    EXPECT_FALSE(Info().IsConnectedByWifi());

    Info().Force(true);
    EXPECT_TRUE(Info().IsConnected());
    EXPECT_TRUE(Info().IsConnectedByWifi());
}

TEST_F(NetNetworkInformationTest, ChangedIsRaisedOnlyWhenTheAnswerChanges)
{
    platform::Owner listener;
    int changes = 0;
    Info().Changed.Connect(listener, [&] { ++changes; });

    Info().Force(true);
    // The answer before the first Force is not fixed by this test, so changes are counted from
    // here rather than from zero.
    const int afterFirst = changes;
    Info().Force(true);
    EXPECT_EQ(changes, afterFirst);
    Info().Force(false);
    EXPECT_EQ(changes, afterFirst + 1);
    Info().SetServerAddress(QUrl("http://127.0.0.1:8642"));
    // The forced false still wins, so the new server leaves the answer as it was.
    EXPECT_EQ(changes, afterFirst + 1);
    Info().Force(true);
    EXPECT_EQ(changes, afterFirst + 2);
}
