// What the stage paints: nothing when still, only what changed when not, and pictures of cached nodes reused.

#include "CountingNode.h"
#include "StageFixture.h"

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/motion/Tweens.h"

#include <functional>

using namespace platform;

namespace
{

constexpr qint64 IDLE_MS = 3000;
// Damage rectangles are widened by a pixel on each side for antialiased edges.
constexpr int DAMAGE_MARGIN = 1;

int AreaOf(const QRegion& region)
{
    int area = 0;
    for (const QRect& r : region)
        area += r.width() * r.height();
    return area;
}

} // namespace

class StagePaintTest : public StageFixture
{
protected:
    // Paints only what the stage reports as damaged onto the last picture, as the window does.
    void RepaintDamage(QImage& screen)
    {
        QPainter painter(&screen);
        m_stage->Render(painter, PaintContext{}, m_stage->CollectDamage());
    }
    QImage FullPaint()
    {
        QImage screen = m_stage->RenderImage();
        EXPECT_FALSE(m_stage->NeedsPaint());
        return screen;
    }
};

TEST_F(StagePaintTest, AStillStagePaintsNothing)
{
    auto clip = MovieClip::Create();
    clip->SetTotalFrames(10);
    clip->AddChild(Shape::Rect(0, 0, 40, 40, Qt::blue));
    m_stage->AddChild(clip);
    clip->GotoAndPlay(1);
    auto text = TextField::Create();
    text->SetText("Hello");
    text->SetInput(true);
    m_stage->AddChild(text);
    auto box = Box("box", QRectF(0, 0, 10, 10));
    Tweens::Instance().To(box, 0.2, {{Prop::X, 100}}, Ease::QuadOut);
    Advance(IDLE_MS);
    clip->Stop();

    int requests = 0;
    m_stage->m_onNeedsPaint = [&] { ++requests; };
    FullPaint();
    const int paints = m_stage->PaintCount();
    Advance(IDLE_MS);
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(m_stage->NeedsPaint());
    EXPECT_TRUE(m_stage->CollectDamage().isEmpty());
    EXPECT_EQ(m_stage->PaintCount(), paints);
}

TEST_F(StagePaintTest, AMovedNodeDamagesItsOldAndNewPlaceOnly)
{
    Box("background", QRectF(0, 0, 200, 200), nullptr, Qt::white);
    auto group = Group("group");
    auto box = Box("box", QRectF(0, 0, 20, 20), group.get());
    box->SetPosition(10, 10);
    FullPaint();

    box->SetPosition(100, 120);
    const QRegion damage = m_stage->CollectDamage();
    EXPECT_TRUE(damage.contains(QRect(10, 10, 20, 20)));
    EXPECT_TRUE(damage.contains(QRect(100, 120, 20, 20)));
    const int side = 20 + 2 * DAMAGE_MARGIN;
    EXPECT_LE(AreaOf(damage), 2 * side * side);
}

namespace
{
struct Change : NamedCase
{
    std::function<void(DisplayContainer& scene)> apply;
};
} // namespace

class StageRepaintTest : public StagePaintTest, public testing::WithParamInterface<Change>
{
protected:
    // Overlapping pieces of every kind that the changes below touch.
    void BuildScene()
    {
        Box("floor", QRectF(0, 100, 200, 100), nullptr, Qt::darkGreen);
        auto group = Group("group");
        Box("box", QRectF(20, 20, 30, 30), group.get(), Qt::red);
        Box("other", QRectF(60, 20, 30, 30), group.get(), Qt::yellow);

        auto cached = Group("cached");
        cached->SetPosition(100, 40);
        Box("inner", QRectF(0, 0, 30, 30), cached.get(), Qt::blue);
        cached->SetCacheAsBitmap(true);

        auto masked = Group("masked");
        auto under = Box("under", QRectF(0, 120, 200, 60), masked.get(), Qt::magenta);
        auto window = Shape::Rect(10, 130, 40, 40, Qt::white);
        window->SetName("window");
        masked->AddChild(window);
        under->SetMask(window);

        auto clip = MovieClip::Create();
        clip->SetName("clip");
        clip->SetTotalFrames(2);
        auto part = Box("part", QRectF(150, 150, 30, 30), clip.get(), Qt::cyan);
        clip->AddTrack({part, {true, false}, {}});
        m_stage->AddChild(clip);
    }
};

