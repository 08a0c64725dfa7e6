/*
 * Checks a sideways pager by dragging a finger over it and stepping the clock: which page a
 * release chooses, how the content slides there, and how the timed advance turns pages by itself.
 * Build puts a pager on the stage, and the tests then compare CurrentIndex, which changes as soon
 * as a page is chosen, with the content's X, which reaches that page only after the 700 ms slide.
 * Touches and the timer act on the same pager, so several tests interleave them to the
 * millisecond.
 */
#include "core/utilities/ThrowPropsHorizontalPageScroller.h"

#include "ScrollerFixture.h"

#include <cmath>

using namespace platform;

namespace
{
constexpr double PAGE_WIDTH = 400;
constexpr double PAGE_HEIGHT = 300;
constexpr double PAGER_Y = 200;
constexpr double FINGER_X = 300;
constexpr int PERIOD_MS = 5000;
constexpr qint64 SNAP_MS = 700;
using Pager = ThrowPropsHorizontalPageScroller;

class ThrowPropsHorizontalPageScrollerTest : public ScrollerFixture
{
protected:
    // A pager of coloured pages at its own origin, placed by its position as the home screen places it.
    void Build(int pages = 3, bool autoAdvance = false)
    {
        m_pager = Pager::Create(QRectF(0, 0, PAGE_WIDTH, PAGE_HEIGHT));
        m_stage->AddChild(m_pager);
        if (autoAdvance)
            m_pager->EnableAutoScrolling(PERIOD_MS);
        m_pager->SetPosition(0, PAGER_Y);
        std::vector<DisplayObject::Ptr> clips;
        // The hue has to stay below 360, so this colours up to four pages: 0, 90, 180 and 270.
        for (int i = 0; i < pages; ++i)
            clips.push_back(Row(PAGE_WIDTH, PAGE_HEIGHT, QColor::fromHsv(i * 90, 160, 230), false));
        m_pager->LoadScroller(clips);
        m_pager->EnableMovement();
    }
    // The point is in stage coordinates, half way down the pager: y is 200 + 150 = 350.
    static QPointF At(double x) { return {x, PAGER_Y + PAGE_HEIGHT / 2}; }
    // A finger that goes `dx` sideways in `ms` and lifts; the slide then runs to its end.
    void Swipe(double dx, qint64 ms)
    {
        // A drag of no duration gets a single step, as there is no time to spread more over.
        Drag(At(FINGER_X), At(FINGER_X + dx), ms, ms > 0 ? 5 : 1);
        Advance(SNAP_MS);
    }
    // At rest this is minus the page's index times 400, so page 2 rests at -800.
    double ContentX() const { return m_pager->Content()->X(); }

