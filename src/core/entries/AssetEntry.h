#pragma once
// One downloadable character, background or sound of a mood, as the asset list describes it, with where its file
// lies once cached and its place among the picker's pages.

#include <QJsonObject>
#include <QString>

#include <memory>
#include <vector>

class AssetEntry
{
public:
    using Ptr = std::shared_ptr<AssetEntry>;
    using List = std::vector<Ptr>;

    inline static const QString CHARACTER_SPRITE = QStringLiteral("CharacterSprite");
    inline static const QString BACKGROUND_SPRITE = QStringLiteral("BackgroundSprite");
    inline static const QString STATS_ACTIVE = QStringLiteral("active");
    inline static const QString STATS_INACTIVE = QStringLiteral("inactive");
    inline static const QString STATS_EXPIRED = QStringLiteral("expired");
    inline static const QString STATS_NEW = QStringLiteral("new");

    void FillData(const QJsonObject& data);

    int AssetID() const { return m_iAssetID; }
    const QString& AssetName() const { return m_strAssetName; }
    const QString& AssetURL() const { return m_strAssetURL; }
    const QString& AssetChecksum() const { return m_strAssetChecksum; }
    const QString& AssetType() const { return m_strAssetType; }
    // Relative to the app's storage folder.
    const QString& LocalAssetURL() const { return m_strLocalAssetURL; }
    void SetLocalAssetURL(const QString& path) { m_strLocalAssetURL = path; }
    const QString& AssetStatus() const { return m_strAssetStatus; }
    int AssetOrder() const { return m_iAssetOrder; }
    int AssetIndex() const { return m_iAssetIndex; }
    void SetAssetIndex(int index) { m_iAssetIndex = index; }

private:
    int m_iAssetID = 0;
    QString m_strAssetName;
    QString m_strAssetURL;
    QString m_strAssetChecksum;
    QString m_strAssetType;
    QString m_strLocalAssetURL;
    QString m_strAssetStatus;
    int m_iAssetOrder = -1;
    int m_iAssetIndex = -1;
};
