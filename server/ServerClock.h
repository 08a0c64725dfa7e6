// Dates as the protocol writes them: UTC, YYYY-MM-DD HH:MM:SS.
#pragma once

#include <QDateTime>
#include <QString>

class ServerClock
{
public:
    static inline const QString FORMAT = QStringLiteral("yyyy-MM-dd HH:mm:ss");

    static QDateTime Now() { return QDateTime::currentDateTimeUtc(); }
    // Converts first, so a local time is written as its UTC equivalent.
    static QString Text(const QDateTime& time) { return time.toUTC().toString(FORMAT); }
    static QString NowText() { return Text(Now()); }
    static QDateTime Parse(const QString& text)
    {
        QDateTime time = QDateTime::fromString(text, FORMAT);
        // Relabels the parsed digits as UTC without shifting them; toUTC() would move them by the
        // local offset.
        time.setTimeSpec(Qt::UTC);
        return time;
    }
};
