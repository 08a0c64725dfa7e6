// What the server offers: the occasions with their moods, and the assets found in the content folder.
#pragma once

#include "Asset.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

class Catalogue
{
public:
    static inline const QString CHARACTER_SPRITE = QStringLiteral("CharacterSprite");
    static inline const QString BACKGROUND_SPRITE = QStringLiteral("BackgroundSprite");
    static inline const QString SOUND = QStringLiteral("Sound");

    bool Load(const QString& contentDir, QString* error);

    // The `events` array of the occasions answer, with addresses under the public address.
    QJsonArray EventsJson(const QString& publicUrl) const;
    // The asset list answer of a mood, or nothing for an unknown mood.
    std::optional<QJsonObject> AssetListJson(int moodId, const QString& publicUrl) const;

    bool HasMood(int moodId) const { return m_eventOfMood.contains(moodId); }
    int EventOfMood(int moodId) const { return m_eventOfMood.value(moodId, -1); }
    std::optional<Asset> FindAsset(int id) const;
    std::optional<Asset> FindAsset(const QString& type, const QString& idText) const;
    QList<Asset> Assets() const { return m_assets; }
    QString AbsolutePath(const Asset& asset) const;
    static QString AssetUrl(const Asset& asset, const QString& publicUrl);
    // The checksum text of the asset's file as it is now: it changes whenever the file changes.
    QString Checksum(const Asset& asset) const;

private:
    void FindAssets();

    QString m_contentDir;
    QJsonArray m_occasions;
    QHash<int, int> m_eventOfMood;
    QList<Asset> m_assets;
    mutable QHash<QString, QPair<QString, QString>> m_checksums; // path -> (stamp, checksum)
};
