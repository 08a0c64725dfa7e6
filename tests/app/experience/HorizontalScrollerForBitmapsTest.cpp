/*
 * Drives a strip of pages with arrows, selections and gestures on a simulated clock, and checks
 * the page it settles on, where its content stands and what it tells its owner. Build hangs a
 * fresh strip in a page-sized holder and listens to its two signals, so a test reads the told
 * indexes from m_events. The index changes as soon as a move is decided while the content still
 * slides, so a test of resting positions first lets SNAP_MS pass. A test that builds again first
 * takes the old holder off the stage.
 */
#include "recordamessage/core/utilities/HorizontalScrollerForBitmaps.h"

#include "app/ScrollerFixture.h"

#include "platform/motion/Ease.h"

using namespace platform;
using Strip = recordamessage::HorizontalScrollerForBitmaps;

namespace
{
constexpr double PAGE_WIDTH = 400;
constexpr double PAGE_HEIGHT = 300;
// Where the holder's origin lies on the stage: the top centre of the page area for backgrounds.
constexpr QPointF HOLDER_AT(320, 200);
constexpr qint64 SNAP_MS = 700;

class HorizontalScrollerForBitmapsTest : public ScrollerFixture
{
protected:
    // A holder drawn as the page area around its origin, as the picker's are, with the strip inside it.
    void Build(int pages = 3, int anchor = Strip::TOP_CENTER, bool movement = true)
    {
        m_events.clear();
        m_arrowChecks = 0;
        m_holder = DisplayContainer::Create();
        // The area lies around the holder's origin: y runs from 0 to 300 for a top anchor and from
        // -300 to 0 for a bottom one.
        const double top = anchor == Strip::BOTTOM_CENTER ? -PAGE_HEIGHT : 0;
        m_holder->AddChild(Shape::Rect(-PAGE_WIDTH / 2, top, PAGE_WIDTH, PAGE_HEIGHT, Qt::gray));
        m_holder->SetPosition(HOLDER_AT.x(), HOLDER_AT.y());
        m_stage->AddChild(m_holder);
        m_strip = std::make_shared<Strip>(m_holder, anchor);
        m_holder->AddChild(m_strip);
        m_clips.clear();
        for (int i = 0; i < pages; ++i)
            m_clips.push_back(Row(100, 100, QColor::fromHsv(i * 70 % 360, 160, 230)));
        m_strip->LoadScroller(m_clips);
        if (movement)
            m_strip->EnableMovement();
        m_strip->m_onCurrentIndexChanged.Connect(*m_strip, [this] { m_events << m_strip->GetCurrentIndex(); });
        m_strip->m_onCheckForArrows.Connect(*m_strip, [this] { ++m_arrowChecks; });
    }
    // The middle of the page area for a top anchor only. With a bottom anchor the area ends at y
    // 200 on the stage and this point, at y 350, lies below it.
    QPointF At(double dx) const { return HOLDER_AT + QPointF(dx, PAGE_HEIGHT / 2); }
    // A finger that goes `dx` sideways from the middle of the page in `ms` and lifts; the slide then ends.
    void Swipe(double dx, qint64 ms)
    {
        Drag(At(0), At(dx), ms, ms > 0 ? 5 : 1);
        Advance(SNAP_MS);
    }
    double ContentX() const { return m_strip->Content()->X(); }
    // The content's x with a page in view: its left edge meets the area's, so page 0 rests at
    // -200, page 1 at -600 and page 2 at -1000.
    static double Rest(int page) { return -PAGE_WIDTH / 2 - page * PAGE_WIDTH; }

