// Property tweens, throws and the velocity tracker, on the manual clock.

#include "PlatformTest.h"

#include "platform/display/Shape.h"
#include "platform/motion/Ticker.h"
#include "platform/motion/Tweens.h"

#include <cmath>
#include <limits>
#include <set>

using namespace platform;

namespace
{
// Runs tweens, throws and a velocity tracker against a red square and checks where it is at exact
// moments. A test starts a motion, moves the manual clock with Advance, then reads the property
// back; nothing moves between those calls. The motions share the Tweens instance and the motion
// ticker, so each test needs that ticker idle at its start. Throws are also compared with the plan
// worked out for them beforehand.
constexpr double SECOND = 1.0;
constexpr qint64 SECOND_MS = 1000;
constexpr double PRECISION = 1e-9;
} // namespace

class TweensTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Tweens started now line up with the beat of the motion ticker, which starts with them.
        ASSERT_FALSE(Ticker::Motion().IsRunning());
        m_node = Shape::Rect(0, 0, 10, 10, Qt::red);
    }
    // Drops the fixture's hold on the node before the base fixture is torn down.
    void TearDown() override
    {
        m_node.reset();
        PlatformTest::TearDown();
    }
    Tweens& TweensOf() { return Tweens::Instance(); }

    Shape::Ptr m_node;
};

TEST_F(TweensTest, ReachesItsEndValueExactlyAtItsDuration)
{
    // Start and end chosen so that start + (end - start) is not end in floating point.
    constexpr double FROM = 0.7, TO = 0.1;
    // Guards the premise: if these numbers ever added up exactly, the check for the exact end
    // value would prove nothing.
    ASSERT_NE(FROM + (TO - FROM) * 1.0, TO);
    m_node->SetAlpha(FROM);
    bool done = false;
    TweensOf().To(m_node, SECOND, {{Prop::Alpha, TO}, {Prop::X, 300}}, Ease::CubicInOut, [&] { done = true; });
    // One millisecond short of the duration the tween must still be running, and the next one must
    // finish it.
    Advance(SECOND_MS - 1);
    EXPECT_FALSE(done);
    EXPECT_LT(m_node->X(), 300);
    Advance(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(m_node->Alpha(), TO);
    EXPECT_EQ(m_node->X(), 300);
    EXPECT_FALSE(TweensOf().IsTweening(m_node.get()));
}

TEST_F(TweensTest, AStepTweenMovesInWholeStepsAwayFromItsEndAndLandsOnIt)
{
    // A pixel of a screen that shows the stage at 0.648, and a page's width of it away.
    constexpr double STEP = 1 / 0.648, TO = -414.72;
    constexpr qint64 FRAME_MS = 16, DURATION_MS = 700;
    m_node->SetX(0.3);
    TweensOf().To(m_node, 0.7, {{Prop::X, TO, STEP}}, Ease::QuartOut);
    std::set<double> places;
    int frames = 0;
    // Runs 43 frames, up to 688 ms; the single frame after the loop reaches 704 ms and so passes
    // the end at 700.
    for (qint64 ms = FRAME_MS; ms < DURATION_MS; ms += FRAME_MS, ++frames)
    {
        Advance(FRAME_MS);
        places.insert(m_node->X());
        // Before the first beat it is where it was.
        if (m_node->X() == 0.3)
            continue;
        // The start at 0.3 is about 268.9 steps from the end, so it is off the grid and is skipped
        // above.
        const double steps = (m_node->X() - TO) / STEP;
        EXPECT_NEAR(steps, std::round(steps), PRECISION) << ms;
    }
    Advance(FRAME_MS);
    EXPECT_EQ(m_node->X(), TO);
    // The slow end of the ease has frames that would move it by less than a step: it stays where it is for them.
    EXPECT_LT(static_cast<int>(places.size()), frames - 4);
}

namespace
{
struct EaseCase : NamedCase
{
    Ease ease;
    double t;
    double expected;
};
} // namespace

class EaseTest : public TweensTest, public testing::WithParamInterface<EaseCase>
{
};

// Checks the curve twice, as a bare function and through a running tween. For QuartOut at 0.5 the
// curve gives 1 - 0.0625 = 0.9375, so after 500 ms the node must be at 93.75.
TEST_P(EaseTest, FollowsTheNamedCurve)
{
    const EaseCase& c = GetParam();
    EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, PRECISION);
    TweensOf().To(m_node, SECOND, {{Prop::X, 100}}, c.ease);
    // Rounded rather than cut off, since a product such as 0.3 * 1000 may fall just under the
    // whole number and lose a millisecond.
    Advance(static_cast<qint64>(std::llround(c.t * SECOND_MS)));
    EXPECT_NEAR(m_node->X(), 100 * c.expected, PRECISION);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EaseTest,
    testing::Values(EaseCase{"QuintInOutFirstQuarter", Ease::QuintInOut, 0.25, 16 * std::pow(0.25, 5)},
                    EaseCase{"QuintInOutThirdQuarter", Ease::QuintInOut, 0.75, 1 - std::pow(-2 * 0.75 + 2, 5) / 2},
                    EaseCase{"QuartOutMiddle", Ease::QuartOut, 0.5, 1 - std::pow(1 - 0.5, 4)},
                    EaseCase{"QuadInMiddle", Ease::QuadIn, 0.5, 0.25}, EaseCase{"LinearThird", Ease::Linear, 0.3, 0.3}),
    [](const testing::TestParamInfo<EaseCase>& info) { return info.param.name; });

