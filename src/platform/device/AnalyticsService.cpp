/*
 * Turns calls about sessions, the user and events into lines of a log file. The public methods
 * only choose a kind and decide which argument goes into the line's name and which into its
 * params; Write does the rest. It keeps nothing between calls: the file is opened, appended to and
 * closed for each line, so the order in the file is the order of the calls.
 */
#include "platform/device/AnalyticsService.h"

#include "platform/storage/StorageFolder.h"

#include <QFile>
#include <QJsonDocument>

namespace platform
{

AnalyticsService& AnalyticsService::Instance()
{
    static AnalyticsService s_instance;
    return s_instance;
}

void AnalyticsService::StartSession(const QString& applicationKey)
{
    // The key itself stays out of the log; only whether there was one.
    Write(QStringLiteral("session-start"), QString(), QJsonObject{{QStringLiteral("keyed"), !applicationKey.isEmpty()}});
}

void AnalyticsService::EndSession()
{
    Write(QStringLiteral("session-end"), QString(), {});
}

void AnalyticsService::SetUserId(const QString& userId)
{
    Write(QStringLiteral("user"), userId, {});
}

void AnalyticsService::SetGender(Gender gender)
{
    Write(QStringLiteral("gender"), gender == Gender::Male ? QStringLiteral("male") : QStringLiteral("female"), {});
}

void AnalyticsService::LogEvent(const QString& name, const QJsonObject& params)
{
    Write(QStringLiteral("event"), name, params);
}

// No time is measured here: the start and the end are separate lines that share only the name.
void AnalyticsService::StartTimedEvent(const QString& name, const QJsonObject& params)
{
    Write(QStringLiteral("timed-start"), name, params);
}

void AnalyticsService::EndTimedEvent(const QString& name, const QJsonObject& params)
{
    Write(QStringLiteral("timed-end"), name, params);
}

void AnalyticsService::LogError(const QString& name, const QString& message)
{
    Write(QStringLiteral("error"), name, QJsonObject{{QStringLiteral("message"), message}});
}

// A line that cannot be stored, for want of a path or because the file does not open, is dropped
// without a word to the caller.
void AnalyticsService::Write(const QString& kind, const QString& name, const QJsonObject& params)
{
    const auto& storage = StorageFolder::Instance();
    const QString path = storage.PathOf(FILE_NAME);
    if (path.isEmpty())
        return;
    const QJsonObject line{{QStringLiteral("kind"), kind}, {QStringLiteral("name"), name}, {QStringLiteral("params"), params}};
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    QFile file(path);
    // Bounded: a full file becomes the old one, and the one before that is dropped.
    if (file.size() + bytes.size() > MAX_BYTES)
    {
        // The old file goes first because QFile::rename does not overwrite. With a limit of
        // 1048576 bytes, a file of 1048500 and a line of 100 would make 1048600, so the file is
        // moved aside and the append below creates a new one; a sum of exactly 1048576 still fits.
        QFile::remove(storage.PathOf(OLD_FILE_NAME));
        QFile::rename(path, storage.PathOf(OLD_FILE_NAME));
    }
    if (file.open(QIODevice::Append))
        file.write(bytes);
}

} // namespace platform
