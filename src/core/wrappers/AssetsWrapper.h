#pragma once
// The asset list of the mood in use, with each character and background numbered by its place among the
// non-expired ones of its kind, which is the picker's page for it.

#include "core/entries/AssetEntry.h"

#include <QJsonArray>
#include <QString>

#include <memory>

class AssetsWrapper
{
public:
    using Ptr = std::shared_ptr<AssetsWrapper>;

    // Makes, numbers and merges (by asset id) one entry for each object of an asset-list answer.
    void FillAndAddEntry(const QJsonArray& assets);

    const AssetEntry::List& AssetsList() const { return m_lstAssets; }
    // The name of the first asset whose id, as text, is the given one; "" when none.
    QString GetAssetNameFromAssetID(const QString& assetID) const;

private:
    AssetEntry::List m_lstAssets;
};
