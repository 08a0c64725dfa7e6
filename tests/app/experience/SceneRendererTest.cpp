// The playback scene as far as it goes on its own: the share picture of the card, the pictures loaded message after
// message and the wait for the voices behind the loading overlay.
#include "PlaybackFixture.h"

#include "core/ui/overlays/LoadingUI.h"
#include "core/wrappers/AssetsWrapper.h"
#include "recordamessage/core/SceneRenderer.h"

using recordamessage::SceneRenderer;

namespace
{
class SceneRendererTest : public PlaybackFixture
{
protected:
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        Hub().AssetWrapper()->FillAndAddEntry(QJsonArray{
            QJsonObject{{"AssetID", 101}, {"AssetName", "fox"}, {"AssetType", "CharacterSprite"}},
            QJsonObject{{"AssetID", 201}, {"AssetName", "party"}, {"AssetType", "BackgroundSprite"}},
        });
    }
    // Enough displayed frames for every pair of a short card to load.
    void RunFrames() { Advance(1000); }
    bool LoadingShows(const QString& text) const
    {
        return Overlays().IsLoadingScreenOpen() && Overlays().Loading()->Message() == text;
    }
};
} // namespace

TEST_F(SceneRendererTest, TheSharePictureIsNamedAfterTheFirstMessagesPairAtOnce)
{
    struct Row
    {
        int charID;
        int bgID;
        QString name;
    };
    for (const Row& row : {Row{101, 201, "foxparty"}, Row{101, 999, "fox"}, Row{998, 999, ""}})
    {
        SetCard({{"1002", "Ben", "Okafor", row.charID, row.bgID}, {"1004", "Dev", "Patel", 102, 202}}, {});
        const auto scene = Show<SceneRenderer>();
        EXPECT_EQ(Store().FBShareImageURL(), Store().FB_SHARE_PICS_LOCATION() + row.name + ".jpg");
        EXPECT_EQ(scene->CountOfMessages(), 2);
        scene->RemoveFromParent();
    }
}

TEST_F(SceneRendererTest, OnceEveryPairIsInTheSceneWaitsForTheVoicesBehindTheOverlay)
{
    SetThreeMessageCard();
    const auto scene = Show<SceneRenderer>();
    RunFrames();
    EXPECT_TRUE(LoadingShows(SceneRenderer::LOADING_VOICES_TEXT));
    EXPECT_FALSE(scene->IsSceneBuilt());
    // Nothing plays before the scene stands.
    scene->PlayPlayback(0);
    scene->CheckForChangingScene();
    EXPECT_EQ(scene->PlayingNumber(), 1);
    EXPECT_EQ(scene->NumChildren(), 0);
}

TEST_F(SceneRendererTest, ACardWithoutMessagesLoadsNothing)
{
    SetCard({}, {});
    const auto scene = Show<SceneRenderer>();
    RunFrames();
    EXPECT_EQ(scene->CountOfMessages(), 0);
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
}
