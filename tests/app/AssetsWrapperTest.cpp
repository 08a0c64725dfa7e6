/*
 * Feeds asset records as JSON into an AssetsWrapper and checks the entries it builds, above all
 * the index each one gets within its own kind.
 */
#include "core/wrappers/AssetsWrapper.h"

#include <QJsonArray>

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace
{
// The id goes in as text, the checksum and the order as numbers; the tests read the id back as a
// number and the checksum as text.
QJsonObject Asset(int id, const QString& type, const QString& status)
{
    return {{"AssetID", QString::number(id)},
            {"AssetName", QStringLiteral("asset%1").arg(id)},
            {"AssetURL", QStringLiteral("http://cards.example/assets/%1.svg").arg(id)},
            {"AssetChecksum", 1234},
            {"AssetType", type},
            {"AssetStatus", status},
            {"AssetOrder", 3}};
}
} // namespace

TEST(AssetsWrapperTest, CharactersAndBackgroundsAreNumberedAmongTheUsableOfTheirKind)
{
    AssetsWrapper assets;
    assets.FillAndAddEntry(
        {Asset(1, AssetEntry::CHARACTER_SPRITE, "active"), Asset(11, AssetEntry::BACKGROUND_SPRITE, "active"),
         Asset(2, AssetEntry::CHARACTER_SPRITE, "expired"), Asset(3, AssetEntry::CHARACTER_SPRITE, "new"),
         Asset(21, "Sound", "active"), Asset(12, AssetEntry::BACKGROUND_SPRITE, "inactive")});
    const auto& list = assets.AssetsList();
    ASSERT_EQ(list.size(), 6u);
    // Characters and backgrounds count separately from 0: character 1 gets 0, background 11 gets
    // 0, character 3 gets 1 and background 12 gets 1, so "new" and "inactive" count as usable. The
    // expired character 2 and the sound get -1 and use up no number.
    const int expected[] = {0, 0, -1, 1, -1, 1};
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i]->AssetIndex(), expected[i]) << i;
    EXPECT_EQ(list[0]->AssetID(), 1);
    EXPECT_EQ(list[0]->AssetChecksum(), "1234");
    EXPECT_EQ(list[0]->AssetOrder(), 3);
    EXPECT_EQ(list[0]->LocalAssetURL(), "");
    EXPECT_EQ(assets.GetAssetNameFromAssetID("11"), "asset11");
    EXPECT_EQ(assets.GetAssetNameFromAssetID("99"), "");
}

TEST(AssetsWrapperTest, TheSameIdTwiceTakesThePlaceOfTheFirstAndLeavesAGap)
{
    AssetsWrapper assets;
    auto again = Asset(1, AssetEntry::CHARACTER_SPRITE, "active");
    again["AssetName"] = "newer";
    assets.FillAndAddEntry(
        {Asset(1, AssetEntry::CHARACTER_SPRITE, "active"), Asset(2, AssetEntry::CHARACTER_SPRITE, "active"), again});
    const auto& list = assets.AssetsList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->AssetName(), "newer");
    // The first record took index 0 and the second 1. The repeated id then takes the next number,
    // 2, but sits in the first one's slot, so the list keeps two entries and no entry has index 0.
    EXPECT_EQ(list[0]->AssetIndex(), 2);
    EXPECT_EQ(list[1]->AssetIndex(), 1);
}
