#pragma once
// The analytics lines that the app has written so far, as a test reads them back from the storage folder.

#include "platform/device/AnalyticsService.h"
#include "platform/storage/StorageFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

inline QList<QJsonObject> AnalyticsLines()
{
    QList<QJsonObject> lines;
    const auto bytes = platform::StorageFolder::Instance().Read(platform::AnalyticsService::FILE_NAME);
    for (const QByteArray& line : bytes.value_or(QByteArray()).split('\n'))
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    return lines;
}

// How many lines of this kind ("event", "timed-start", "timed-end", "error") carry this name.
inline int CountAnalytics(const QString& kind, const QString& name)
{
    int count = 0;
    for (const auto& line : AnalyticsLines())
        if (line["kind"].toString() == kind && line["name"].toString() == name)
            ++count;
    return count;
}