TEST_F(TweensTest, ACompletionMayDestroyTheTargetAndStartAnotherTween)
{
    auto other = Shape::Rect(0, 0, 10, 10, Qt::blue);
    // A weak pointer, so that watching the target does not keep it alive.
    std::weak_ptr<DisplayObject> target = m_node;
    TweensOf().To(m_node, 0.5, {{Prop::Y, 50}}, Ease::Linear,
                  [&]
                  {
                      // Runs while the finished tween is still being handled, so both losing the
                      // target and adding a tween must be possible at that point.
                      m_node.reset();
                      TweensOf().To(other, 0.5, {{Prop::Y, 80}}, Ease::Linear);
                  });
    Advance(SECOND_MS);
    EXPECT_TRUE(target.expired());
    // The second tween starts at 500 ms and has exactly the remaining 500 ms to arrive.
    EXPECT_EQ(other->Y(), 80);
}

TEST_F(TweensTest, KillTweensOfStopsThemWhereTheyAre)
{
    bool done = false;
    TweensOf().To(m_node, SECOND, {{Prop::X, 100}}, Ease::Linear, [&] { done = true; });
    Advance(SECOND_MS / 2);
    const double halfway = m_node->X();
    TweensOf().KillTweensOf(m_node.get());
    Advance(SECOND_MS);
    EXPECT_EQ(m_node->X(), halfway);
    EXPECT_FALSE(done);
}

TEST_F(TweensTest, ATweenOfADestroyedTargetIsDroppedSilently)
{
    bool done = false;
    TweensOf().To(m_node, SECOND, {{Prop::X, 100}}, Ease::Linear, [&] { done = true; });
    // Kept only to ask about the tween later; the test never reads through it once the node is
    // gone.
    const DisplayObject* address = m_node.get();
    Advance(SECOND_MS / 4);
    // The node dies here only if the running tween does not own it.
    m_node.reset();
    Advance(SECOND_MS);
    EXPECT_FALSE(done);
    EXPECT_FALSE(TweensOf().IsTweening(address));
    EXPECT_EQ(TweensOf().ActiveCount(), 0);
    // With no tween left the ticker must stop, which is also what SetUp demands of the next test.
    EXPECT_FALSE(Ticker::Motion().IsRunning());
}

namespace
{
constexpr double LOW = -500, HIGH = 0;
constexpr double INF = std::numeric_limits<double>::infinity();

struct ThrowCase : NamedCase
{
    double start;
    double velocity;
    // NaN: anywhere inside the limits.
    double expectedEnd;
};
} // namespace

class ThrowTest : public TweensTest, public testing::WithParamInterface<ThrowCase>
{
};

