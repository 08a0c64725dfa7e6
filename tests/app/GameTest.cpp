#include "AppFixture.h"

#include "core/Game.h"

namespace
{
// Counts the steps that the loop hands on.
class CountingGame : public Game
{
public:
    int m_steps = 0;
    int m_minimized = 0;
    int m_maximized = 0;

protected:
    void OnGameUpdate(int step) override
    {
        EXPECT_EQ(step, STEP_MS);
        ++m_steps;
    }
    void AppMinimizedHandler() override { ++m_minimized; }
    void AppMaximizedHandler() override { ++m_maximized; }
};

class GameTest : public AppFixture
{
protected:
    std::shared_ptr<CountingGame> m_game;
    Game::StepHold m_hold;
    void SetUp() override
    {
        AppFixture::SetUp();
        m_game = std::make_shared<CountingGame>();
        m_hold = Game::HoldSteps();
    }
};
} // namespace

TEST_F(GameTest, StepsFollowTheAccumulatedTime)
{
    // The first tick counts from construction, not from the start of the runtime.
    Advance(Game::STEP_MS);
    EXPECT_EQ(m_game->m_steps, 1);
    EXPECT_DOUBLE_EQ(m_game->Accumulator(), 0);

    Advance(Game::STEP_MS * 30);
    EXPECT_EQ(m_game->m_steps, 31);
}

TEST_F(GameTest, SeventyMillisecondsWithoutTicksRunTwoStepsAndKeepFour)
{
    Advance(Game::STEP_MS);
    const int before = m_game->m_steps;
    // 70 ms pass before the timer gets to fire again, as on a busy machine.
    m_clock->SetNow(m_clock->NowMs() + 70);
    Advance(0);
    EXPECT_EQ(m_game->m_steps - before, 2);
    EXPECT_DOUBLE_EQ(m_game->Accumulator(), 4);
}

TEST_F(GameTest, NoStepsInTheBackgroundAndABoundedCatchUpAfter)
{
    Advance(Game::STEP_MS);
    platform::Application::Instance().Deactivate();
    // Not even a tick wakes the app while it is away.
    EXPECT_FALSE(m_game->IsLooping());
    const int before = m_game->m_steps;
    Advance(60 * 60 * 1000);
    EXPECT_EQ(m_game->m_steps, before);
    EXPECT_EQ(m_game->m_minimized, 1);

    platform::Application::Instance().Activate();
    EXPECT_EQ(m_game->m_maximized, 1);
    Advance(Game::STEP_MS);
    // An hour away does not come back as 100,000 steps at once.
    EXPECT_LE(m_game->m_steps - before, Game::MAX_CATCH_UP_STEPS);
    EXPECT_GE(m_game->m_steps - before, 1);
}

TEST_F(GameTest, ARemainderBelowOneStepCarriesOver)
{
    Advance(Game::STEP_MS);
    const int before = m_game->m_steps;
    m_clock->SetNow(m_clock->NowMs() + 50);
    Advance(0);
    EXPECT_EQ(m_game->m_steps - before, 1);
    EXPECT_DOUBLE_EQ(m_game->Accumulator(), 17);
    // The next tick 16 ms later completes the carried 17 ms to a step.
    Advance(16);
    EXPECT_EQ(m_game->m_steps - before, 2);
    EXPECT_DOUBLE_EQ(m_game->Accumulator(), 0);
}

TEST_F(GameTest, TheLoopSleepsWhileNobodyHoldsTheStep)
{
    m_hold.reset();
    EXPECT_FALSE(m_game->IsLooping());
    Advance(Game::STEP_MS * 30);
    EXPECT_EQ(m_game->m_steps, 0);

    // Steps count from the hold: the second of sleep before it is not made up.
    auto first = Game::HoldSteps();
    auto second = Game::HoldSteps();
    EXPECT_TRUE(m_game->IsLooping());
    Advance(Game::STEP_MS * 2);
    EXPECT_EQ(m_game->m_steps, 2);

    first.reset();
    Advance(Game::STEP_MS);
    EXPECT_EQ(m_game->m_steps, 3);
    second.reset();
    EXPECT_FALSE(m_game->IsLooping());
    Advance(Game::STEP_MS * 30);
    EXPECT_EQ(m_game->m_steps, 3);
}