    DisplayContainer::Ptr m_holder;
    Strip::Ptr m_strip;
    std::vector<DisplayObject::Ptr> m_clips;
    QList<int> m_events;
    int m_arrowChecks = 0;
};

// Distance and speed both count for a swipe: 60 units in 500 ms (120 a second) turn the page, 40
// units in 10 ms (4000 a second) do not. A slow drag is judged by position instead: 210 units pass
// the half page of 200, 190 do not.
TEST_F(HorizontalScrollerForBitmapsTest, AGestureTurnsAtMostOnePageAndAlwaysTellsTheIndex)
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
    const Case cases[] = {
        {"a tap snaps back", 3, 1, 0, 100, 1},
        {"a quick 60 units left turns to the next page", 3, 0, -60, 500, 1},
        {"a quick 60 units right turns back", 3, 1, 60, 500, 0},
        {"a right swipe on the first page snaps back", 3, 0, 120, 300, 0},
        {"a left swipe on the last page snaps back", 3, 2, -120, 300, 2},
        {"a drag across three pages moves one", 5, 1, -1300, 300, 2},
        {"40 units, however fast, is no swipe", 3, 0, -40, 10, 0},
        {"60 units over 4 s is 15 units a second, no swipe", 3, 1, -60, 4000, 1},
        {"a slow drag past half a page turns", 3, 1, 210, 20000, 0},
        {"a slow drag short of half a page stays", 3, 1, -190, 20000, 1},
        {"one page always snaps back", 1, 0, -120, 300, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Build(c.pages);
        for (int i = 0; i < c.from; ++i)
            m_strip->OnRightArrowClicked();
        // Lets the arrows' slide end, and their entries are then cleared, so that the gesture
        // meets resting pages and its entry stands alone.
        Advance(SNAP_MS);
        m_events.clear();
        Swipe(c.dx, c.ms);
        EXPECT_EQ(m_events, QList<int>{c.to});
        EXPECT_EQ(m_strip->GetCurrentIndex(), c.to);
        EXPECT_DOUBLE_EQ(ContentX(), Rest(c.to));
        m_holder->RemoveFromParent();
    }
}

TEST_F(HorizontalScrollerForBitmapsTest, ClipsStandOnTheBottomCentreOrHangFromTheTopCentreOfTheirPages)
{
    for (int anchor : {Strip::TOP_CENTER, Strip::BOTTOM_CENTER})
    {
        SCOPED_TRACE(anchor);
        Build(3, anchor);
        EXPECT_EQ(m_strip->CountOfItems(), 3);
        EXPECT_EQ(m_strip->GetCurrentIndex(), 0);
        // The content starts at the top of the area for either anchor, yet the clips' origins stay
        // level with the holder's.
        EXPECT_DOUBLE_EQ(m_strip->Content()->Y(), anchor == Strip::TOP_CENTER ? 0 : -PAGE_HEIGHT);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(m_clips[k]->LocalToGlobal({0, 0}), HOLDER_AT + QPointF(k * PAGE_WIDTH, 0));
        // The strip leaves its clips at their own size.
        EXPECT_DOUBLE_EQ(m_clips[0]->ScaleX(), 1);
        // The container lies beneath anything else in the strip.
        EXPECT_EQ(m_strip->ChildIndex(m_strip->Content().get()), 0);
        m_holder->RemoveFromParent();
    }
}

TEST_F(HorizontalScrollerForBitmapsTest, ASelectionTellsAtOnceAndSlidesThere700MsWithAQuinticEaseOut)
{
    Build(4);
    EXPECT_TRUE(m_events.isEmpty());
    m_strip->SetInitialSelection(2);
    EXPECT_EQ(m_events, QList<int>{2});
    EXPECT_DOUBLE_EQ(ContentX(), Rest(0));
    Advance(SNAP_MS / 2);
    // Half way in time the ease has covered 0.96875 of the way: -200 - 800 * 0.96875 = -975.
    EXPECT_NEAR(ContentX(), Rest(0) + (Rest(2) - Rest(0)) * ApplyEase(Ease::QuintOut, 0.5), 1e-6);
    EXPECT_NEAR(ApplyEase(Ease::QuintOut, 0.5), 1 - 0.5 * 0.5 * 0.5 * 0.5 * 0.5, 1e-9);
    Advance(SNAP_MS / 2);
    EXPECT_DOUBLE_EQ(ContentX(), Rest(2));
}

TEST_F(HorizontalScrollerForBitmapsTest, ArrowsMoveOnePageOrSnapBackAtTheEnds)
{
    Build(2);
    // The clock stands still between the clicks, so each must count from the index and not from
    // where the pages are. The first and third have no page to go to.
    m_strip->OnLeftArrowClicked();
    m_strip->OnRightArrowClicked();
    m_strip->OnRightArrowClicked();
    m_strip->OnLeftArrowClicked();
    EXPECT_EQ(m_events, QList<int>({0, 1, 1, 0}));

    // Without pages the right arrow does nothing and the left one still snaps and tells.
    m_holder->RemoveFromParent();
    Build(0);
    m_strip->OnRightArrowClicked();
    EXPECT_TRUE(m_events.isEmpty());
    m_strip->OnLeftArrowClicked();
    EXPECT_EQ(m_events, QList<int>{0});
    Advance(SNAP_MS);
    EXPECT_DOUBLE_EQ(ContentX(), Rest(0));
}

TEST_F(HorizontalScrollerForBitmapsTest, NewContentTakesThePagesPlaceAndTheOwnerHearsOfThePageInView)
{
    Build(3, Strip::BOTTOM_CENTER);
    const auto real = Row(50, 50, Qt::red);
    m_strip->AddContentToPage(1, real);
    EXPECT_EQ(m_arrowChecks, 0);
    EXPECT_EQ(m_strip->ContentOfPage(1), real);
    EXPECT_FALSE(m_clips[1]->Parent());
    EXPECT_EQ(real->LocalToGlobal({0, 0}), HOLDER_AT + QPointF(PAGE_WIDTH, 0));

    m_strip->AddContentToPage(0, Row(50, 50, Qt::blue));
    EXPECT_EQ(m_arrowChecks, 1);
    // Past the last page nothing is filled, but the index alone decides whether the owner hears of it.
    m_strip->SetInitialSelection(5);
    m_strip->AddContentToPage(5, Row(50, 50, Qt::green));
    EXPECT_EQ(m_arrowChecks, 2);
    EXPECT_EQ(m_strip->Content()->NumChildren(), 3);
}

TEST_F(HorizontalScrollerForBitmapsTest, APressDuringASlideStopsItAndTheReleaseJudgesWhereThePagesAre)
{
    Build();
    m_strip->OnRightArrowClicked();
    // Early in the slide the pages are still less than half way to page 1.
    Advance(20);
    Press(At(0));
    const double stopped = ContentX();
    // The arrow has already set the index to 1. The release puts it back to 0 only if the pages
    // stopped nearer page 0, that is right of -400, so the test makes sure of that first.
    ASSERT_GT(stopped, Rest(0) - PAGE_WIDTH / 2);
    Advance(500);
    EXPECT_DOUBLE_EQ(ContentX(), stopped);
    Release(At(0));
    EXPECT_EQ(m_strip->GetCurrentIndex(), 0);
    Advance(SNAP_MS);
    EXPECT_DOUBLE_EQ(ContentX(), Rest(0));
}

TEST_F(HorizontalScrollerForBitmapsTest, ThePagesFollowTheFingerWithoutLimitAndALiftAnywhereEndsTheGesture)
{
    Build();
    Press(At(0));
    Move(At(300));
    EXPECT_DOUBLE_EQ(ContentX(), Rest(0) + 300);
    // The content ends at -2200, where a page 5 would rest, though the strip has 3 pages; the 400
    // units downwards do not move it.
    Move(At(-2000) + QPointF(0, 400));
    EXPECT_DOUBLE_EQ(ContentX(), Rest(0) - 2000);
    EXPECT_DOUBLE_EQ(m_strip->Content()->Y(), 0);
    // Far below the strip.
    Release(QPointF(10, 1100));
    EXPECT_EQ(m_events, QList<int>{1});
}

TEST_F(HorizontalScrollerForBitmapsTest, MovementIsOffUntilEnabledAndDisablingDropsTheGestureUnderWay)
{
    Build(3, Strip::TOP_CENTER, false);
    Swipe(-200, 300);
    EXPECT_TRUE(m_events.isEmpty());
    EXPECT_DOUBLE_EQ(ContentX(), Rest(0));

    m_strip->EnableMovement();
    // A second call must not make the strip listen twice, which could tell the index twice for one
    // swipe.
    m_strip->EnableMovement();
    Swipe(-200, 300);
    EXPECT_EQ(m_events, QList<int>{1});

    Press(At(0));
    Move(At(-100));
    m_strip->DisableMovement();
    Move(At(-200));
    Release(At(-200));
    EXPECT_EQ(m_events, QList<int>{1});
    // The pages stay at -700, where the finger had them when movement went off: no later move is
    // followed and nothing snaps them back.
    EXPECT_DOUBLE_EQ(ContentX(), Rest(1) - 100);
    Swipe(-200, 300);
    EXPECT_EQ(m_events, QList<int>{1});
}

TEST_F(HorizontalScrollerForBitmapsTest, LeavingTheDisplayStopsTheSlideAndLetsTheOwnerShowItsClipsElsewhere)
{
    Build();
    m_strip->OnRightArrowClicked();
    // Held here because the strip lets go of its container on leaving, and the test still has to
    // read its position and child count.
    const auto content = m_strip->Content();
    Advance(100);
    m_holder->RemoveFromParent();
    const double stopped = content->X();
    Advance(SNAP_MS);
    EXPECT_DOUBLE_EQ(content->X(), stopped);
    EXPECT_EQ(content->NumChildren(), 0);
    EXPECT_FALSE(m_strip->Content());
    EXPECT_FALSE(m_clips[0]->IsOnStage());
    // The owner shows its clip elsewhere.
    m_stage->AddChild(m_clips[0]);
    EXPECT_EQ(m_clips[0]->Parent(), m_stage.get());
}
} // namespace
