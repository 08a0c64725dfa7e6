#include "ServerFixture.h"

#include "core/ui/overlays/LoadingUI.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/ui/overlays/RetryUI.h"
#include "core/utilities/Controls.h"
#include "managers/PHPManager.h"
#include "platform/device/UrlOpener.h"

namespace
{
class MaintenanceRoadTest : public ServerFixture
{
};
} // namespace

TEST_F(MaintenanceRoadTest, TheEndpointLeadsOnToTheLogin)
{
    ASSERT_TRUE(StartServer());
    StartAppAgainstServer();
    // The check goes out at once, behind its loading overlay.
    ASSERT_TRUE(Overlays().Loading());
    EXPECT_EQ(Overlays().Loading()->Message(), PHPManager::LOADING_CONNECTING);

    ASSERT_TRUE(WaitUntil([&] { return Store().PHP_LOCATION().has_value(); }));
    EXPECT_EQ(*Store().PHP_LOCATION(), m_server.Url() + "/php/vemblo.php");
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    // No push on this platform: the app goes on to the login rather than waiting for a token for good.
    ASSERT_TRUE(WaitUntil([&] { Advance(0); return State() == FSMManager::LOGIN_STATE; }));
    EXPECT_EQ(Store().DeviceToken(), "");
}

TEST_F(MaintenanceRoadTest, MaintenanceStopsTheAppThere)
{
    ASSERT_TRUE(StartServer({"--maintenance", "maintenance"}));
    StartAppAgainstServer();
    ASSERT_TRUE(WaitUntil([&] { return Overlays().IsMaintenanceShown(); }));
    EXPECT_FALSE(Store().PHP_LOCATION().has_value());
    Advance(5000);
    EXPECT_EQ(State(), FSMManager::INITIAL_STATE);
}

TEST_F(MaintenanceRoadTest, AMajorChangeShowsItsTextAndTheStoreLink)
{
    ASSERT_TRUE(StartServer({"--maintenance", "major", "--maintenance-text", "Please update to go on"}));
    QList<QUrl> opened;
    platform::UrlOpener::Instance().m_handler = [&](const QUrl& url) {
        opened << url;
        return true;
    };
    StartAppAgainstServer();
    ASSERT_TRUE(WaitUntil([&] { return Overlays().IsUpdateAppShown(); }));
    EXPECT_EQ(Store().MajorChangeText(), "Please update to go on");
    EXPECT_FALSE(Store().PHP_LOCATION().has_value());
    EXPECT_TRUE(m_stage->RenderImage().width() > 0);

    // The button takes the user to the download page, and stays for when they come back.
    const auto card = Overlays().FindAs<platform::MovieClip>("AppUpdateMC");
    ASSERT_TRUE(card);
    EXPECT_EQ(controls::Text(card, "UpdateText")->Text(), "Please update to go on");
    const auto button = controls::Part(card, "UpdateAppBtn");
    Tap(button->BoundsIn(nullptr).center());
    Tap(button->BoundsIn(nullptr).center());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toString(), Hub().DownloadAppURL());
    platform::UrlOpener::Instance().m_handler = {};
}

TEST_F(MaintenanceRoadTest, AMinorChangeSetsTheEndpointAndShowsTheNotice)
{
    ASSERT_TRUE(StartServer({"--maintenance", "minor", "--maintenance-text", "A new version is out"}));
    StartAppAgainstServer();
    ASSERT_TRUE(WaitUntil([&] { return Store().PHP_LOCATION().has_value(); }));
    EXPECT_EQ(Store().MinorChangeText(), "A new version is out");
    EXPECT_EQ(Overlays().Notifications()->ShownMessage(), "A new version is out");
    ASSERT_TRUE(WaitUntil([&] { Advance(0); return State() == FSMManager::LOGIN_STATE; }));
}

TEST_F(MaintenanceRoadTest, OfflineTheRetryDialogComesAtOnceAndRetryAsksAgain)
{
    ASSERT_TRUE(StartServer());
    platform::NetworkInformation::Instance().Force(false);
    StartAppAgainstServer();
    // The first poll tick, two seconds after the send, finds the device offline.
    Advance(2000);
    ASSERT_TRUE(Overlays().Retry());
    EXPECT_EQ(Overlays().Retry()->Message(), RetryPolicy::PROBLEM_CONNECTING_TO_INTERNET);

    platform::NetworkInformation::Instance().Force(true);
    const auto retry = controls::Part(Overlays().FindAs<platform::MovieClip>("PhpFailedMC"), "RetryBtn");
    ASSERT_TRUE(retry);
    Tap(retry->BoundsIn(nullptr).center());
    EXPECT_FALSE(Overlays().Retry());
    ASSERT_TRUE(WaitUntil([&] { return Store().PHP_LOCATION().has_value(); }));
}

TEST_F(MaintenanceRoadTest, AServerThatIsNotThereIsTriedFourTimesMoreThenTheDialog)
{
    // Nothing listens at this address: every send fails at once.
    ASSERT_TRUE(StartServer());
    const QString gone = m_server.Url();
    m_server.Kill();
    m_stage = platform::Stage::Create(QSize(640, 1136));
    m_document = Mothership::Create(*m_stage, AppSettings::Defaults(QUrl(gone)));
    ASSERT_TRUE(WaitUntil([&] { return Overlays().Retry() != nullptr; }));
    EXPECT_EQ(Overlays().Retry()->Message(), RetryPolicy::PROBLEM_CONNECTING_TO_SERVERS);
    EXPECT_EQ(Hub().Requests()->Policy().NumOfTimesRetried(), 5);
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
}