    Pager::Ptr m_pager;
};

TEST_F(ThrowPropsHorizontalPageScrollerTest, ASwipeTurnsAtMostOnePage)
{
    struct Case
    {
        const char* name;
        int pages;
        int from;
        double dx;
        qint64 ms;
        int to;
    };
    // Two ways to turn: a swipe that is both long and fast enough, or a drag past half the width,
    // 200 px. 60 px in 500 ms is a swipe, 40 px in 10 ms is too short to be one, and at 20 s a
    // drag has hardly any speed, so 210 px turns and 190 px does not.
    const Case cases[] = {
        {"a quick 60 px left turns to the next page", 3, 0, -60, 500, 1},
        {"a quick 60 px right turns back", 3, 1, 60, 500, 0},
        {"a right swipe on the first page snaps back", 3, 0, 120, 300, 0},
        {"a left swipe on the last page snaps back", 3, 2, -120, 300, 2},
        {"a long swipe still turns one page", 3, 0, -390, 300, 1},
        {"40 px, however fast, is no swipe", 3, 0, -40, 10, 0},
        {"a slow drag past half a page turns", 3, 0, -210, 20000, 1},
        {"a slow drag short of half a page stays", 3, 1, 190, 20000, 1},
        {"a release in the press's millisecond has no speed", 3, 0, -60, 0, 0},
        {"one page always snaps back", 1, 0, -120, 300, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Build(c.pages);
        // The starting page is reached with real swipes like the first case's, and checked before
        // the swipe under test.
        for (int i = 0; i < c.from; ++i)
            Swipe(-60, 500);
        ASSERT_EQ(m_pager->CurrentIndex(), c.from);
        Swipe(c.dx, c.ms);
        EXPECT_EQ(m_pager->CurrentIndex(), c.to);
        EXPECT_DOUBLE_EQ(ContentX(), -c.to * PAGE_WIDTH);
        // The stage is shared by the cases, so the old pager has to go before the next Build adds
        // one in the same place.
        m_pager->RemoveFromParent();
    }
}

TEST_F(ThrowPropsHorizontalPageScrollerTest, TheContentFollowsTheFingerOnlyBetweenTheFirstAndLastPages)
{
    Build();
    Press(At(FINGER_X));
    Move(At(FINGER_X - 150));
    EXPECT_DOUBLE_EQ(ContentX(), -150);
    EXPECT_DOUBLE_EQ(m_pager->Content()->Y(), 0);
    Move(At(FINGER_X + 100));
    // Moves count from the press and not from the last place: 100 px to the right would put the
    // content at 100, and it is held at 0. In the same way -1200 is held at -800, the last of
    // three pages.
    EXPECT_DOUBLE_EQ(ContentX(), 0);
    Move(At(FINGER_X - 1200));
    EXPECT_DOUBLE_EQ(ContentX(), -2 * PAGE_WIDTH);
    Release(At(FINGER_X - 1200));
}

TEST_F(ThrowPropsHorizontalPageScrollerTest, ThePagesKeepTheirOwnReleases)
{
    Build();
    Swipe(-200, 300);
    // The pager takes the drag for itself, yet the page under the finger still hears its release.
    EXPECT_TRUE(m_heard.contains(Events::RELEASE));
}

TEST_F(ThrowPropsHorizontalPageScrollerTest, ThePagerSlidesToItsPageIn700Ms)
{
    Build();
    Drag(At(FINGER_X), At(FINGER_X - 100), 200, 4);
    Advance(SNAP_MS / 2);
    EXPECT_LT(ContentX(), -100);
    EXPECT_GT(ContentX(), -PAGE_WIDTH);
    Advance(SNAP_MS / 2);
    EXPECT_DOUBLE_EQ(ContentX(), -PAGE_WIDTH);
}

TEST_F(ThrowPropsHorizontalPageScrollerTest, ASlideMovesThePagesInWholePixelsOfTheScreenAndPaintsNoFrameThatWouldNot)
{
    // A window that shows the stage at 0.648 of its size.
    constexpr double SHOWN_AT = 0.648;
    constexpr qint64 FRAME_MS = 16;
    m_stage->SetDeviceScale(SHOWN_AT);
    Build(3, true);
    // Drops what building the pager left to paint, so that only the slide's own frames are
    // counted.
    m_stage->DropDamage();
    Advance(PERIOD_MS);
    int frames = 0, painted = 0;
    // Steps of 16 ms from 0 to 688 make 44 frames, or 704 ms, just enough for the slide to end.
    for (qint64 ms = 0; ms < SNAP_MS; ms += FRAME_MS, ++frames)
    {
        Advance(FRAME_MS);
        // Once it has left the first page's rest, every place is a whole number of screen pixels from the second's.
        const double pixels = (ContentX() + PAGE_WIDTH) * SHOWN_AT;
        // The first page's rest is left out because it lies 400 * 0.648 = 259.2 screen pixels from
        // the second's, which is no whole number.
        if (ContentX() != 0)
        {
            EXPECT_NEAR(pixels, std::round(pixels), 1e-9) << ms;
        }
        painted += m_stage->NeedsPaint() ? 1 : 0;
        m_stage->DropDamage();
    }
    EXPECT_DOUBLE_EQ(ContentX(), -PAGE_WIDTH);
    // At least five of the 44 frames must paint nothing: those in which the slide has not yet
    // reached another whole pixel.
    EXPECT_LT(painted, frames - 4);
}

TEST_F(ThrowPropsHorizontalPageScrollerTest, APressDuringASlideStopsItAndAStillReleaseDecidesFromThere)
{
    Build();
    Drag(At(FINGER_X), At(FINGER_X - 100), 200, 4);
    ASSERT_EQ(m_pager->CurrentIndex(), 1);
    // Early in the slide the content is still less than half way to page 1.
    Advance(40);
    Press(At(FINGER_X));
    const double stopped = ContentX();
    Advance(500);
    EXPECT_DOUBLE_EQ(ContentX(), stopped);
    // Guards the premise: past -200 the nearer page would be page 1, and the release below would
    // rightly stay there.
    ASSERT_GT(stopped, -PAGE_WIDTH / 2);
    Release(At(FINGER_X));
    Advance(SNAP_MS);
    EXPECT_EQ(m_pager->CurrentIndex(), 0);
    EXPECT_DOUBLE_EQ(ContentX(), 0);
}

TEST_F(ThrowPropsHorizontalPageScrollerTest, TheTimedAdvanceTurnsAPageEveryPeriodAndWrapsToTheFirst)
{
    Build(3, true);
    Advance(PERIOD_MS - 1);
    EXPECT_EQ(m_pager->CurrentIndex(), 0);
    Advance(1);
    EXPECT_EQ(m_pager->CurrentIndex(), 1);
    Advance(PERIOD_MS);
    EXPECT_EQ(m_pager->CurrentIndex(), 2);
    Advance(PERIOD_MS);
    // The index wraps as the slide starts, while the content is still at the last page.
    EXPECT_EQ(m_pager->CurrentIndex(), 0);
    // The way back to the first page is one slide across all the pages.
    EXPECT_DOUBLE_EQ(ContentX(), -2 * PAGE_WIDTH);
    Advance(SNAP_MS);
    EXPECT_DOUBLE_EQ(ContentX(), 0);
    EXPECT_TRUE(m_pager->IsAutoAdvancePending());
}

TEST_F(ThrowPropsHorizontalPageScrollerTest, ATouchPausesTheAdvanceUntilAPeriodAfterTheRelease)
{
    Build(3, true);
    Advance(4000);
    Press(At(FINGER_X));
    EXPECT_FALSE(m_pager->IsAutoAdvancePending());
    Advance(1000);
    // The release comes exactly 5000 ms after Build, when the untouched timer would have fired;
    // the page stays, and a full new period runs from here.
    Release(At(FINGER_X));
    EXPECT_EQ(m_pager->CurrentIndex(), 0);
    Advance(PERIOD_MS - 1);
    EXPECT_EQ(m_pager->CurrentIndex(), 0);
    Advance(1);
    EXPECT_EQ(m_pager->CurrentIndex(), 1);
}

TEST_F(ThrowPropsHorizontalPageScrollerTest, EnablingTheAdvanceAgainKeepsThePendingTimer)
{
    Build(3, true);
    Advance(3000);
    m_pager->EnableAutoScrolling(1000);
    // The period belongs to the class and not to one pager, so it changes at once, although the
    // timer already running keeps its old end: 3000 + 1999 + 1 ms.
    EXPECT_EQ(Pager::AUTO_SCROLLING_VALUE, 1000);
    Advance(1999);
    EXPECT_EQ(m_pager->CurrentIndex(), 0);
    Advance(1);
    EXPECT_EQ(m_pager->CurrentIndex(), 1);
    // The new period applies from the restart on.
    Advance(1000);
    EXPECT_EQ(m_pager->CurrentIndex(), 2);
}

TEST_F(ThrowPropsHorizontalPageScrollerTest, APagerWithoutPagesKeepsItsTimer)
{
    Build(0, true);
    Advance(PERIOD_MS * 2);
    EXPECT_EQ(m_pager->CurrentIndex(), 0);
    // With nothing to turn to, the timer still starts again after it fires.
    EXPECT_TRUE(m_pager->IsAutoAdvancePending());
}

TEST_F(ThrowPropsHorizontalPageScrollerTest, ARemovedPagerStopsItsTimerAndItsSlide)
{
    Build(3, true);
    Drag(At(FINGER_X), At(FINGER_X - 100), 200, 4);
    // Holding the content keeps it alive after the pager has let go of it, so its place and
    // children can still be read.
    const auto content = m_pager->Content();
    Advance(100);
    m_pager->RemoveFromParent();
    EXPECT_FALSE(m_pager->IsAutoAdvancePending());
    const double stopped = content->X();
    // Long enough for the rest of the slide and two timed turns, had either survived the removal.
    Advance(PERIOD_MS * 2);
    EXPECT_DOUBLE_EQ(content->X(), stopped);
    EXPECT_EQ(content->NumChildren(), 0);
    EXPECT_EQ(m_pager->NumChildren(), 0);
}
} // namespace
