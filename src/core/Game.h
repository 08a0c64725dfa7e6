#pragma once
// The base of the document object: the app's only fixed-step clock. A 33 ms timer adds the time that passed to an
// accumulator and runs one step of 33 for every whole 33 ms in it, except while the app is in the background. The
// timer runs only while something holds the step (HoldSteps): a screen that counts steps holds them while it
// counts, so a still screen never wakes for a step that nobody uses.

#include "platform/display/DisplayContainer.h"
#include "platform/motion/Scheduler.h"

class Game : public platform::DisplayContainer
{
public:
    static constexpr int STEP_MS = 33;
    // After a long stay in the background the loop catches up at most this many steps and drops the rest, so the
    // app never stalls running hours of missed steps at once.
    static constexpr int MAX_CATCH_UP_STEPS = 10;

    // While one of these lives the loop runs; the loop stops when the last one goes.
    using StepHold = std::shared_ptr<const void>;
    [[nodiscard]] static StepHold HoldSteps();

    Game();
    ~Game() override;

    double Accumulator() const { return mAccumulator; }
    bool IsAppMinimized() const { return m_bIsAppMinimized; }
    bool IsLooping() const { return myTimer.IsActive(); }

protected:
    virtual void OnGameUpdate(int step);
    virtual void AppMinimizedHandler();
    virtual void AppMaximizedHandler();

private:
    void OnTick();
    // Starts or stops the timer to match whether anything holds the step.
    void FollowDemand();
    void OnDeactivate();
    void OnActivate();

    platform::Timer myTimer;
    double mAccumulator = 0;
    double mTime = 0;
    bool m_bIsAppMinimized = false;
    bool m_bStepsHeld = false;
};
