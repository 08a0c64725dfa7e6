/*
 * Overwrites the server-given fields through JsonField, so a missing order becomes 0, not the
 * initial -1; the cached path and page index stay untouched.
 */
#include "core/entries/AssetEntry.h"

#include "core/entries/JsonField.h"

void AssetEntry::FillData(const QJsonObject& data)
{
    m_iAssetID = JsonField::Int(data, "AssetID");
    m_strAssetName = JsonField::Text(data, "AssetName");
    m_strAssetURL = JsonField::Text(data, "AssetURL");
    m_strAssetChecksum = JsonField::Text(data, "AssetChecksum");
    m_strAssetType = JsonField::Text(data, "AssetType");
    m_strAssetStatus = JsonField::Text(data, "AssetStatus");
    m_iAssetOrder = JsonField::Int(data, "AssetOrder");
}
