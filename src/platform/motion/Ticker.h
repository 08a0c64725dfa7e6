#pragma once
// A steady beat at a fixed rate that runs only while somebody listens: 30 frames a second for clips and per-frame
// events, 60 for moving things. A still app has no ticker running, and neither has an app that nobody can see.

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
    // While the window is hidden or minimised nothing is shown, so no ticker beats; listeners stay and the beat
    // resumes, in a new phase, when it shows again.
    static void PauseAll(bool paused);
    bool IsPaused() const { return m_paused; }
    // Whether either ticker is inside a beat: what a beat changes is a frame of an animation.
    static bool InABeat() { return Frames().m_beating || Motion().m_beating; }
    double FrameMs() const { return 1000.0 / m_fps; }

private:
    void Beat();
    void ScheduleNext();
    void SetPaused(bool paused);
    void Start();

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
    bool m_paused = false;
    Timer m_timer;
};

} // namespace platform
