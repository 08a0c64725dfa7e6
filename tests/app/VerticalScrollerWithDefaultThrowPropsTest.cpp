/*
 * Checks how the list lays out its items and how its content answers a finger: following, muting
 * the rows, coasting, springing back and stopping. Build fills a list and puts it on the stage;
 * Press, Move and Release then play the finger, and Settle lets the motion end before a resting
 * place is read. The content moves as one holder, whose Y is 0 at the top and becomes negative as
 * the list scrolls on.
 */
#include "core/utilities/VerticalScrollerWithDefaultThrowProps.h"

#include "ScrollerFixture.h"

#include "platform/motion/Tweens.h"

using namespace platform;

namespace
{
constexpr double LIST_WIDTH = 400;
// Ten rows of 100 px are 1000 px high, so in a 500 px list the content can rest anywhere from 0
// down to -500. Three rows fit whole and can rest only at 0.
constexpr double LIST_HEIGHT = 500;
constexpr double ROW_HEIGHT = 100;
constexpr double FINGER_X = 200;
using List = VerticalScrollerWithDefaultThrowProps;

class VerticalScrollerWithDefaultThrowPropsTest : public ScrollerFixture
{
protected:
    // A list at the stage's origin with rows whose origin is their top left corner, as the side menu has them.
    void Build(int rows = 10, bool movable = true)
    {
        m_list = List::Create(QRectF(0, 0, LIST_WIDTH, LIST_HEIGHT));
        m_stage->AddChild(m_list);
        for (int i = 0; i < rows; ++i)
        {
            m_rows.push_back(Row(LIST_WIDTH, ROW_HEIGHT, QColor::fromHsv(i * 36, 160, 230), false));
            // GetLastIndex gives the next free index, 0 for an empty list and 4 after four items,
            // so this appends.
            m_list->AddItemToList(m_rows.back(), List::REG_POINT_TOP_LEFT, m_list->GetLastIndex());
        }
        m_list->AddMask();
        if (movable)
            m_list->EnableMovement();
    }
    static QPointF At(double y) { return {FINGER_X, y}; }
    // MainHolder is null once the list has been removed from the stage, so this may be called only
    // before that.
    double ContentY() const { return m_list->MainHolder()->Y(); }

    List::Ptr m_list;
    // Build appends to this, so a test that builds several lists must clear it first, or its
    // indices would still name the old list's rows.
    std::vector<DisplayContainer::Ptr> m_rows;
};

TEST_F(VerticalScrollerWithDefaultThrowPropsTest, PagesFollowTheItemsRealHeightsAtTheFirstItemsHeight)
{
    m_list = List::Create(QRectF(0, 0, LIST_WIDTH, LIST_HEIGHT));
    m_stage->AddChild(m_list);
    struct Case
    {
        int registration;
        double height;
        // The row is shifted until the named point lies on its page's origin corner or edge: for a
        // 200 px wide row that is 200 for top right and 100 for top centre, and the centred one,
        // 100 px high, also goes down 50. Registration 0 matches no case and leaves the row where
        // it was.
        QPointF placed;
    };
    // Rows centred on their origin, 200 px wide.
    const Case cases[] = {
        {List::REG_POINT_TOP_LEFT, 80, {0, 0}},
        {List::REG_POINT_TOP_RIGHT, 120, {200, 0}},
        {List::REG_POINT_TOP_CENTER, 60, {100, 0}},
        {List::REG_POINT_CENTER, 100, {100, 50}},
        {0, 90, {7, 7}},
    };
    // Sums the real heights of the rows so far, so the pages are expected at 0, 80, 200, 260 and
    // 360.
    double pageY = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.registration);
        auto row = Row(200, c.height, Qt::cyan);
        // A start away from the origin shows whether the list placed the row or left it alone.
        row->SetPosition(7, 7);
        const int index = m_list->GetLastIndex();
        m_list->AddItemToList(row, c.registration, index);
        EXPECT_EQ(row->Name(), QString::number(index));
        EXPECT_EQ(QPointF(row->X(), row->Y()), c.placed);
        const auto* page = row->Parent();
        EXPECT_DOUBLE_EQ(page->Y(), pageY);
        // Each page's first child keeps the first row's height of 80, even where the row itself is
        // 120 or 60 high.
        EXPECT_DOUBLE_EQ(page->ChildAt(0)->Height(), 80);
        EXPECT_DOUBLE_EQ(page->ChildAt(0)->Width(), LIST_WIDTH);
        pageY += c.height;
    }
}

