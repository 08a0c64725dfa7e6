/*
 * Starts the app for each test and then works through its singletons. One test puts a user into
 * the store and reads the analytics log; the other asks the hub for assets, events, entries and
 * preferences.
 */
#include "AppFixture.h"
#include "QtPrinters.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/wrappers/AssetsWrapper.h"
#include "managers/AnalyticsManager.h"
#include "managers/PreferencesManager.h"
#include "platform/device/AnalyticsService.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace
{
class MainTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartApp();
    }
    // A log that cannot be read gives an empty array, so the caller's contains check fails
    // instead.
    QByteArray AnalyticsLog() const
    {
        return platform::StorageFolder::Instance().Read(platform::AnalyticsService::FILE_NAME).value_or(QByteArray());
    }
};
} // namespace

TEST_F(MainTest, AnalyticsSessionsTellTheStoresUser)
{
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->FB_SHARE_PICS_LOCATION(), AppSettings::DEFAULT_SERVER + "/assets/fb-share/");
    store->LocalUserFBEntry()->FillData(QJsonObject{{"id", "9"}, {"gender", "female"}});
    auto user = std::make_shared<QVPlayerEntry>();
    user->FillData(QJsonObject{{"muid", 4242}}, store->LocalUserFBEntry());
    store->SetLocalUserQVEntry(user);

    // The user has to be in the store by now, since the checks read what the session start logs.
    // The id went in as the number 4242 and must come out as quoted text.
    AnalyticsManager::GetInstance()->StartSession();
    EXPECT_TRUE(AnalyticsLog().contains("\"4242\""));
    EXPECT_TRUE(AnalyticsLog().contains("\"female\""));
}

TEST_F(MainTest, TheHubsHoldersAndPreferencesAnswerThroughIt)
{
    Main* hub = Main::GetInstance();
    ASSERT_NE(hub, nullptr);
    const auto assets = hub->AssetWrapper();
    ASSERT_NE(assets, nullptr);
    assets->FillAndAddEntry(QJsonArray{QJsonObject{{"AssetID", 5}, {"AssetName", "fox"}}});
    EXPECT_EQ(hub->GetAssetNameFromAssetID("5"), "fox");
    hub->ResetAssets();
    // A reset puts a new holder in place, so the name known for id 5 a moment ago is now empty
    // text.
    EXPECT_NE(hub->AssetWrapper(), assets);
    EXPECT_EQ(hub->GetAssetNameFromAssetID("5"), "");

    EXPECT_EQ(hub->GetEventByMoodID(1), nullptr);
    EXPECT_EQ(hub->GetFacebookEntryByFBID("1"), nullptr);
    // The key is unset at first, so the "1" read back below comes from the store call.
    EXPECT_FALSE(hub->GetAppData(PreferencesManager::FIRST_CARD_INST));
    hub->StoreUserData(PreferencesManager::FIRST_CARD_INST, "1");
    EXPECT_EQ(hub->GetAppData(PreferencesManager::FIRST_CARD_INST), "1");
}
