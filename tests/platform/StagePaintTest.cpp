// What the stage paints: nothing when still, only what changed when not, and pictures of cached nodes reused.

#include "CountingNode.h"
#include "StageFixture.h"

#include "platform/display/Bitmap.h"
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

TEST_F(StagePaintTest, ChangesFarApartArePaintedApartAndWhatLiesBetweenThemIsNot)
{
    constexpr int DOTS_A_ROW = 6;
    constexpr double DOT_SPACING = 30;
    auto backdrop = std::make_shared<CountingNode>();
    backdrop->SetScale(STAGE_SIDE / CountingNode::SIDE);
    m_stage->AddChild(backdrop);
    auto corner = std::make_shared<CountingNode>();
    m_stage->AddChild(corner);
    auto middle = std::make_shared<CountingNode>();
    middle->SetPosition(90, 90);
    m_stage->AddChild(middle);
    // A row of dots along the top and one along the bottom, more places than the damage keeps apart, a box that
    // shows for the first time, and dots moving beside the stage, where nothing is seen.
    std::vector<Shape::Ptr> dots;
    for (int i = 0; i < 3 * DOTS_A_ROW; ++i)
        dots.push_back(Box(QString::number(i), QRectF(0, 0, 3, 3), nullptr, Qt::black));
    auto place = [&](int shift)
    {
        for (int i = 0; i < DOTS_A_ROW; ++i)
        {
            dots[static_cast<size_t>(i)]->SetPosition(30 + i * DOT_SPACING + shift, 2);
            dots[static_cast<size_t>(DOTS_A_ROW + i)]->SetPosition(30 + i * DOT_SPACING + shift, 185);
            dots[static_cast<size_t>(2 * DOTS_A_ROW + i)]->SetPosition(STAGE_SIDE + 20 + shift, i * DOT_SPACING);
        }
    };
    place(0);
    auto late = Box("late", QRectF(150, 150, 10, 10));
    late->SetVisible(false);
    QImage screen = FullPaint();
    const int backdropPaints = backdrop->Paints(), cornerPaints = corner->Paints(), middlePaints = middle->Paints();

    place(1);
    late->SetVisible(true);
    RepaintDamage(screen);
    EXPECT_EQ(middle->Paints(), middlePaints) << "nothing changed between the rows";
    EXPECT_EQ(corner->Paints(), cornerPaints) << "a box shown for the first time has no old place at the corner";
    // The dots of a row are painted as one rectangle, and the box near the bottom with them, but the rows apart.
    EXPECT_EQ(backdrop->Paints() - backdropPaints, 2);
    EXPECT_EQ(screen, m_stage->RenderImage());
}

namespace
{
struct Photos : NamedCase
{
    QImage::Format format;
    // The photos' own alpha, and the strip's.
    int pixelAlpha;
    double alpha;
    // Cards with clear corners.
    bool rounded;
    // Whether the band below the photos is still painted whole, and if not, at most which share of it.
    bool paintsBelow;
    double shownAtMost;
};
} // namespace

class StageCoverTest : public StagePaintTest, public testing::WithParamInterface<Photos>
{
};

