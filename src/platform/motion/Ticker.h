#pragma once
// A steady beat at a fixed rate that runs only while somebody listens: 30 frames a second for clips and per-frame
// events, 60 for moving things. A still app has no ticker running.

#include "platform/motion/Scheduler.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform
{

class Ticker
{
public:
    explicit Ticker(double framesPerSecond);
    static Ticker& Frames(); // 30 a second: clips and the per-frame event
    static Ticker& Motion(); // 60 a second: tweens

    // The callback runs on every beat while the token lives and until Unsubscribe.
    int Subscribe(std::weak_ptr<const void> token, std::function<void()> fn);
    void Unsubscribe(int id);
    bool IsRunning() const { return m_timer.IsActive(); }
    double FrameMs() const { return 1000.0 / m_fps; }

private:
    void Beat();
    void ScheduleNext();

    struct Entry
    {
        int id;
        std::weak_ptr<const void> token;
        std::function<void()> fn;
    };
    double m_fps;
    std::vector<Entry> m_entries;
    int m_nextId = 0;
    qint64 m_startMs = 0;
    qint64 m_beats = 0;
    // Inside a beat the timer is spent but the ticker is still running: a subscriber joining then keeps the phase.
    bool m_beating = false;
    Timer m_timer;
};

} // namespace platform
