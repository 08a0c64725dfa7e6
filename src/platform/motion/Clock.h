#pragma once
// The one clock that timers, tweens, frames and dates read. Tests install a ManualClock and move time by hand.

#include <QDateTime>
#include <QElapsedTimer>
#include <QtGlobal>

namespace platform
{

class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic scale; only differences mean anything.
    virtual qint64 NowMs() const = 0;
    // The wall-clock time, for dates.
    virtual QDateTime Now() const = 0;
};

class SystemClock : public Clock
{
public:
    SystemClock() { m_elapsed.start(); }
    qint64 NowMs() const override { return m_elapsed.elapsed(); }
    QDateTime Now() const override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer m_elapsed;
};

// Time moves only when told. Advance() runs every timer on its way at the moment it is due.
class ManualClock : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC))
        : m_start(std::move(start))
    {
    }
    qint64 NowMs() const override { return m_now; }
    QDateTime Now() const override { return m_start.addMSecs(m_now).toLocalTime(); }

    void Advance(qint64 ms);
    void SetNow(qint64 ms) { m_now = ms; }

private:
    qint64 m_now = 0;
    QDateTime m_start;
};

} // namespace platform
