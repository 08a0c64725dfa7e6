// The steady beat: on time over long runs, and only while somebody listens.

#include "PlatformTest.h"

#include "platform/motion/Ticker.h"

using namespace platform;

// Counts the beats of a 30 per second ticker on a clock that moves only through Advance. Each
// subscription hangs on a token, and it ends through Unsubscribe or when the token is destroyed.
class TickerTest : public PlatformTest
{
protected:
    static constexpr double FRAMES_PER_SECOND = 30;
};

TEST_F(TickerTest, BeatsAtItsRateWithoutDrift)
{
    Ticker ticker(FRAMES_PER_SECOND);
    auto token = std::make_shared<char>(0);
    int beats = 0;
    ticker.Subscribe(token, [&] { ++beats; });
    Advance(1000);
    EXPECT_EQ(beats, 30);
    Advance(9000);
    // A beat rounded to 33 ms would still give 30 in the first second, but 303 after ten.
    EXPECT_EQ(beats, 300);
}

TEST_F(TickerTest, RunsOnlyWhileSomebodyListens)
{
    Ticker ticker(FRAMES_PER_SECOND);
    EXPECT_FALSE(ticker.IsRunning());
    auto first = std::make_shared<char>(0);
    auto second = std::make_shared<char>(0);
    int beats = 0;
    ticker.Subscribe(first, [&] { ++beats; });
    const int id = ticker.Subscribe(second, [&] { ++beats; });
    EXPECT_TRUE(ticker.IsRunning());

    ticker.Unsubscribe(id);
    Advance(100);
    EXPECT_EQ(beats, 3);
    // Destroying the token is enough to end the subscription; the ticker is then expected to stop
    // by itself.
    first.reset();
    Advance(100);
    EXPECT_EQ(beats, 3);
    EXPECT_FALSE(ticker.IsRunning());
}

TEST_F(TickerTest, ASubscriberMayLeaveOrJoinDuringABeat)
{
    Ticker ticker(FRAMES_PER_SECOND);
    auto token = std::make_shared<char>(0);
    int leaver = 0, joiner = 0;
    // Declared ahead of the subscription because the callback reads it by reference, after
    // Subscribe has returned the id.
    int leaverId = 0;
    leaverId = ticker.Subscribe(token,
                                [&]
                                {
                                    ++leaver;
                                    ticker.Unsubscribe(leaverId);
                                    ticker.Subscribe(token, [&] { ++joiner; });
                                });
    Advance(1000);
    EXPECT_EQ(leaver, 1);
    // A subscriber added during the first beat is first called on the second, which leaves 29 of
    // 30.
    EXPECT_EQ(joiner, 29);
}

TEST_F(TickerTest, KeepsItsRateWhileOthersComeAndGoOnEveryBeat)
{
    constexpr qint64 LONG_RUN_MS = 10000;
    Ticker ticker(FRAMES_PER_SECOND);
    auto token = std::make_shared<char>(0);
    int beats = 0;
    // Something new starts on every beat (a clip that sets off another) and lasts one beat.
    std::shared_ptr<char> passing;
    ticker.Subscribe(token,
                     [&]
                     {
                         ++beats;
                         // Replacing the token ends the subscription made one beat earlier.
                         passing = std::make_shared<char>(0);
                         ticker.Subscribe(passing, [] {});
                     });
    Advance(LONG_RUN_MS);
    EXPECT_EQ(beats, 300);
}
