// Sizes, bounds, masks and visibility of display nodes, read back from the tree and from painted pixels.

#include "StageFixture.h"

using namespace platform;

namespace
{
const QColor BOX_COLOR(Qt::red);
constexpr double EPSILON = 1e-9;

// A leaf that counts how often its bounds are asked for.
class CountingBounds : public DisplayObject
{
public:
    QRectF ContentBounds() const override
    {
        ++m_asked;
        return QRectF(0, 0, 10, 10);
    }
    int Asked() const { return m_asked; }

private:
    mutable int m_asked = 0;
};
} // namespace

class DisplayObjectTest : public StageFixture
{
};

TEST_F(DisplayObjectTest, WidthAndHeightAreBoundsInTheParentAndSettingThemScales)
{
    auto group = Group("group");
    group->SetScale(3); // the parent's own scale is not part of the child's size
    auto box = Box("box", QRectF(0, 0, 50, 20), group.get());
    box->SetScale(2);
    EXPECT_DOUBLE_EQ(box->Width(), 100);
    EXPECT_DOUBLE_EQ(box->Height(), 40);

    box->SetWidth(25);
    EXPECT_DOUBLE_EQ(box->ScaleX(), 0.5);
    EXPECT_DOUBLE_EQ(box->ScaleY(), 2);
    EXPECT_DOUBLE_EQ(box->Width(), 25);
    box->SetHeight(10);
    EXPECT_DOUBLE_EQ(box->ScaleY(), 0.5);
}

TEST_F(DisplayObjectTest, ParentBoundsFollowItsChildren)
{
    auto group = Group("group");
    Box("a", QRectF(10, 10, 20, 20), group.get());
    auto b = Box("b", QRectF(50, 50, 10, 10), group.get());
    EXPECT_EQ(group->ContentBounds(), QRectF(10, 10, 50, 50));
    b->SetX(40);
    EXPECT_EQ(group->ContentBounds(), QRectF(10, 10, 90, 50));
    b->RemoveFromParent();
    EXPECT_EQ(group->ContentBounds(), QRectF(10, 10, 20, 20));
    EXPECT_DOUBLE_EQ(group->Width(), 20);
}

TEST_F(DisplayObjectTest, ContainersKeepTheirBoundsUntilSomethingBelowThemChanges)
{
    auto outer = Group("outer");
    auto still = Group("still", outer.get());
    auto leaf = std::make_shared<CountingBounds>();
    still->AddChild(leaf);
    auto moving = Box("moving", QRectF(0, 0, 10, 10), outer.get());
    EXPECT_EQ(outer->ContentBounds(), QRectF(0, 0, 10, 10));
    EXPECT_EQ(leaf->Asked(), 1);

    // A sibling moving changes the outer bounds, not those of the group beside it.
    moving->SetX(30);
    EXPECT_EQ(outer->ContentBounds(), QRectF(0, 0, 40, 10));
    EXPECT_EQ(leaf->Asked(), 1);

    // Below the group: hidden, moved while hidden, shown again.
    leaf->SetVisible(false);
    EXPECT_EQ(outer->ContentBounds(), QRectF(30, 0, 10, 10));
    leaf->SetY(50);
    leaf->SetVisible(true);
    EXPECT_EQ(outer->ContentBounds(), QRectF(0, 0, 40, 60));
    const int asked = leaf->Asked();
    EXPECT_EQ(outer->ContentBounds(), QRectF(0, 0, 40, 60));
    EXPECT_EQ(leaf->Asked(), asked);
}

TEST_F(DisplayObjectTest, BoundsThroughAMaskElsewhereFollowTheMasksOwnParent)
{
    auto shown = Group("shown");
    auto box = Box("box", QRectF(0, 0, 100, 100), shown.get());
    auto holder = Group("holder");
    auto mask = Shape::Rect(0, 0, 20, 20, Qt::white);
    holder->AddChild(mask);
    box->SetMask(mask);
    EXPECT_EQ(shown->ContentBounds(), QRectF(0, 0, 20, 20));
    // Nothing inside `shown` changes, yet what its box lets show does.
    holder->SetX(50);
    EXPECT_EQ(shown->ContentBounds(), QRectF(50, 0, 20, 20));
}

