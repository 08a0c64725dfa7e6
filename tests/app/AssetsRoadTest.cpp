#include "ServerFixture.h"
#include "TestAssets.h"

#include "core/wrappers/AssetsWrapper.h"
#include "managers/DownloadManager.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace testassets;

namespace
{
class AssetsRoadTest : public ServerFixture
{
protected:
    // The app at start-up, with the birthday mood's asset list as the experience would fill it; the blob has
    // expired.
    void SetUp() override
    {
        ServerFixture::SetUp();
        ASSERT_TRUE(StartServer());
        StartAppAgainstServer();
        ASSERT_TRUE(WaitUntil([&] { return Hub().Downloads()->IsReady(); }));
        QJsonArray assets =
            m_server.Action("getassetlist", {{"moodid", "101"}}).Json().object().value("assets").toArray();
        for (QJsonValueRef asset : assets)
            if (asset.toObject().value("AssetID").toInt() == CHARACTER_BLOB)
            {
                QJsonObject expired = asset.toObject();
                expired.insert("AssetStatus", AssetEntry::STATS_EXPIRED);
                asset = expired;
            }
        Hub().ResetAssets();
        Hub().AssetWrapper()->FillAndAddEntry(assets);
    }

    QList<int> Batch() const
    {
        QList<int> ids;
        for (const auto& asset : Hub().Downloads()->AssetWrapper())
            ids << asset->AssetID();
        return ids;
    }
    bool WalkEnded() const
    {
        return WaitUntil([&] { return !Hub().Downloads()->IsWalking(); });
    }
};
} // namespace

TEST_F(AssetsRoadTest, APageTakesTheUsableAssetsOfItsKindAndOneRunsAtATime)
{
    // Past the end there is nothing to fetch, and nothing starts.
    Hub().DownloadAssets(1, true, 4);
    EXPECT_TRUE(Hub().IsDownloadCompleted());
    EXPECT_FALSE(Hub().Downloads()->IsWalking());

    Hub().DownloadAssets(0, false, 4);
    EXPECT_FALSE(Hub().IsDownloadCompleted());
    // A second page while the first runs is dropped, not queued.
    Hub().DownloadAssets(0, true, 1);
    EXPECT_EQ(Batch(), QList<int>({BACKGROUND_SKY, BACKGROUND_ROOM}));
    for (int asked = 0; asked < 2; ++asked)
    {
        ASSERT_TRUE(WaitUntil([&] { return !Hub().Downloads()->AssetWrapper()[asked]->LocalAssetURL().isEmpty(); }));
        Hub().GetNextAsset();
    }
    ASSERT_TRUE(WalkEnded());
    EXPECT_TRUE(Hub().IsDownloadCompleted());

    // The only usable character, the blob having expired.
    Hub().DownloadAssets(0, true, 4);
    EXPECT_EQ(Batch(), QList<int>({CHARACTER_STICK}));
    Hub().ResetDownloadingBoolean();
    EXPECT_TRUE(Hub().IsDownloadCompleted());
}

TEST_F(AssetsRoadTest, ACardsBatchHoldsWhatItsMessagesUseAndMovesOnByItself)
{
    const auto recording = [](const char* character, const char* background) {
        return QJsonObject{{"rectype", "solo"}, {"charID", character}, {"bgID", background}};
    };
    // Three messages: the expired blob twice on the room, and one whose character id is the sky's and whose
    // background is none of the list.
    Store().CurrentSessionData()->SetInitialSessionData(QJsonObject{
        {"sessionID", "7"},
        {"sessionRecordings", QJsonArray{recording("101", "202"), recording("101", "202"), recording("201", "999"),
                                         QJsonObject{{"rectype", "chorus"}, {"charID", "102"}, {"bgID", "201"}}}}});
    Hub().CheckForAssetsToBeDownloaded(7);
    EXPECT_EQ(Batch(), QList<int>({CHARACTER_BLOB, BACKGROUND_SKY, BACKGROUND_ROOM}));
    ASSERT_TRUE(WalkEnded());
    for (const auto& asset : Hub().Downloads()->AssetWrapper())
        EXPECT_EQ(asset->LocalAssetURL(), DownloadManager::LocalAddressFor(asset->AssetID(), asset->AssetURL()));
    // Page batches are none of its business.
    EXPECT_TRUE(Hub().IsDownloadCompleted());

    // A card whose messages use nothing of the list ends at once.
    Store().ResetCurrentSessionData();
    Hub().CheckForAssetsToBeDownloaded(7);
    EXPECT_TRUE(Batch().isEmpty());
    EXPECT_FALSE(Hub().Downloads()->IsWalking());
}

TEST_F(AssetsRoadTest, AnAssetUsedAsBothKindsGoesInTwiceBackgroundFirst)
{
    Store().CurrentSessionData()->SetInitialSessionData(QJsonObject{
        {"sessionRecordings", QJsonArray{QJsonObject{{"rectype", "solo"}, {"charID", "202"}, {"bgID", "202"}}}}});
    Hub().CheckForAssetsToBeDownloaded(7);
    EXPECT_EQ(Batch(), QList<int>({BACKGROUND_ROOM, BACKGROUND_ROOM}));
    ASSERT_TRUE(WalkEnded());
}
