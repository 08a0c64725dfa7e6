/*
 * Loads a JSON object of texts from the storage folder at construction and answers lookups from a
 * map in memory. SetValue changes the map, then Flush rewrites the entire file, so the cost of one
 * change grows with the whole store. Loading and flushing both ask FileName first, and an empty
 * result makes them leave the folder alone.
 */
#include "platform/storage/KeyValueStore.h"

#include "platform/storage/StorageFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace platform
{

namespace
{
const QRegularExpression STORE_NAME(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
const QString FILE_SUFFIX = QStringLiteral(".prefs.json");
} // namespace

KeyValueStore::KeyValueStore(QString name) : m_strName(std::move(name))
{
    if (FileName().isEmpty())
        return;
    const auto bytes = StorageFolder::Instance().Read(FileName());
    if (!bytes)
        return;
    // A damaged file reads as an empty store rather than stopping the app.
    const QJsonObject stored = QJsonDocument::fromJson(*bytes).object();
    // Entries that are not strings are skipped here, so the next Flush leaves them out of the
    // file.
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (it.value().isString())
            m_values.insert(it.key(), it.value().toString());
}

QString KeyValueStore::FileName() const
{
    if (!STORE_NAME.match(m_strName).hasMatch())
        return {};
    return m_strName + FILE_SUFFIX;
}

std::optional<QString> KeyValueStore::Value(const QString& key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

bool KeyValueStore::SetValue(const QString& key, const QString& value)
{
    // The new value stays readable through Value even when Flush returns false.
    m_values.insert(key, value);
    return Flush();
}

bool KeyValueStore::Flush() const
{
    if (FileName().isEmpty())
        return false;
    QJsonObject stored;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        stored.insert(it.key(), it.value());
    return StorageFolder::Instance().Write(FileName(), QJsonDocument(stored).toJson(QJsonDocument::Compact));
}

} // namespace platform
