// Timers on the one clock: order, counts, and owners that go while their timers are pending or running.

#include "PlatformTest.h"

#include <QStringList>

using namespace platform;

class SchedulerTest : public PlatformTest
{
};

TEST_F(SchedulerTest, EveryRepeatsOnItsPeriod)
{
    constexpr qint64 PERIOD_MS = 33;
    Timer timer;
    int beats = 0;
    timer.Every(PERIOD_MS, [&] { ++beats; });
    Advance(1000);
    // 1000 / 33 is 30.3, so the thirtieth beat falls at 990 ms and the next would come at 1023.
    // One Advance runs all the beats that fall due within it.
    EXPECT_EQ(beats, 30);
    timer.Stop();
    Advance(1000);
    EXPECT_EQ(beats, 30);
}

TEST_F(SchedulerTest, RunsEntriesByDueTimeAndEqualOnesInTheOrderTheyWereSet)
{
    QStringList order;
    Timer a, b, c, d, repeat;
    const qint64 start = Now();
    repeat.Every(25, [&] { order << QStringLiteral("every@%1").arg(Now() - start); });
    a.Once(50, [&] { order << "a"; });
    b.Once(20, [&] { order << "b"; });
    c.Once(50, [&] { order << "c"; });
    d.Once(0, [&] { order << "d"; });
    Advance(60);
    // Three entries are due at 50. The repeat was set before a and c and keeps that place on its
    // second beat, so it runs ahead of them; its beat at 75 lies beyond the 60 ms.
    EXPECT_EQ(order, (QStringList{"d", "b", "every@25", "every@50", "a", "c"}));
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(repeat.IsActive());
}

TEST_F(SchedulerTest, CallbacksSeeTheTimeTheyWereDueAt)
{
    Timer timer;
    qint64 seen = -1;
    timer.Once(70, [&] { seen = Now(); });
    Advance(500);
    // Now() - 500 is the time before the jump, so the callback must have seen 70 ms after that and
    // not the end of the jump.
    EXPECT_EQ(seen, 70 + (Now() - 500));
}

TEST_F(SchedulerTest, ATimerWhoseOwnerIsGoneNeverFires)
{
    struct Screen
    {
        Timer timer;
    };
    int fired = 0;
    auto screen = std::make_unique<Screen>();
    screen->timer.Once(100, [&] { ++fired; });
    Advance(50);
    screen.reset();
    Advance(1000);
    EXPECT_EQ(fired, 0);
}

TEST_F(SchedulerTest, ACallbackMayDestroyItsOwnTimerOrAnotherDueAtTheSameMoment)
{
    auto first = std::make_unique<Timer>();
    auto second = std::make_unique<Timer>();
    int fired = 0;
    // This timer was set first, so it runs first at 10 ms. It destroys itself while its callback
    // is running, and the second timer before its turn, so the count stays at 1.
    first->Every(10,
                 [&]
                 {
                     ++fired;
                     first.reset();
                     second.reset();
                 });
    second->Once(10, [&] { ++fired; });
    Advance(100);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, ATimerCanBeSetAgainFromItsOwnCallback)
{
    Timer timer;
    int fired = 0;
    // A named function rather than a plain lambda, since the callback has to pass itself to Once
    // again.
    std::function<void()> again = [&]
    {
        if (++fired < 3)
            timer.Once(10, again);
    };
    timer.Once(10, again);
    // The runs fall due at 10, 20 and 30 ms: the first 25 ms cover two of them, the next 25 the
    // third.
    Advance(25);
    EXPECT_EQ(fired, 2);
    Advance(25);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(timer.IsActive());
}
