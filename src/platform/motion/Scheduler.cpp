#include "platform/motion/Scheduler.h"

#include <QCoreApplication>
#include <QTimer>

#include <limits>

namespace platform
{

namespace
{
constexpr qint64 NEVER = std::numeric_limits<qint64>::max();
}

Scheduler& Scheduler::Instance()
{
    static Scheduler s_instance;
    return s_instance;
}

Scheduler::Scheduler() : m_clock(std::make_shared<SystemClock>()) {}

void Scheduler::UseClock(std::shared_ptr<Clock> clock)
{
    // What was pending stays pending for as long as it had left, measured on the new clock.
    const qint64 before = NowMs();
    m_clock = std::move(clock);
    const qint64 after = NowMs();
    for (auto& [id, entry] : m_entries)
        entry.due = after + std::max<qint64>(0, entry.due - before);
    Rearm();
}

void Scheduler::UseSystemClock()
{
    UseClock(std::make_shared<SystemClock>());
}

bool Scheduler::IsManual() const
{
    return dynamic_cast<const ManualClock*>(m_clock.get()) != nullptr;
}

quint64 Scheduler::Add(qint64 delayMs, qint64 periodMs, std::function<void()> fn)
{
    const quint64 id = ++m_nextId;
    m_entries.emplace(id, Entry{NowMs() + std::max<qint64>(0, delayMs), periodMs, id, std::move(fn)});
    Rearm();
    return id;
}

void Scheduler::Cancel(quint64 id)
{
    if (m_entries.erase(id) > 0)
        Rearm();
}

void Scheduler::CancelAll()
{
    m_entries.clear();
    Rearm();
}

qint64 Scheduler::NextDueMs() const
{
    qint64 next = NEVER;
    for (const auto& [id, e] : m_entries)
        next = std::min(next, e.due);
    return next;
}

bool Scheduler::RunNextDueBy(qint64 limitMs)
{
    // The earliest entry wins; entries due at the same moment run in the order they were added.
    auto best = m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
    {
        if (it->second.due > limitMs)
            continue;
        if (best == m_entries.end() || it->second.due < best->second.due ||
            (it->second.due == best->second.due && it->second.order < best->second.order))
            best = it;
    }
    if (best == m_entries.end())
        return false;

    auto fn = best->second.fn;
    if (best->second.period > 0)
    {
        // It keeps its place among entries due at the same moment: the order is the order in which they were set.
        best->second.due += best->second.period;
        // A real clock that fell far behind catches up in one call, not one call for every missed period.
        if (best->second.due <= NowMs() && !IsManual())
            best->second.due = NowMs() + best->second.period;
    }
    else
    {
        m_entries.erase(best);
    }
    fn();
    return true;
}

void Scheduler::RunDue()
{
    const qint64 now = NowMs();
    // Bounded, so that an entry re-adding itself with no delay cannot hold the thread.
    for (int guard = 0; guard < 10000 && RunNextDueBy(now); ++guard)
    {
    }
    Rearm();
}

void Scheduler::AdvanceManualClock(ManualClock& clock, qint64 ms)
{
    const qint64 target = clock.NowMs() + std::max<qint64>(0, ms);
    for (;;)
    {
        const qint64 next = NextDueMs();
        if (next > target)
            break;
        clock.SetNow(std::max(clock.NowMs(), next));
        RunNextDueBy(clock.NowMs());
    }
    clock.SetNow(target);
}

void Scheduler::Rearm()
{
    if (IsManual() || !QCoreApplication::instance())
    {
        if (m_wake)
            m_wake->stop();
        return;
    }
    if (!m_wake)
    {
        m_wake = new QTimer(QCoreApplication::instance());
        m_wake->setSingleShot(true);
        m_wake->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_wake, &QTimer::timeout, [this] { RunDue(); });
    }
    const qint64 next = NextDueMs();
    if (next == NEVER)
    {
        m_wake->stop();
        return;
    }
    const qint64 wait = std::max<qint64>(0, next - NowMs());
    if (m_wake->isActive() && m_wake->remainingTime() <= wait)
        return;
    m_wake->start(static_cast<int>(std::min<qint64>(wait, std::numeric_limits<int>::max())));
}

void ManualClock::Advance(qint64 ms)
{
    Scheduler::Instance().AdvanceManualClock(*this, ms);
}

void Timer::Once(qint64 ms, std::function<void()> fn)
{
    Stop();
    m_id = Scheduler::Instance().Add(ms, 0, std::move(fn));
}

void Timer::Every(qint64 ms, std::function<void()> fn)
{
    Stop();
    m_id = Scheduler::Instance().Add(ms, std::max<qint64>(1, ms), std::move(fn));
}

void Timer::Stop()
{
    if (m_id != 0)
        Scheduler::Instance().Cancel(m_id);
    m_id = 0;
}

bool Timer::IsActive() const
{
    return m_id != 0 && Scheduler::Instance().IsScheduled(m_id);
}

} // namespace platform