TEST_F(DisplayObjectTest, AMaskClipsPaintingHitsAndBounds)
{
    auto group = Group("group");
    group->SetPosition(10, 10);
    // Inside a picture cached as a bitmap, as in a row of a list, the mask clips the same.
    auto list = Group("list");
    list->SetCacheAsBitmap(true);
    list->AddChild(group);
    auto box = Box("box", QRectF(0, 0, 100, 100), group.get(), BOX_COLOR);
    auto mask = Shape::Create();
    mask->BeginFill(Qt::white);
    mask->DrawCircle(25, 25, 25);
    group->AddChild(mask);
    box->SetMask(mask);

    const QImage image = m_stage->RenderImage();
    EXPECT_EQ(image.pixelColor(30, 30), BOX_COLOR);
    EXPECT_EQ(image.pixelColor(80, 80), m_stage->Background());
    EXPECT_EQ(image.pixelColor(12, 12), m_stage->Background()) << "a corner outside the round mask";
    EXPECT_EQ(m_stage->HitTarget(QPointF(30, 30)), box.get());
    EXPECT_EQ(m_stage->HitTarget(QPointF(80, 80)), nullptr);
    EXPECT_EQ(group->ContentBounds(), QRectF(0, 0, 50, 50));

    // The mask moves with its own parent, and the visible part of the box with it.
    mask->SetX(40);
    EXPECT_EQ(group->ContentBounds(), QRectF(40, 0, 50, 50));
    EXPECT_EQ(m_stage->HitTarget(QPointF(30, 30)), nullptr);
}

TEST_F(DisplayObjectTest, HiddenOrAbsentNodesAreNeitherPaintedNorCounted)
{
    for (const bool byFrame : {false, true})
    {
        SCOPED_TRACE(byFrame ? "off its frame" : "invisible");
        auto group = Group("group");
        Box("stays", QRectF(0, 0, 20, 20), group.get());
        auto goes = Box("goes", QRectF(100, 100, 20, 20), group.get(), BOX_COLOR);
        if (byFrame)
            goes->SetFrameState(false, {});
        else
            goes->SetVisible(false);

        EXPECT_FALSE(goes->IsShown());
        EXPECT_EQ(group->ContentBounds(), QRectF(0, 0, 20, 20));
        EXPECT_EQ(m_stage->RenderImage().pixelColor(110, 110), m_stage->Background());
        EXPECT_EQ(m_stage->HitTarget(QPointF(110, 110)), nullptr);
        group->RemoveFromParent();
    }
}

TEST_F(DisplayObjectTest, TheTimelinesMotionActsInsideTheNodesOwnPlacement)
{
    auto box = Box("box", QRectF(0, 0, 10, 10));
    box->SetPosition(100, 0);
    box->SetScale(2);
    box->SetFrameState(true, QTransform::fromTranslate(5, 0));
    // Moved by the timeline in its own units, then placed and scaled by code.
    EXPECT_EQ(box->BoundsIn(nullptr), QRectF(110, 0, 20, 20));
    EXPECT_NEAR(box->Width(), 20, EPSILON);
}

TEST_F(DisplayObjectTest, AChildHeldElsewhereOutlivesItsParent)
{
    auto group = Group("group");
    auto box = Box("box", QRectF(0, 0, 10, 10), group.get());
    group->RemoveFromParent();
    group.reset();
    EXPECT_EQ(box->Parent(), nullptr);
    box->SetX(20);
    EXPECT_FALSE(box->IsOnStage());
    m_stage->AddChild(box);
    EXPECT_EQ(box->BoundsIn(nullptr), QRectF(20, 0, 10, 10));
}

TEST_F(DisplayObjectTest, AMaskPassedOnStaysTheNewNodesMask)
{
    auto first = Box("first", QRectF(0, 0, 10, 10));
    auto second = Box("second", QRectF(0, 0, 10, 10));
    auto mask = Shape::Rect(0, 0, 5, 5, Qt::white);
    first->SetMask(mask);
    second->SetMask(mask);
    first->SetMask(nullptr);
    EXPECT_TRUE(mask->IsMask());
    first.reset();
    EXPECT_TRUE(mask->IsMask());
}
