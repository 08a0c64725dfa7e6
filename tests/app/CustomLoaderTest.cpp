#include "AssetServerFixture.h"

#include "core/utilities/CustomLoader.h"

using namespace testassets;

namespace
{
// What a completion handler read back from the loader that completed.
struct Seen
{
    bool bLoaded = false;
    platform::MovieClip::Ptr content;
    QString strError;
    QString strUrl;
    QString strAssetStatus;
    int iAssetOrder = 0;
    int iAssetIndex = 0;
    QString strAssetType;
};

class CustomLoaderTest : public AssetServerFixture
{
protected:
    // Loads the bytes and waits for whichever handler answers. The details are set right after the start, as the
    // picker does, and the caller keeps no hold on the loader.
    std::optional<Seen> Load(const QByteArray& bytes, const AssetEntry& asset)
    {
        std::optional<Seen> seen;
        const auto read = [&seen](bool loaded)
        {
            return [&seen, loaded](CustomLoader& loader)
            {
                seen = Seen{loaded,
                            loader.Content(),
                            loader.Error(),
                            loader.Url(),
                            loader.AssetStatus(),
                            loader.AssetOrder(),
                            loader.AssetIndex(),
                            loader.AssetType()};
            };
        };
        const CustomLoader::Ptr loader = CustomLoader::Create();
        loader->LoadBytes(bytes, m_owner, read(true), read(false));
        loader->CopyAssetDetails(asset);
        EXPECT_TRUE(WaitUntil([&] { return seen.has_value(); }));
        return seen;
    }

    platform::Owner m_owner;
};
} // namespace

TEST_F(CustomLoaderTest, ACachedFileBecomesAnAnimationThatKnowsItsAsset)
{
    const auto assets = Assets({CHARACTER_STICK});
    Walk(assets, false);
    const AssetEntry& stick = *assets[0];

    const auto seen = Load(Cached(stick.LocalAssetURL()), stick);
    ASSERT_TRUE(seen && seen->bLoaded) << (seen ? seen->strError.toStdString() : "");
    ASSERT_TRUE(seen->content);
    EXPECT_TRUE(seen->content->FindByName("characterholder"));
    EXPECT_TRUE(seen->content->FindByName("character"));
    EXPECT_EQ(seen->strUrl, "/qvassets/102.svg");
    EXPECT_EQ(seen->strAssetStatus, AssetEntry::STATS_ACTIVE);
    EXPECT_EQ(seen->iAssetOrder, stick.AssetOrder());
    EXPECT_EQ(seen->iAssetIndex, 1);
    EXPECT_EQ(seen->strAssetType, AssetEntry::CHARACTER_SPRITE);
}

TEST_F(CustomLoaderTest, AFileThatReachesOutsideItselfIsRefused)
{
    const QByteArray hostile = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)"
                               R"(<g id="characterholder"><g id="character">)"
                               R"(<image xlink:href="file:///etc/passwd" width="9" height="9"/></g></g></svg>)";
    const auto seen = Load(hostile, AssetEntry());
    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->bLoaded);
    EXPECT_FALSE(seen->content);
    EXPECT_FALSE(seen->strError.isEmpty());
}

TEST_F(CustomLoaderTest, AnOwnerThatHasGoneHearsNothing)
{
    auto owner = std::make_unique<platform::Owner>();
    bool told = false;
    const auto tell = [&](CustomLoader&) { told = true; };
    CustomLoader::Create()->LoadBytes("<svg xmlns=\"http://www.w3.org/2000/svg\"/>", *owner, tell, tell);
    owner.reset();
    // Loads take their turns in the order they were started: once a later one has told its owner, the first has had
    // its turn.
    platform::Owner later;
    bool laterTold = false;
    const auto tellLater = [&](CustomLoader&) { laterTold = true; };
    CustomLoader::Create()->LoadBytes("<svg xmlns=\"http://www.w3.org/2000/svg\"/>", later, tellLater, tellLater);
    ASSERT_TRUE(WaitUntil([&] { return laterTold; }));
    EXPECT_FALSE(told);
}