TEST_P(StageRepaintTest, PaintingTheDamageGivesTheSamePictureAsPaintingEverything)
{
    BuildScene();
    QImage screen = FullPaint();
    GetParam().apply(*m_stage);
    RepaintDamage(screen);
    EXPECT_EQ(screen, m_stage->RenderImage());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageRepaintTest,
    testing::Values(
        Change{"Move", [](DisplayContainer& s) { s.FindAs<Shape>("box")->SetPosition(70, 90); }},
        Change{"Hide", [](DisplayContainer& s) { s.FindAs<Shape>("box")->SetVisible(false); }},
        Change{"Remove", [](DisplayContainer& s) { s.FindAs<Shape>("box")->RemoveFromParent(); }},
        Change{"MoveTheGroup", [](DisplayContainer& s) { s.FindAs<DisplayContainer>("group")->SetY(60); }},
        Change{"FadeTheGroup", [](DisplayContainer& s) { s.FindAs<DisplayContainer>("group")->SetAlpha(0.5); }},
        Change{"MoveInsideACachedNode", [](DisplayContainer& s) { s.FindAs<Shape>("inner")->SetX(40); }},
        Change{"MoveTheMask", [](DisplayContainer& s) { s.FindAs<Shape>("window")->SetX(80); }},
        Change{"NextFrame", [](DisplayContainer& s) { s.FindAs<MovieClip>("clip")->GotoAndStop(2); }},
        Change{"BringToFront",
               [](DisplayContainer& s)
               {
                   auto group = s.FindAs<DisplayContainer>("group");
                   s.FindAs<Shape>("box")->SetPosition(45, 5);
                   group->BringToFront(group->ChildByName("box").get());
               }},
        Change{"Unmask", [](DisplayContainer& s) { s.FindAs<Shape>("under")->SetMask(nullptr); }},
        Change{"ShrinkTheCachedNode", [](DisplayContainer& s) { s.FindAs<DisplayContainer>("cached")->SetScale(0.5); }},
        Change{"MoveIntoACachedNode",
               [](DisplayContainer& s) { s.FindAs<DisplayContainer>("cached")->AddChild(s.FindAs<Shape>("other")); }},
        // The box leaves the place the group covered: only the group's own damage tells of both places.
        Change{"MoveTheGroupAndAPartFarOutOfIt",
               [](DisplayContainer& s)
               {
                   s.FindAs<DisplayContainer>("group")->SetX(30);
                   s.FindAs<Shape>("box")->SetPosition(120, 110);
               }},
        // Marked inside its moved group, then taken to another: its new place is damaged all the same.
        Change{"MoveAPartOfAMovedGroupToAnother",
               [](DisplayContainer& s)
               {
                   s.FindAs<DisplayContainer>("group")->SetX(30);
                   auto box = s.FindAs<Shape>("box");
                   box->SetPosition(0, 60);
                   s.FindAs<DisplayContainer>("clip")->AddChild(box);
               }},
        // More places than the damage keeps apart: painting the rectangle around them must still hold them all.
        Change{"ChangeManyPlacesAtOnce",
               [](DisplayContainer& s)
               {
                   constexpr int PLACES = 24;
                   for (int i = 0; i < PLACES; ++i)
                   {
                       auto dot = Shape::Rect(0, 0, 3, 3, Qt::black);
                       dot->SetPosition(4 + i * 8, 4 + (i % 3) * 90);
                       s.AddChild(dot);
                   }
               }}),
    [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST_F(StagePaintTest, AChangeInsideANodeMarkedSinceThePaintAddsNoMark)
{
    constexpr int PARTS = 50;
    auto group = Group("group");
    std::vector<Shape::Ptr> parts;
    for (int i = 0; i < PARTS; ++i)
        parts.push_back(Box(QString::number(i), QRectF(i, 0, 1, 1), group.get()));
    FullPaint();

    parts[0]->SetX(100);
    parts[0]->SetX(101);
    EXPECT_EQ(m_stage->PendingMarks(), 1u) << "a node marked once until the next paint";
    group->SetY(10);
    for (const auto& part : parts)
        part->SetY(5);
    EXPECT_EQ(m_stage->PendingMarks(), 2u);
    // After a paint the marks start again.
    FullPaint();
    parts[1]->SetY(6);
    EXPECT_EQ(m_stage->PendingMarks(), 1u);
}

TEST_F(StagePaintTest, ACachedNodeIsRedrawnFromItsPictureWhileItOnlyMoves)
{
    auto node = std::make_shared<CountingNode>();
    node->SetCacheAsBitmap(true);
    m_stage->AddChild(node);
    FullPaint();
    EXPECT_EQ(node->Paints(), 1);

    node->SetPosition(50, 60);
    const QImage moved = FullPaint();
    EXPECT_EQ(node->Paints(), 1);
    EXPECT_EQ(moved.pixelColor(60, 70), QColor(Qt::blue));

    node->SetColor(Qt::green);
    const QImage changed = FullPaint();
    EXPECT_EQ(node->Paints(), 2);
    EXPECT_EQ(changed.pixelColor(60, 70), QColor(Qt::green));
}

TEST_F(StagePaintTest, ACachedNodeOutsideItsMaskLetsItsPictureGoAndDrawsAgainWhenBack)
{
    auto list = Group("list");
    auto window = Shape::Rect(0, 0, 100, 100, Qt::white);
    m_stage->AddChild(window);
    list->SetMask(window);
    auto row = std::make_shared<CountingNode>();
    row->SetCacheAsBitmap(true);
    list->AddChild(row);
    FullPaint();
    EXPECT_FALSE(row->Cache().image.isNull());

    row->SetY(150);
    FullPaint();
    EXPECT_TRUE(row->Cache().image.isNull());

    row->SetY(40);
    const QImage back = FullPaint();
    EXPECT_EQ(row->Paints(), 2);
    EXPECT_EQ(back.pixelColor(10, 50), QColor(Qt::blue));
}
