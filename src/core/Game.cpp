/*
 * Runs fixed steps only while somebody holds them. The number of living holds is shared by the
 * whole process, and a signal goes out when it leaves or reaches zero. On that signal, and when
 * the app goes to or returns from the background, FollowDemand sets the timer right; OnTick then
 * turns the time passed into steps.
 */
#include "core/Game.h"

#include "platform/device/Application.h"

using namespace platform;

namespace
{
int s_stepHolds = 0;

Signal<>& StepDemandChanged()
{
    static Signal<> s_changed;
    return s_changed;
}

struct StepHoldToken
{
    StepHoldToken()
    {
        // Only the first hold and the last release emit; those between change nothing for the
        // timer.
        if (++s_stepHolds == 1)
            StepDemandChanged().Emit();
    }
    ~StepHoldToken()
    {
        if (--s_stepHolds == 0)
            StepDemandChanged().Emit();
    }
    // A copy would lower the count twice for one raise. Holders share one token through the shared
    // pointer instead.
    StepHoldToken(const StepHoldToken&) = delete;
    StepHoldToken& operator=(const StepHoldToken&) = delete;
};
} // namespace

Game::StepHold Game::HoldSteps()
{
    return std::make_shared<const StepHoldToken>();
}

Game::Game()
{
    StepDemandChanged().Connect(*this, [this] { FollowDemand(); });
    Application::Instance().m_onDeactivate.Connect(*this, [this] { OnDeactivate(); });
    Application::Instance().m_onActivate.Connect(*this, [this] { OnActivate(); });
    // Holds taken before this object existed have already sent their signal, so the demand is read
    // once here.
    FollowDemand();
}

void Game::FollowDemand()
{
    if (s_stepHolds == 0)
    {
        myTimer.Stop();
        m_bStepsHeld = false;
        return;
    }
    if (!m_bStepsHeld)
    {
        // Steps count from the moment they are wanted: the time nobody wanted them is not made up.
        m_bStepsHeld = true;
        mTime = static_cast<double>(Scheduler::Instance().NowMs());
        mAccumulator = 0;
    }
    // In the background a tick would run no step, so none is scheduled; the first tick after coming back counts
    // the time away.
    if (m_bIsAppMinimized)
        myTimer.Stop();
    else if (!myTimer.IsActive())
        myTimer.Every(STEP_MS, [this] { OnTick(); });
}

Game::~Game() = default;

void Game::OnTick()
{
    if (m_bIsAppMinimized)
        return;
    const double now = static_cast<double>(Scheduler::Instance().NowMs());
    mAccumulator += now - mTime;
    mTime = now;
    // The cap is 33 * 11 - 1 = 362 ms: ten steps use 330 and 32 are left, one short of an
    // eleventh.
    mAccumulator = std::min(mAccumulator, static_cast<double>(STEP_MS * (MAX_CATCH_UP_STEPS + 1) - 1));
    // A step may destroy this object or release the last hold. The weak pointer detects the first
    // before a member is touched again, and the timer test in the loop ends it on the second.
    const std::weak_ptr<DisplayObject> self = weak_from_this();
    while (mAccumulator >= STEP_MS && myTimer.IsActive())
    {
        OnGameUpdate(STEP_MS);
        if (self.expired())
            return;
        mAccumulator -= STEP_MS;
    }
}

void Game::OnDeactivate()
{
    m_bIsAppMinimized = true;
    FollowDemand();
    AppMinimizedHandler();
}

void Game::OnActivate()
{
    m_bIsAppMinimized = false;
    FollowDemand();
    AppMaximizedHandler();
}

void Game::OnGameUpdate(int) {}

void Game::AppMinimizedHandler() {}

void Game::AppMaximizedHandler() {}
