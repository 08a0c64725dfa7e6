#include "core/utilities/ThrowPropsVerticalScroller.h"

#include "ScrollerFixture.h"

#include <cmath>

using namespace platform;

namespace
{
constexpr double LIST_TOP_ON_STAGE = 100;
constexpr double LIST_HEIGHT = 500;
constexpr double ROW_HEIGHT = 100;
constexpr double FINGER_X = 320;
// The card list's loading height: 15 % of the screen height.
constexpr double CARD_LIST_LOADING = 0.15 * ScrollerFixture::STAGE_HEIGHT;

class ThrowPropsVerticalScrollerTest : public ScrollerFixture
{
protected:
    // A list of coloured rows, 500 px tall, whose own top edge is y = 0 and which stands 100 px down the stage.
    void Build(int rows = 10, double loadingHeight = 0)
    {
        m_list = ThrowPropsVerticalScroller::Create(0, 0, STAGE_WIDTH, LIST_HEIGHT);
        m_list->SetY(LIST_TOP_ON_STAGE);
        m_stage->AddChild(m_list);
        for (int i = 0; i < rows; ++i)
        {
            m_rows.push_back(Row(STAGE_WIDTH, ROW_HEIGHT, QColor::fromHsv(i * 36, 160, 230)));
            m_list->addItemToList(m_rows.back(), true);
        }
        m_list->AddMask();
        if (loadingHeight > 0)
            m_list->SetLoadingHeight(loadingHeight);
        m_list->AddListener(ThrowPropsVerticalScroller::EVENT_REFRESHLIST, *m_list, [this](Event&) { ++m_refreshes; });
    }
    // The finger at `y` px below the list's top edge.
    static QPointF At(double y) { return {FINGER_X, LIST_TOP_ON_STAGE + y}; }
    double ContentY() const { return m_list->MainMC()->Y(); }