namespace
{
constexpr double PAGE_W = 120, PAGE_H = 60, LEFT = 40, TOP = 70;

struct Banner
{
    std::shared_ptr<CountingNode> band;
    DisplayContainer::Ptr strip;
};

// A banner: a pattern over the whole stage, a band under the pages, and a strip of two photos sliding in a window
// that they fill.
Banner BuildBanner(Stage& stage, const Photos& photos)
{
    auto pattern = std::make_shared<CountingNode>();
    pattern->SetScale(stage.StageWidth() / CountingNode::SIDE);
    pattern->SetColor(Qt::darkCyan);
    stage.AddChild(pattern);
    auto band = std::make_shared<CountingNode>();
    band->SetPosition(LEFT, TOP);
    band->SetScaleX(PAGE_W / CountingNode::SIDE);
    band->SetScaleY(PAGE_H / CountingNode::SIDE);
    band->SetColor(Qt::red);
    stage.AddChild(band);
    auto window = Shape::Rect(LEFT, TOP, PAGE_W, PAGE_H, Qt::white);
    stage.AddChild(window);
    auto strip = DisplayContainer::Create();
    stage.AddChild(strip);
    strip->SetMask(window);
    strip->SetAlpha(photos.alpha);
    for (int i = 0; i < 2; ++i)
    {
        constexpr double CORNER = 12;
        QImage photo(QSize(PAGE_W, PAGE_H), photos.format);
        QColor colour = i == 0 ? QColor(Qt::yellow) : QColor(Qt::blue);
        colour.setAlpha(photos.pixelAlpha);
        photo.fill(photos.rounded ? QColor(Qt::transparent) : colour);
        if (photos.rounded)
        {
            QPainter p(&photo);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawRoundedRect(photo.rect(), CORNER, CORNER);
        }
        auto page = Bitmap::Create(photo);
        page->SetPosition(LEFT + i * PAGE_W, TOP);
        strip->AddChild(page);
    }
    return {band, strip};
}
} // namespace

// Shown at a scale that puts the pages' edges between device pixels, and compared with the same banner painted whole
// on a stage of its own, which at its first paint knows nothing to be opaque.
TEST_P(StageCoverTest, WhatOpaquePhotosCoverIsPaintedOnlyByThem)
{
    constexpr double SCALE = 0.648;
    const Banner banner = BuildBanner(*m_stage, GetParam());
    auto paint = [&](QImage& screen)
    {
        QPainter painter(&screen);
        painter.scale(SCALE, SCALE);
        m_stage->Render(painter, PaintContext{SCALE}, m_stage->CollectDamage());
    };
    QImage screen(QSizeF(QSizeF(STAGE_SIDE, STAGE_SIDE) * SCALE).toSize(), QImage::Format_ARGB32_Premultiplied);
    screen.fill(m_stage->Background());
    paint(screen);

    // A turn, in steps that end between device pixels, and on past the last page, which then leaves a part of the
    // window to the band.
    for (double x : {-7.3, -31.9, -64.2, -101.7, -PAGE_W, -PAGE_W - 33.3, -PAGE_W - 50.6})
    {
        banner.strip->SetX(x);
        paint(screen);
        const int bandPixels = qRound(PAGE_W * SCALE) * qRound(PAGE_H * SCALE);
        if (x < -PAGE_W)
            EXPECT_GT(AreaOf(banner.band->LastShown().value_or(QRegion(screen.rect()))), bandPixels / 4) << x;
        else if (GetParam().paintsBelow)
            EXPECT_FALSE(banner.band->LastShown()) << x;
        else
            // Only a pixel or two around the window, where the photos' edges fall between pixels, and the corners.
            EXPECT_LT(AreaOf(banner.band->LastShown().value_or(QRegion(screen.rect()))),
                      bandPixels * GetParam().shownAtMost)
                << x;
        const auto reference = Stage::Create(m_stage->Size());
        BuildBanner(*reference, GetParam()).strip->SetX(x);
        EXPECT_EQ(screen, reference->RenderImage(SCALE)) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageCoverTest,
    testing::Values(Photos{{"Opaque"}, QImage::Format_RGB32, 255, 1.0, false, false, 0.25},
                    Photos{{"OpaqueWithClearCorners"}, QImage::Format_ARGB32_Premultiplied, 255, 1.0, true, false, 0.75},
                    Photos{{"ClearAll"}, QImage::Format_ARGB32_Premultiplied, 200, 1.0, false, true, 1.0},
                    Photos{{"SeenThrough"}, QImage::Format_RGB32, 255, 0.5, false, true, 1.0}),
    [](const testing::TestParamInfo<Photos>& info) { return info.param.name; });
