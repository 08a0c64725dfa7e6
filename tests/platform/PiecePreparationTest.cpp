// The pictures of a screen's pieces, rasterised on other threads before its first paint: the paint takes them
// instead of rasterising, and what it shows is what it would have rasterised itself.

#include "StageFixture.h"

#include "platform/display/DisplayContainer.h"
#include "platform/display/SvgPiece.h"
#include "platform/display/art/PiecePreparation.h"

#include <QSemaphore>
#include <QThreadPool>

using namespace platform;

namespace
{
constexpr double DEVICE_SCALE = 1.5;

// A piece of a 40 px box: a disc with a stroke, so that a picture made at another size or place shows it.
std::shared_ptr<const PieceData> Disc(QColor color)
{
    const QString svg = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40" width="40" )"
                                       R"(height="40"><circle cx="20" cy="20" r="17" fill="%1" stroke="#23213A" )"
                                       R"(stroke-width="3"/></svg>)")
                            .arg(color.name());
    return std::make_shared<const PieceData>(PieceData{svg.toUtf8(), QRectF(0, 0, 40, 40), {}});
}
} // namespace

class PiecePreparationTest : public StageFixture
{
protected:
    void SetUp() override
    {
        StageFixture::SetUp();
        PieceCache::Instance().Clear();
        m_stage->SetDeviceScale(DEVICE_SCALE);
    }
    void TearDown() override
    {
        m_threads.waitForDone();
        // Whatever a test left waiting is let go with the frame after it.
        PieceCache::Instance().BeginFrame();
        PieceCache::Instance().EndFrame();
        PieceCache::Instance().Clear();
        StageFixture::TearDown();
    }
    SvgPiece::Ptr Show(const std::shared_ptr<const PieceData>& data, QPointF at, DisplayContainer* parent = nullptr)
    {
        auto piece = SvgPiece::Create(data);
        piece->SetPosition(at.x(), at.y());
        (parent ? parent : m_stage.get())->AddChild(piece);
        return piece;
    }
    // Prepares the whole stage and waits until the threads have made every picture.
    void PrepareAll()
    {
        Preparation().Prepare(*m_stage, DEVICE_SCALE, Start());
        m_threads.waitForDone();
    }
    static PiecePreparation& Preparation() { return PiecePreparation::Instance(); }
    PiecePreparation::Start Start()
    {
        return [this](std::function<void()> work) { m_threads.start(std::move(work)); };
    }

    QThreadPool m_threads;
};

TEST_F(PiecePreparationTest, ThePaintTakesThePicturesMadeAheadAndShowsWhatItWouldHaveMadeItself)
{
    // Shown upright at two sizes, one of them inside a scaled group; turned, hidden, off the stage and inside a group
    // kept as one picture, which the paint makes no upright picture of at the stage's size or never shows.
    const auto red = Disc(Qt::red);
    const auto blue = Disc(Qt::blue);
    Show(red, {10, 10});
    auto group = Group("Half");
    group->SetPosition(100, 20);
    group->SetScale(0.5);
    Show(blue, {0, 0}, group.get());
    Show(Disc(Qt::green), {60, 120})->SetRotation(30);
    Show(Disc(Qt::yellow), {120, 120})->SetVisible(false);
    Show(Disc(Qt::cyan), {STAGE_SIDE + 10.0, 0});
    auto kept = Group("Kept");
    kept->SetPosition(10, 120);
    kept->SetCacheAsBitmap(true);
    Show(Disc(Qt::magenta), {0, 0}, kept.get());
    const int before = PieceCache::Instance().Rasterisations();
    const QImage painted = m_stage->RenderImage(DEVICE_SCALE);
    const int rasterised = PieceCache::Instance().Rasterisations() - before;
    PieceCache::Instance().Clear();
    kept->Cache() = {};

    PrepareAll();
    EXPECT_EQ(Preparation().Waiting(), 2);
    // A second ask for what is already being made, or already in the cache, adds nothing.
    PrepareAll();
    EXPECT_EQ(Preparation().Waiting(), 2);

    EXPECT_EQ(m_stage->RenderImage(DEVICE_SCALE), painted);
    EXPECT_EQ(Preparation().Waiting(), 0);
    // The same pictures as before, in the cache as before.
    EXPECT_EQ(PieceCache::Instance().Rasterisations() - before - rasterised, rasterised);
    PrepareAll();
    EXPECT_EQ(Preparation().Waiting(), 0);
}

TEST_F(PiecePreparationTest, APictureNoPaintTakesGoesWithTheFrameThatWouldHaveShownIt)
{
    auto piece = Show(Disc(Qt::red), {10, 10});
    PrepareAll();
    ASSERT_EQ(Preparation().Waiting(), 1);
    // Hidden before its paint: the frame meant to show it does not take it, and lets it go.
    piece->SetVisible(false);
    m_stage->RenderImage(DEVICE_SCALE);
    EXPECT_EQ(Preparation().Waiting(), 0);

    // One no thread has begun when the paint comes is made by the paint, once.
    piece->SetVisible(true);
    PieceCache::Instance().Clear();
    m_threads.setMaxThreadCount(1);
    QSemaphore busy;
    m_threads.start([&busy] { busy.acquire(); });
    Preparation().Prepare(*m_stage, DEVICE_SCALE, Start());
    const int before = PieceCache::Instance().Rasterisations();
    const QImage painted = m_stage->RenderImage(DEVICE_SCALE);
    EXPECT_EQ(PieceCache::Instance().Rasterisations(), before + 1);
    EXPECT_EQ(Preparation().Waiting(), 0);
    busy.release();
    m_threads.waitForDone();
    EXPECT_EQ(painted.pixelColor(30 * DEVICE_SCALE, 30 * DEVICE_SCALE), QColor(Qt::red));
}