    ThrowPropsVerticalScroller::Ptr m_list;
    std::vector<DisplayContainer::Ptr> m_rows;
    int m_refreshes = 0;
};

TEST_F(ThrowPropsVerticalScrollerTest, AMoveCountsOnlyPastItsThreshold)
{
    // A fresh list compares its first move with 0, which is where its content starts.
    struct Case
    {
        const char* name;
        qint64 waitMs;
        double dy;
        bool counts;
    };
    const Case cases[] = {
        {"11 px at once", 0, -11, true},
        {"exactly 10 px at once", 0, -10, false},
        {"7 px within 75 ms", 70, -7, false},
        {"7 px after 75 ms", 80, -7, true},
        {"exactly 5 px after 75 ms", 80, -5, false},
        {"6 px after 76 ms", 76, -6, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_rows.clear();
        Build();
        Press(At(300));
        Advance(c.waitMs);
        Move(At(300 + c.dy));
        EXPECT_EQ(m_list->mouseDownForMovement, c.counts);
        EXPECT_DOUBLE_EQ(ContentY(), c.counts ? c.dy : 0.0);
        Release(At(300 + c.dy));
        m_list->RemoveFromParent();
    }
}

TEST_F(ThrowPropsVerticalScrollerTest, TheFirstMoveIsComparedWithThePreviousDragsLastTarget)
{
    Build();
    Press(At(400));
    Advance(1000);
    Move(At(200));
    Release(At(200));
    Settle();
    // The throw carried the content on past the last target of the drag ...
    ASSERT_LT(ContentY(), -210);
    // ... so a 2 px first move already lies more than 10 px from that target.
    Press(At(200));
    Move(At(202));
    EXPECT_TRUE(m_list->mouseDownForMovement);
    Release(At(202));
}

TEST_F(ThrowPropsVerticalScrollerTest, PullToRefreshArmsOnTheFingersDistancePastTheTop)
{
    struct Case
    {
        const char* name;
        double loadingHeight;
        std::vector<double> pulls;
        int refreshes;
        double rest;
    };
    // Arming needs the loading height plus 8 % of 1136 px (90.88 px) on the finger.
    const Case cases[] = {
        {"no loader, past 8 % of the screen", 0, {100}, 1, 0},
        {"no loader, short of it", 0, {85}, 0, 0},
        {"card list, past 23 % of the screen", CARD_LIST_LOADING, {265}, 1, CARD_LIST_LOADING},
        {"card list, short of it", CARD_LIST_LOADING, {255}, 0, 0},
        {"card list, past it and back", CARD_LIST_LOADING, {265, 240}, 0, 0},
        {"card list, held still before the release", CARD_LIST_LOADING, {265, 265, 265}, 1, CARD_LIST_LOADING},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_rows.clear();
        m_refreshes = 0;
        Build(10, c.loadingHeight);
        Press(At(100));
        for (double pull : c.pulls)
        {
            Advance(100);
            Move(At(100 + pull));
        }
        // Past the top the content goes half as far as the finger.
        EXPECT_DOUBLE_EQ(ContentY(), c.pulls.back() / 2);
        Advance(1000);
        Release(At(100 + c.pulls.back()));
        EXPECT_EQ(m_refreshes, c.refreshes);
        Settle();
        EXPECT_DOUBLE_EQ(ContentY(), c.rest);
        m_list->RemoveFromParent();
    }
}

TEST_F(ThrowPropsVerticalScrollerTest, EveryReleaseDisarms)
{
    Build(10, CARD_LIST_LOADING);
    Press(At(100));
    Advance(100);
    Move(At(400));
    Release(At(400));
    Settle();
    ASSERT_EQ(m_refreshes, 1);
    Press(At(300));
    Release(At(300));
    Settle();
    EXPECT_EQ(m_refreshes, 1);
}

TEST_F(ThrowPropsVerticalScrollerTest, AReleasedListComesToRestInsideItsLimits)
{
    struct Case
    {
        const char* name;
        int rows;
        double dy;
        qint64 ms;
        double held;
        double restLow;
        double restHigh;
    };
    // Ten rows of 100 px in a 500 px list may travel 500 px above the top; three rows may not travel at all.
    const Case cases[] = {
        {"a slow drag coasts a little and stays inside", 10, -200, 1000, -200, -260, -201},
        {"a fast flick stops at the far limit", 10, -300, 60, -300, -500, -500},
        {"dragged past the far limit, back to it", 10, -900, 1000, -700, -500, -500},
        {"pulled down past the top, back to it", 10, 200, 1000, 100, 0, 0},
        {"short content dragged up, back to the top", 3, -150, 1000, -75, 0, 0},
        {"short content pulled down, back to the top", 3, 60, 1000, 30, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_rows.clear();
        Build(c.rows);
        const int steps = 10;
        Press(At(250));
        for (int i = 1; i <= steps; ++i)
        {
            Advance(c.ms / steps);
            Move(At(250 + c.dy * i / steps));
        }
        EXPECT_DOUBLE_EQ(ContentY(), c.held);
        Release(At(250 + c.dy));
        Settle();
        EXPECT_GE(ContentY(), c.restLow);
        EXPECT_LE(ContentY(), c.restHigh);
        m_list->RemoveFromParent();
    }
}

TEST_F(ThrowPropsVerticalScrollerTest, APressStopsACoastingThrowWhereItIs)
{
    Build();
    Drag(At(400), At(250), 60, 3);
    Advance(200);
    const double coasting = ContentY();
    ASSERT_GT(coasting, -500);
    Press(At(250));
    Settle();
    EXPECT_DOUBLE_EQ(ContentY(), coasting);
    Release(At(250));
}

TEST_F(ThrowPropsVerticalScrollerTest, AReleaseInTheMillisecondOfItsSampleThrowsNothing)
{
    Build();
    Press(At(400));
    Move(At(200));
    Release(At(200));
    Settle();
    // A change over no time is no speed: the content stays where the finger left it.
    EXPECT_DOUBLE_EQ(ContentY(), -200);
}

TEST_F(ThrowPropsVerticalScrollerTest, ADragMutesTheRowsUntilTheRelease)
{
    Build();
    const QPointF onSecondRow = At(150);
    Press(onSecondRow);
    Move(At(120));
    Move(At(110));
    EXPECT_TRUE(m_list->mouseDownForMovement);
    EXPECT_EQ(m_stage->HitTarget(onSecondRow), m_list->MainMC().get());
    Release(At(110));
    // The pressed row heard the finger leave and no release.
    EXPECT_EQ(m_heard, QStringList({Events::PRESS, Events::ROLL_OUT}));
    EXPECT_FALSE(m_list->mouseDownForMovement);
}

TEST_F(ThrowPropsVerticalScrollerTest, ATapReachesTheRow)
{
    Build();
    Press(At(150));
    Release(At(150));
    EXPECT_EQ(m_heard, QStringList({Events::PRESS, Events::RELEASE}));
}

TEST_F(ThrowPropsVerticalScrollerTest, AfterADragEachRowTakesInputAsItsScreenSetIt)
{
    Build();
    Drag(At(300), At(200), 500);
    Settle();
    const auto row = m_rows[3];
    const QPointF onLabel = row->LocalToGlobal(QPointF(0, 0));
    // The label was made to ignore input, so the tap lands on the row's back and not on its part.
    EXPECT_EQ(m_stage->HitTarget(onLabel), row->ChildByName("back").get());
    EXPECT_FALSE(row->ChildByName("label")->MouseEnabled());
}

TEST_F(ThrowPropsVerticalScrollerTest, ARemovedListStopsItsThrowAndLetsTheFingerGo)
{
    Build();
    Drag(At(400), At(250), 60, 3);
    Advance(200);
    const double coasting = ContentY();
    m_list->RemoveFromParent();
    Settle();
    EXPECT_DOUBLE_EQ(ContentY(), coasting);

    m_stage->AddChild(m_list);
    Press(At(300));
    Move(At(200));
    const double held = ContentY();
    m_list->RemoveFromParent();
    Move(At(0));
    EXPECT_DOUBLE_EQ(ContentY(), held);
    EXPECT_FALSE(m_list->mouseDownForMovement);
}

TEST_F(ThrowPropsVerticalScrollerTest, TheFirstCentredRowRestartsTheRunningHeight)
{
    m_list = ThrowPropsVerticalScroller::Create(0, 0, STAGE_WIDTH, LIST_HEIGHT);
    m_stage->AddChild(m_list);
    const auto loose = Row(200, 100, Qt::red);
    const auto first = Row(200, 60, Qt::green);
    const auto second = Row(200, 60, Qt::blue);
    m_list->addItemToList(loose);
    m_list->addItemToList(first, true);
    m_list->addItemToList(second, true);
    EXPECT_EQ(loose->Y(), 0);
    EXPECT_EQ(first->Y(), 30);
    EXPECT_EQ(second->Y(), 90);
    EXPECT_EQ(second->X(), 100);
}

TEST_F(ThrowPropsVerticalScrollerTest, RefilledWithFewerRowsTheNextReleaseBringsItBackInside)
{
    Build();
    Press(At(400));
    Advance(1000);
    Move(At(100));
    Advance(1000);
    Release(At(100));
    Settle();
    const double scrolled = ContentY();
    ASSERT_LT(scrolled, -300);
    m_list->RemoveItemsOnly();
    EXPECT_DOUBLE_EQ(ContentY(), scrolled);
    // Four rows are shorter than the list: their only rest is the top edge. The last one still shows at the top.
    for (int i = 0; i < 4; ++i)
        m_list->addItemToList(Row(STAGE_WIDTH, ROW_HEIGHT, Qt::yellow), true);
    m_list->AddMask();
    Press(At(20));
    Release(At(20));
    Settle();
    EXPECT_DOUBLE_EQ(ContentY(), 0);
}

TEST_F(ThrowPropsVerticalScrollerTest, ATornDownListTakesNoPress)
{
    Build();
    m_list->RemoveAllItems();
    EXPECT_EQ(m_list->NumChildren(), 1);
    Press(At(150));
    Release(At(150));
    EXPECT_TRUE(m_heard.isEmpty());
}
} // namespace
