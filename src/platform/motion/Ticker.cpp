/*
 * Runs a list of callbacks from a one-shot timer that is armed again after each beat while there
 * are listeners and no pause. Subscribing to an idle ticker arms it, Beat calls the listeners, and
 * ScheduleNext places the next beat. Listeners may subscribe, unsubscribe or pause during a beat,
 * so Beat walks a copy of the list and settles the timer last.
 */
#include "platform/motion/Ticker.h"

#include <cmath>

namespace platform
{

Ticker::Ticker(double framesPerSecond) : m_fps(framesPerSecond) {}

Ticker& Ticker::Frames()
{
    static Ticker s_frames(30);
    return s_frames;
}

Ticker& Ticker::Motion()
{
    static Ticker s_motion(60);
    return s_motion;
}

int Ticker::Subscribe(std::weak_ptr<const void> token, std::function<void()> fn)
{
    m_entries.push_back({++m_nextId, std::move(token), std::move(fn)});
    if (!m_beating && !m_timer.IsActive())
        Start();
    return m_nextId;
}

void Ticker::Start()
{
    // An entry subscribed during a pause just waits in the list; SetPaused(false) comes back here
    // for it.
    if (m_paused)
        return;
    m_startMs = Scheduler::Instance().NowMs();
    m_beats = 0;
    ScheduleNext();
}

void Ticker::PauseAll(bool paused)
{
    Frames().SetPaused(paused);
    Motion().SetPaused(paused);
}

void Ticker::SetPaused(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    if (paused)
        m_timer.Stop();
    else if (!m_entries.empty() && !m_beating)
        Start();
}

void Ticker::Unsubscribe(int id)
{
    std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
    if (m_entries.empty())
        m_timer.Stop();
}

// At 30 a second the beats fall 33, 67 and 100 ms after the start: each is rounded on its own, so
// the error does not add up.
void Ticker::ScheduleNext()
{
    // Beats fall on whole multiples of the frame time from the start, so 30 a second stays 30 a second.
    qint64 due = m_startMs + static_cast<qint64>(std::llround((m_beats + 1) * FrameMs()));
    const qint64 now = Scheduler::Instance().NowMs();
    if (due < now)
    {
        // Fallen behind (a busy or sleeping machine): start counting again from now rather than rushing.
        m_startMs = now;
        m_beats = 0;
        due = now + static_cast<qint64>(std::llround(FrameMs()));
    }
    m_timer.Once(std::max<qint64>(0, due - now), [this] { Beat(); });
}

void Ticker::Beat()
{
    ++m_beats;
    m_beating = true;
    const auto entries = m_entries;
    for (const auto& e : entries)
    {
        if (e.token.expired())
        {
            Unsubscribe(e.id);
            continue;
        }
        // An earlier callback of this beat may have unsubscribed this one, which the copy does not
        // show.
        const bool still = std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& x) { return x.id == e.id; });
        if (still)
            e.fn();
    }
    m_beating = false;
    std::erase_if(m_entries, [](const Entry& e) { return e.token.expired(); });
    if (!m_entries.empty() && !m_paused)
        ScheduleNext();
    else
        m_timer.Stop();
}

} // namespace platform