// Whatever the velocity, the content comes to rest inside its limits within the allowed time; released beyond a
// limit, it returns to that limit.
TEST_P(ThrowTest, ComesToRestInsideTheLimits)
{
    const ThrowCase& c = GetParam();
    ThrowSpec how;
    how.velocity = c.velocity;
    how.minimum = LOW;
    how.maximum = HIGH;
    how.minDuration = 0.5;
    how.maxDuration = 2;
    m_node->SetY(c.start);
    // Planned from the same start, limits and ease as the throw below, so the node must come to
    // rest on exactly this end.
    const auto [end, seconds] = Tweens::PlanThrow(c.start, how, Ease::QuartOut);
    EXPECT_GE(seconds, how.minDuration);
    EXPECT_LE(seconds, how.maxDuration);

    bool done = false;
    TweensOf().Throw(m_node, Prop::Y, how, Ease::QuartOut, [&] { done = true; });
    // Stops at 499 ms, just before the shortest time allowed; the next advance brings the total to
    // 2000 ms, the longest. Even a throw with no velocity has to last the minimum.
    Advance(static_cast<qint64>(how.minDuration * SECOND_MS) - 1);
    EXPECT_FALSE(done) << "rests before the minimum duration";
    Advance(static_cast<qint64>((how.maxDuration - how.minDuration) * SECOND_MS) + 1);
    EXPECT_TRUE(done) << "moves past the maximum duration";
    EXPECT_EQ(m_node->Y(), end);
    EXPECT_GE(m_node->Y(), LOW);
    EXPECT_LE(m_node->Y(), HIGH);
    // NaN equals nothing, itself included, so it has to be tested for and not compared.
    if (!std::isnan(c.expectedEnd))
    {
        EXPECT_EQ(m_node->Y(), c.expectedEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ThrowTest,
                         testing::Values(ThrowCase{"StillStaysPut", -200, 0, -200},
                                         ThrowCase{"GentleStaysInside", -200, 100, NAN},
                                         ThrowCase{"HardStopsAtTheTop", -200, 5000, HIGH},
                                         ThrowCase{"HardStopsAtTheBottom", -200, -5000, LOW},
                                         ThrowCase{"InfiniteStopsAtALimit", -200, INF, HIGH},
                                         ThrowCase{"NotANumberStaysPut", -200, NAN, -200},
                                         ThrowCase{"BeyondTheTopReturnsThere", 80, 0, HIGH},
                                         ThrowCase{"BeyondTheTopThrownBackStillEndsThere", 80, -5000, HIGH},
                                         ThrowCase{"BeyondTheBottomThrownOnEndsThere", -600, -300, LOW}),
                         [](const testing::TestParamInfo<ThrowCase>& info) { return info.param.name; });

TEST_F(TweensTest, AThrowStopsWhereItIsOnTheNextPress)
{
    ThrowSpec how;
    how.velocity = 2000;
    how.minimum = 0;
    how.maximum = 10000;
    TweensOf().Throw(m_node, Prop::X, how, Ease::QuartOut);
    Advance(SECOND_MS / 5);
    // Stands in for the press: killing the tween must leave the node where the last beat put it.
    TweensOf().KillTweensOf(m_node.get());
    const double x = m_node->X();
    // Makes sure the throw had begun to move, or staying put afterwards would mean nothing.
    EXPECT_GT(x, 0);
    Advance(SECOND_MS * 5);
    EXPECT_EQ(m_node->X(), x);
}

TEST_F(TweensTest, VelocityIsZeroWhenNoTimeHasPassed)
{
    VelocityTracker tracker(m_node, Prop::Y);
    m_node->SetY(400);
    // A jump of 400 in no time has no finite speed, so the answer must be zero and not infinity or
    // NaN.
    EXPECT_EQ(tracker.Velocity(), 0);
}

TEST_F(TweensTest, VelocityOfASteadyMotion)
{
    constexpr double PIXELS_PER_SECOND = -750;
    const qint64 start = Now();
    // Moves the node at every beat, before the tracker samples it.
    const auto mover = std::make_shared<char>(0);
    // Has to subscribe before the tracker is made, so that it runs first on each beat. The product
    // is formed in floating point before the division, so no fraction is lost: after 500 ms the
    // node is at -375.
    Ticker::Motion().Subscribe(mover, [&] { m_node->SetY(PIXELS_PER_SECOND * (Now() - start) / SECOND_MS); });
    VelocityTracker tracker(m_node, Prop::Y);
    Advance(SECOND_MS / 2);
    EXPECT_NEAR(tracker.Velocity(), PIXELS_PER_SECOND, 1e-6);
}
