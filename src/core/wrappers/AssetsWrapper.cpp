/*
 * Turns an asset list into entries held by id and looks up names in them.
 */
#include "core/wrappers/AssetsWrapper.h"

#include "core/wrappers/ListMerge.h"

#include <functional>

void AssetsWrapper::FillAndAddEntry(const QJsonArray& assets)
{
    // Both counts start at 0 on each call, so numbers hold within one answer.
    int characters = 0;
    int backgrounds = 0;
    for (const QJsonValue& asset : assets)
    {
        auto entry = std::make_shared<AssetEntry>();
        entry->FillData(asset.toObject());
        // Expired assets are listed but use up no number: of characters A, B (expired) and C, A
        // gets 0 and C gets 1.
        const bool usable = entry->AssetStatus() != AssetEntry::STATS_EXPIRED;
        if (usable && entry->AssetType() == AssetEntry::CHARACTER_SPRITE)
            entry->SetAssetIndex(characters++);
        else if (usable && entry->AssetType() == AssetEntry::BACKGROUND_SPRITE)
            entry->SetAssetIndex(backgrounds++);
        ReplaceOrAppend(m_lstAssets, std::move(entry), std::mem_fn(&AssetEntry::AssetID));
    }
}

QString AssetsWrapper::GetAssetNameFromAssetID(const QString& assetID) const
{
    for (const auto& asset : m_lstAssets)
        if (QString::number(asset->AssetID()) == assetID)
            return asset->AssetName();
    return {};
}