TEST_F(VerticalScrollerWithDefaultThrowPropsTest, AnInsertionMovesTheItemsBehindItDownAPage)
{
    Build(3);
    const auto inserted = Row(LIST_WIDTH, ROW_HEIGHT, Qt::white, false);
    m_list->AddItemToList(inserted, List::REG_POINT_TOP_LEFT, 1);
    // Measured on the stage, because a row keeps its place within its page and the shift shows
    // only in the page's position.
    EXPECT_EQ(m_rows[0]->LocalToGlobal({0, 0}).y(), 0);
    EXPECT_EQ(inserted->LocalToGlobal({0, 0}).y(), 100);
    EXPECT_EQ(m_rows[1]->LocalToGlobal({0, 0}).y(), 200);
    EXPECT_EQ(m_rows[2]->LocalToGlobal({0, 0}).y(), 300);
    EXPECT_EQ(m_list->GetLastIndex(), 4);
}

TEST_F(VerticalScrollerWithDefaultThrowPropsTest, TheContentFollowsTheFingerOneToOnePastEitherEdge)
{
    Build();
    // Both drags start with the content at 0: the first ends past the top, and Settle lets it
    // spring back before the second. That is why the content's Y equals `dy` each time.
    for (double dy : {300.0, -900.0})
    {
        SCOPED_TRACE(dy);
        Press(At(250));
        Move(At(250 + dy));
        EXPECT_DOUBLE_EQ(ContentY(), dy);
        EXPECT_DOUBLE_EQ(m_list->MainHolder()->X(), 0);
        Release(At(250 + dy));
        Settle();
    }
}

TEST_F(VerticalScrollerWithDefaultThrowPropsTest, TheFingerMutesTheItemsOnceItIsMoreThan20PxFromThePress)
{
    struct Case
    {
        const char* name;
        std::vector<double> moves;
        // The distance counts both up and down, and once reached it mutes until the release:
        // coming back to the starting point does not undo it.
        bool muted;
    };
    const Case cases[] = {
        {"20 px", {20}, false},
        {"21 px", {21}, true},
        {"21 px up", {-21}, true},
        {"25 px and back", {25, 0}, true},
    };
    Build();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_heard.clear();
        // Worked out anew for each case, since the drag before may have left the content
        // elsewhere.
        const QPointF onRow = m_rows[2]->LocalToGlobal({10, 10});
        Press(onRow);
        for (double dy : c.moves)
            Move(onRow + QPointF(0, dy));
        // While muted, the holder itself takes the hit. Another row may have moved under this
        // point by now, so the check asks for the holder and not for a certain row.
        EXPECT_EQ(m_stage->HitTarget(onRow) == m_list->MainHolder().get(), c.muted);
        Release(onRow + QPointF(0, c.moves.back()));
        // A muted row hears no release.
        EXPECT_EQ(m_heard.contains(Events::RELEASE), !c.muted);
        Settle();
    }
}

TEST_F(VerticalScrollerWithDefaultThrowPropsTest, AfterTheReleaseEachRowTakesInputAsItsScreenSetIt)
{
    Build();
    Press(At(250));
    // 50 px is past the 20 px threshold, so the rows are muted here and the release has to give
    // them their input back.
    Move(At(200));
    Release(At(200));
    Settle();
    const auto row = m_rows[1];
    const QPointF onLabel = row->LocalToGlobal({LIST_WIDTH / 2, ROW_HEIGHT / 2});
    // If the release simply switched input on for every part, the label would take this hit
    // instead of the back.
    EXPECT_EQ(m_stage->HitTarget(onLabel), row->ChildByName("back").get());
    EXPECT_FALSE(row->ChildByName("label")->MouseEnabled());
}

