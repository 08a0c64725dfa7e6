/*
 * Holds the occasions read from a JSON file and the sprites and sounds found in the content
 * folder, and turns both into the JSON that the app asks for. Load has to succeed before the
 * queries are useful: it fills m_occasions and m_eventOfMood and then calls FindAssets, which
 * fills m_assets. It appends to what is there, so it is meant to run once per object. The queries
 * leave those lists alone; only Checksum changes state, as it keeps computed hashes in
 * m_checksums.
 */
#include "Catalogue.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

namespace
{
// Numbers start at 1 because FindAssets uses 0 for a name that does not match its pattern; a file
// numbered 00 is therefore skipped as well.
constexpr int FIRST_NUMBERED_FILE = 1;
constexpr int LAST_NUMBERED_FILE = 99;

// For fields that carry the word as text instead of a JSON boolean, such as `featured`.
QString Bool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

bool Catalogue::Load(const QString& contentDir, QString* error)
{
    // Made absolute so that later reads do not depend on the working directory.
    m_contentDir = QDir(contentDir).absolutePath();
    QFile file(m_contentDir + QStringLiteral("/occasions.json"));
    if (!file.open(QIODevice::ReadOnly))
    {
        *error = QStringLiteral("cannot read %1").arg(file.fileName());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Also catches a file that is valid JSON but has something other than an object at the top.
    if (!document.isObject())
    {
        *error = QStringLiteral("%1: %2").arg(file.fileName(), parseError.errorString());
        return false;
    }
    m_occasions = document.object().value(QStringLiteral("occasions")).toArray();
    for (const QJsonValue& occasion : std::as_const(m_occasions))
    {
        const QJsonObject object = occasion.toObject();
        // Each occasion has one mood, so a mood's id leads back to its occasion. If two occasions
        // shared a mood id, the later one would win.
        m_eventOfMood.insert(object.value(QStringLiteral("mood")).toObject().value(QStringLiteral("id")).toInt(),
                             object.value(QStringLiteral("id")).toInt());
    }
    FindAssets();
    return true;
}

// Builds the asset list from the files present: characters, then backgrounds, then the sounds that
// belong to backgrounds. Ids come from the file numbers, so renumbering a file changes its id, and
// stored recordings refer to those ids.
void Catalogue::FindAssets()
{
    // Characters and backgrounds are found by the number in front of their names, so that names may change.
    static const QRegularExpression numbered(QStringLiteral("^(\\d\\d)-[A-Za-z0-9_-]+\\.svg$"));
    struct Kind
    {
        QString m_folder;
        QString m_type;
        QString m_namePrefix;
        int m_firstId;
    };
    const Kind kinds[] = {{QStringLiteral("characters"), CHARACTER_SPRITE, QStringLiteral("Character"),
                           Asset::FIRST_CHARACTER_ID},
                          {QStringLiteral("backgrounds"), BACKGROUND_SPRITE, QStringLiteral("Background"),
                           Asset::FIRST_BACKGROUND_ID}};
    // Runs on across the kinds, so m_order is unique in the whole list and follows the order of
    // m_assets.
    int order = 0;
    for (const Kind& kind : kinds)
    {
        const QDir dir(m_contentDir + QLatin1Char('/') + kind.m_folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        {
            // "07-fox.svg" gives 7. "7-fox.svg" lacks the second digit, gives 0 and is skipped
            // without an error.
            const auto match = numbered.match(name);
            const int number = match.hasMatch() ? match.captured(1).toInt() : 0;
            if (number < FIRST_NUMBERED_FILE || number > LAST_NUMBERED_FILE)
                continue;
            Asset asset;
            // Number 7 becomes the kind's first id plus 7. Two files with the same number in one
            // folder would share an id, and FindAsset would return only the first.
            asset.m_id = kind.m_firstId + number;
            asset.m_name = kind.m_namePrefix + QString::number(asset.m_id);
            asset.m_type = kind.m_type;
            asset.m_status = QStringLiteral("active");
            asset.m_relativePath = kind.m_folder + QLatin1Char('/') + name;
            asset.m_order = ++order;
            m_assets.append(asset);
        }
    }
    // A background's sound is named by the background's id, so the player can find it from the background.
    const QList<Asset> backgrounds = m_assets;
    // Loops over a copy, because appending sounds to m_assets during the loop would invalidate its
    // iterators.
    for (const Asset& background : backgrounds)
    {
        if (background.m_type != BACKGROUND_SPRITE)
            continue;
        const QString soundName = QString::number(background.m_id) + QStringLiteral("_Sound");
        const QString relative = QStringLiteral("sounds/") + soundName + QStringLiteral(".mp3");
        // A sound is optional; a background without one just gets no sound entry.
        if (!QFileInfo::exists(m_contentDir + QLatin1Char('/') + relative))
            continue;
        Asset sound;
        // Keeps the background's number within the sounds' own range: background number 3 gets the
        // sound id FIRST_SOUND_ID + 3.
        sound.m_id = Asset::FIRST_SOUND_ID + background.m_id - Asset::FIRST_BACKGROUND_ID;
        sound.m_name = soundName;
        sound.m_type = SOUND;
        sound.m_status = QStringLiteral("active");
        sound.m_relativePath = relative;
        sound.m_order = ++order;
        m_assets.append(sound);
    }
}

QJsonArray Catalogue::EventsJson(const QString& publicUrl) const
{
    QJsonArray events;
    for (const QJsonValue& value : m_occasions)
    {
        const QJsonObject occasion = value.toObject();
        const QString slug = occasion.value(QStringLiteral("slug")).toString();
        const QString icon = publicUrl + QStringLiteral("/assets/icons/") + slug + QStringLiteral(".png");
        // A copy, so the added fields do not end up in m_occasions.
        QJsonObject mood = occasion.value(QStringLiteral("mood")).toObject();
        mood.insert(QStringLiteral("imageURL"), icon);
        mood.insert(QStringLiteral("packagename"), QStringLiteral("recordamessage"));
        // `moods` is sent as a string that itself holds JSON, so the app has to parse it a second
        // time; nesting it as an object would change the format.
        const QJsonObject moods{{QStringLiteral("moods"), QJsonArray{mood}}};
        events.append(QJsonObject{
            {QStringLiteral("id"), occasion.value(QStringLiteral("id"))},
            {QStringLiteral("name"), occasion.value(QStringLiteral("name"))},
            {QStringLiteral("description"), occasion.value(QStringLiteral("description"))},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("order"), occasion.value(QStringLiteral("order"))},
            {QStringLiteral("moods"), QString::fromUtf8(QJsonDocument(moods).toJson(QJsonDocument::Compact))},
            {QStringLiteral("status"), occasion.value(QStringLiteral("status"))},
            {QStringLiteral("featured"), Bool(occasion.value(QStringLiteral("featured")).toBool())},
            {QStringLiteral("imgurl"), publicUrl + QStringLiteral("/assets/featured/") + slug + QStringLiteral(".jpg")},
        });
    }
    return events;
}

// The mood decides only whether there is an answer: each known mood gets the same complete list,
// and an unknown one gets nullopt.
std::optional<QJsonObject> Catalogue::AssetListJson(int moodId, const QString& publicUrl) const
{
    if (!HasMood(moodId))
        return std::nullopt;
    QJsonArray assets;
    for (const Asset& asset : m_assets)
    {
        assets.append(QJsonObject{
            {QStringLiteral("AssetID"), asset.m_id},
            {QStringLiteral("AssetName"), asset.m_name},
            {QStringLiteral("AssetURL"), AssetUrl(asset, publicUrl)},
            {QStringLiteral("AssetChecksum"), Checksum(asset)},
            {QStringLiteral("AssetType"), asset.m_type},
            {QStringLiteral("AssetStatus"), asset.m_status},
            {QStringLiteral("AssetOrder"), asset.m_order},
        });
    }
    return QJsonObject{{QStringLiteral("assets"), assets}};
}

std::optional<Asset> Catalogue::FindAsset(int id) const
{
    for (const Asset& asset : m_assets)
    {
        if (asset.m_id == id)
            return asset;
    }
    return std::nullopt;
}

// Checks an id from a form: it must be a number, exist and be of the wanted type. A background's
// id asked for as a character gives nullopt.
std::optional<Asset> Catalogue::FindAsset(const QString& type, const QString& idText) const
{
    bool ok = false;
    const int id = idText.trimmed().toInt(&ok);
    const auto asset = ok ? FindAsset(id) : std::nullopt;
    if (!asset || asset->m_type != type)
        return std::nullopt;
    return asset;
}

QString Catalogue::AbsolutePath(const Asset& asset) const
{
    return m_contentDir + QLatin1Char('/') + asset.m_relativePath;
}

QString Catalogue::AssetUrl(const Asset& asset, const QString& publicUrl)
{
    const QString relative = asset.m_relativePath;
    // Each segment is encoded on its own; encoding the whole path would turn its slashes into %2F.
    QStringList segments = relative.split(QLatin1Char('/'));
    for (QString& segment : segments)
        segment = QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return publicUrl + QStringLiteral("/assets/") + segments.join(QLatin1Char('/'));
}

// Hashes a file once and reuses the result while size and modification time stay the same, so
// asking for the asset list does not read every file again. It writes to m_checksums although it
// is const, so calls from several threads must not overlap.
QString Catalogue::Checksum(const Asset& asset) const
{
    const QString path = AbsolutePath(asset);
    const QFileInfo info(path);
    // A file of 2048 bytes changed at millisecond 5000 gets the stamp "2048:5000"; replacing the
    // file while the server runs changes the stamp and leads to a new hash.
    const QString stamp = QString::number(info.size()) + QLatin1Char(':') +
                          QString::number(info.lastModified().toMSecsSinceEpoch());
    const auto cached = m_checksums.constFind(path);
    if (cached != m_checksums.constEnd() && cached->first == stamp)
        return cached->second;
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    const QString checksum = QString::fromLatin1(hash.result().toHex());
    // Stored by path, so a new stamp replaces the old entry and there is at most one per file.
    m_checksums.insert(path, {stamp, checksum});
    return checksum;
}
