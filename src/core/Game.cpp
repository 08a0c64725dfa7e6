#include "core/Game.h"

#include "platform/device/Application.h"

using namespace platform;

Game::Game()
{
    // The first tick counts from now, not from the start of the runtime.
    mTime = static_cast<double>(Scheduler::Instance().NowMs());
    myTimer.Every(STEP_MS, [this] { OnTick(); });
    Application::Instance().m_onDeactivate.Connect(*this, [this] { OnDeactivate(); });
    Application::Instance().m_onActivate.Connect(*this, [this] { OnActivate(); });
}

Game::~Game() = default;

void Game::OnTick()
{
    if (m_bIsAppMinimized)
        return;
    const double now = static_cast<double>(Scheduler::Instance().NowMs());
    mAccumulator += now - mTime;
    mTime = now;
    mAccumulator = std::min(mAccumulator, static_cast<double>(STEP_MS * (MAX_CATCH_UP_STEPS + 1) - 1));
    const std::weak_ptr<DisplayObject> self = weak_from_this();
    while (mAccumulator >= STEP_MS)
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
    AppMinimizedHandler();
}

void Game::OnActivate()
{
    m_bIsAppMinimized = false;
    AppMaximizedHandler();
}

void Game::OnGameUpdate(int) {}

void Game::AppMinimizedHandler() {}

void Game::AppMaximizedHandler() {}