TEST_F(VerticalScrollerWithDefaultThrowPropsTest, AReleasedListComesToRestInsideItsLimits)
{
    struct Case
    {
        const char* name;
        int rows;
        double dy;
        qint64 ms;
        double restLow;
        double restHigh;
    };
    const Case cases[] = {
        {"a slow drag stays about where it was left", 10, -200, 2000, -215, -185},
        {"a flick stops at the far limit", 10, -300, 100, -500, -500},
        {"dragged past the far limit, back to it", 10, -800, 2000, -500, -500},
        {"pulled down past the top, back to it", 10, 150, 2000, 0, 0},
        {"short content, back to the top", 3, -150, 2000, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_rows.clear();
        Build(c.rows);
        // Keeps the moves about 16 ms apart, whatever the duration: 6 steps for 100 ms and 125 for
        // 2000 ms.
        Drag(At(450), At(450 + c.dy), c.ms, static_cast<int>(c.ms / 16));
        Settle();
        EXPECT_GE(ContentY(), c.restLow);
        EXPECT_LE(ContentY(), c.restHigh);
        // The next case builds its list at the same place, so the old one must leave the stage
        // first.
        m_list->RemoveFromParent();
    }
}

TEST_F(VerticalScrollerWithDefaultThrowPropsTest, ATapLeavesTheListWhereItIs)
{
    Build();
    const QPointF onRow = m_rows[1]->LocalToGlobal({10, 10});
    Press(onRow);
    Release(onRow);
    // No roll-out is heard, because a press without movement never mutes the row.
    EXPECT_EQ(m_heard, QStringList({Events::PRESS, Events::RELEASE}));
    Settle();
    EXPECT_DOUBLE_EQ(ContentY(), 0);
}

TEST_F(VerticalScrollerWithDefaultThrowPropsTest, WithoutEnableMovementTheListStaysStill)
{
    Build(10, false);
    Drag(At(400), At(100), 300);
    Settle();
    EXPECT_DOUBLE_EQ(ContentY(), 0);
    // This reports that 1000 px of rows do not fit into 500 px, whether or not movement is
    // enabled.
    EXPECT_TRUE(m_list->AreItemsGoingOutOfBounds());
}

TEST_F(VerticalScrollerWithDefaultThrowPropsTest, ARemovedListStopsItsThrowAndItsFinger)
{
    Build();
    // Fetched before the removal, because the list gives up its holder then and could no longer be
    // asked for it.
    const auto holder = m_list->MainHolder();
    Drag(At(400), At(200), 100, 6);
    Advance(100);
    // Makes sure that the throw is still running, or the removal would have nothing to stop.
    ASSERT_TRUE(Tweens::Instance().IsTweening(holder.get()));
    m_list->RemoveFromParent();
    // Torn down, the content is back at its origin, emptied, and no throw moves it any more.
    EXPECT_FALSE(Tweens::Instance().IsTweening(holder.get()));
    Settle();
    EXPECT_DOUBLE_EQ(holder->Y(), 0);
    EXPECT_EQ(holder->NumChildren(), 0);
    EXPECT_EQ(m_list->MainHolder(), nullptr);
}

TEST_F(VerticalScrollerWithDefaultThrowPropsTest, RemoveAllItemsEmptiesTheListAndKeepsItUsable)
{
    Build();
    // Scrolls the content away from the top, so that the 0 expected below comes from
    // RemoveAllItems and not from the start.
    Drag(At(400), At(200), 2000, 100);
    Settle();
    m_list->RemoveAllItems();
    EXPECT_DOUBLE_EQ(ContentY(), 0);
    EXPECT_EQ(m_list->GetLastIndex(), 0);
    const auto row = Row(LIST_WIDTH, ROW_HEIGHT, Qt::gray, false);
    m_list->AddItemToList(row, List::REG_POINT_TOP_LEFT, 0);
    // The new row lands at the very top, so the page positions start over as well.
    EXPECT_EQ(row->LocalToGlobal({0, 0}).y(), 0);
}
} // namespace
