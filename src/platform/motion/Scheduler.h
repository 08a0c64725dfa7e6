#pragma once
// The single queue of timed callbacks. In the app a Qt timer wakes it at the next due moment; under a ManualClock
// time moves only through ManualClock::Advance, so a seven-second take costs a test nothing.

#include "platform/motion/Clock.h"

#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace platform
{

class Scheduler
{
public:
    static Scheduler& Instance();

    const Clock& GetClock() const { return *m_clock; }
    qint64 NowMs() const { return m_clock->NowMs(); }
    QDateTime Now() const { return m_clock->Now(); }

    // Replaces the clock (tests). Pending entries keep the time they had left.
    void UseClock(std::shared_ptr<Clock> clock);
    void UseSystemClock();
    bool IsManual() const;

    quint64 Add(qint64 delayMs, qint64 periodMs, std::function<void()> fn);
    void Cancel(quint64 id);
    bool IsScheduled(quint64 id) const { return m_entries.contains(id); }
    void CancelAll();

    // Runs every entry due by now, earliest first; repeating entries are put back by their period.
    void RunDue();
    qint64 NextDueMs() const;

private:
    friend class ManualClock;
    Scheduler();
    void AdvanceManualClock(ManualClock& clock, qint64 ms);
    bool RunNextDueBy(qint64 limitMs);
    void Rearm();

    struct Entry
    {
        qint64 due;
        qint64 period;
        quint64 order;
        std::function<void()> fn;
    };
    std::map<quint64, Entry> m_entries;
    quint64 m_nextId = 0;
    std::shared_ptr<Clock> m_clock;
    QTimer* m_wake = nullptr;
};

// A timer that is a member of its owner and stops when the owner goes.
class Timer
{
public:
    Timer() = default;
    ~Timer() { Stop(); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void Once(qint64 ms, std::function<void()> fn);
    void Every(qint64 ms, std::function<void()> fn);
    void Stop();
    bool IsActive() const;

private:
    quint64 m_id = 0;
};

} // namespace platform
