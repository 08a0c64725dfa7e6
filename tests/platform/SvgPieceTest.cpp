// Still pieces of artwork: rasterised once for each scale on first sight, into one bounded cache for all instances.

#include "CountingNode.h"
#include "StageFixture.h"

#include "platform/display/SvgPiece.h"

#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace platform;

namespace
{
const QRectF PIECE_BOUNDS(0, 0, 40, 40);

// A piece of a 100 px box whose drawing is the given shapes.
std::shared_ptr<const PieceData> Drawing(const QString& shapes)
{
    const QString svg = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" )"
                                       R"(width="100" height="100">%1</svg>)")
                            .arg(shapes);
    return std::make_shared<const PieceData>(PieceData{svg.toUtf8(), QRectF(0, 0, 100, 100), {}});
}

std::shared_ptr<const PieceData> Piece(QColor color)
{
    const QString svg = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40" width="40" )"
                                       R"(height="40"><rect width="40" height="40" fill="%1"/></svg>)")
                            .arg(color.name());
    return std::make_shared<const PieceData>(PieceData{svg.toUtf8(), PIECE_BOUNDS, {}});
}

// A screen that keeps nothing but counts the pictures drawn on it and how many of them the painter's transform
// had changed for.
class DrawCounter : public QPaintDevice, QPaintEngine
{
public:
    static constexpr int SIDE = 200;
    static constexpr int DPI = 96;

    int Pictures() const { return m_pictures; }
    int PicturesAfterATransformChange() const { return m_afterChange; }

    QPaintEngine* paintEngine() const override { return const_cast<DrawCounter*>(this); }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override
    {
        m_changed = m_changed || (state.state() & QPaintEngine::DirtyTransform);
    }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        ++m_pictures;
        m_afterChange += m_changed ? 1 : 0;
        m_changed = false;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric)
        {
        case PdmWidth:
        case PdmHeight:
            return SIDE;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return DPI;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    int m_pictures = 0;
    int m_afterChange = 0;
    bool m_changed = false;
};
} // namespace

class SvgPieceTest : public StageFixture
{
protected:
    void SetUp() override
    {
        StageFixture::SetUp();
        Cache().Clear();
        m_before = Cache().Rasterisations();
    }
    void TearDown() override
    {
        Cache().SetBudget(PieceCache::DEFAULT_BUDGET);
        Cache().Clear();
        StageFixture::TearDown();
    }
    static PieceCache& Cache() { return PieceCache::Instance(); }
    SvgPiece::Ptr Show(const std::shared_ptr<const PieceData>& data, QPointF at)
    {
        auto piece = SvgPiece::Create(data);
        piece->SetPosition(at.x(), at.y());
        m_stage->AddChild(piece);
        return piece;
    }

    int Rasterised() const { return Cache().Rasterisations() - m_before; }

    int m_before = 0;
};

TEST_F(SvgPieceTest, InstancesShareOnePicturePerScale)
{
    const auto data = Piece(Qt::blue);
    Show(data, {0, 0});
    auto big = Show(data, {50, 0});
    const QImage first = m_stage->RenderImage();
    EXPECT_EQ(first.pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_EQ(Rasterised(), 1);

    big->SetScale(2);
    m_stage->RenderImage();
    EXPECT_EQ(Rasterised(), 2);
    big->SetX(100);
    m_stage->RenderImage();
    m_stage->RenderImage(2.0); // the small one at twice the size is the big one's picture
    EXPECT_EQ(Rasterised(), 3);
}

TEST_F(SvgPieceTest, TheCacheKeepsWhatItsFramesShowAndGivesTheRestUpToItsBudget)
{
    const qint64 onePicture = static_cast<qint64>(PIECE_BOUNDS.width() * PIECE_BOUNDS.height()) * 4;
    Cache().SetBudget(2 * onePicture);
    std::vector<SvgPiece::Ptr> shown;
    for (const QColor color : {Qt::red, Qt::green, Qt::blue, Qt::yellow})
        shown.push_back(Show(Piece(color), {0, 0}));
    m_stage->RenderImage();
    EXPECT_EQ(Rasterised(), 4);
    // A scene that shows more than the budget is copied from the cache from its second frame on.
    m_stage->RenderImage();
    m_stage->RenderImage();
    EXPECT_EQ(Rasterised(), 4);

    for (const auto& piece : shown)
        piece->RemoveFromParent();
    Show(Piece(Qt::black), {0, 0});
    m_stage->RenderImage();
    m_stage->RenderImage();
    EXPECT_EQ(Rasterised(), 5);
    EXPECT_LE(Cache().Bytes(), 2 * onePicture);
}

TEST_F(SvgPieceTest, ATurnedPieceShowsWhereItIsTurnedToAndIsTurnedOnceForEachStep)
{
    const auto data = Piece(Qt::blue);
    auto piece = Show(data, {100, 60});
    piece->SetRotation(30);
    piece->SetScale(1.5);
    const QImage shown = m_stage->RenderImage();
    const QTransform turned = piece->StageTransform();
    // Well inside each corner of the turned square, and well outside its edges.
    for (const QPointF inside : {QPointF(4, 4), QPointF(36, 4), QPointF(36, 36), QPointF(4, 36), QPointF(20, 20)})
        EXPECT_EQ(shown.pixelColor(turned.map(inside).toPoint()), QColor(Qt::blue)) << inside.x() << ',' << inside.y();
    for (const QPointF outside : {QPointF(-4, 20), QPointF(44, 20), QPointF(20, -4), QPointF(20, 44)})
        EXPECT_EQ(shown.pixelColor(turned.map(outside).toPoint()), m_stage->Background())
            << outside.x() << ',' << outside.y();

    const qint64 bytes = Cache().Bytes();
    piece->SetRotation(30.01);
    EXPECT_EQ(m_stage->RenderImage(), shown);
    EXPECT_EQ(Cache().Bytes(), bytes);
    piece->SetRotation(45);
    m_stage->RenderImage();
    EXPECT_GT(Cache().Bytes(), bytes);
}

// What a piece leaves clear is neither kept nor copied, and what it shows is what its whole picture shows.
TEST_F(SvgPieceTest, APieceKeepsAndCopiesOnlyWhatItPaints)
{
    const QString corner = QStringLiteral(R"(<circle cx="80" cy="20" r="10" fill="#12805A"/>)");
    const QString diagonal = QStringLiteral(R"(<rect x="2" y="2" width="16" height="16" fill="#CF3A36"/>)"
                                            R"(<rect x="82" y="82" width="16" height="16" fill="#23213A"/>)");
    for (const QString& shapes : {corner, diagonal, QString()})
    {
        Cache().Clear();
        const auto data = Drawing(shapes);
        auto piece = Show(data, {30.4, 50.6});
        const QImage shown = m_stage->RenderImage();
        piece->RemoveFromParent();

        QImage whole(100, 100, QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        {
            QSvgRenderer renderer(data->svg);
            QPainter p(&whole);
            p.setRenderHint(QPainter::Antialiasing);
            renderer.render(&p, QRectF(whole.rect()));
        }
        QImage expected = m_stage->RenderImage();
        {
            QPainter p(&expected);
            p.drawImage(QPoint(30, 51), whole);
        }
        EXPECT_EQ(shown, expected) << shapes.toStdString();

        const PiecePicture picture = Cache().Get(data, 1.0);
        qint64 painted = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (whole.pixel(x, y) != 0)
                {
                    ++painted;
                    const QPoint at = QPoint(x, y) - picture.offset;
                    const bool copied = picture.bands.isEmpty()
                                            ? picture.image.rect().contains(at)
                                            : std::any_of(picture.bands.begin(), picture.bands.end(),
                                                          [at](const QRect& band) { return band.contains(at); });
                    ASSERT_TRUE(copied) << shapes.toStdString() << ' ' << x << ',' << y;
                }
        qint64 copied = picture.image.width() * picture.image.height();
        if (!picture.bands.isEmpty())
            copied = std::accumulate(picture.bands.begin(), picture.bands.end(), qint64(0),
                                     [](qint64 sum, const QRect& band) { return sum + band.width() * band.height(); });
        // Each drawing paints under a tenth of its box; what is copied of it stays within twice what it paints.
        EXPECT_LE(copied, 2 * painted + 4 * 40) << shapes.toStdString();
        EXPECT_LE(Cache().Bytes(), picture.image.sizeInBytes());
    }
}

// A piece shown turned is copied from its turned picture alone: its upright picture, which only a turning not yet
// kept needs, is not kept as shown, and gives way to what the frame does show.
TEST_F(SvgPieceTest, APieceShownTurnedLetsItsUprightPictureGiveWay)
{
    const qint64 onePicture = static_cast<qint64>(PIECE_BOUNDS.width() * PIECE_BOUNDS.height()) * 4;
    Cache().SetBudget(3 * onePicture);
    const auto data = Piece(Qt::blue);
    auto piece = Show(data, {100, 60});
    piece->SetRotation(30);
    m_stage->RenderImage();
    EXPECT_TRUE(Cache().Holds(data, 1.0));

    Show(Piece(Qt::red), {0, 0});
    m_stage->RenderImage();
    m_stage->RenderImage();
    const QImage shown = m_stage->RenderImage();
    EXPECT_FALSE(Cache().Holds(data, 1.0));
    EXPECT_LE(Cache().Bytes(), 3 * onePicture);
    EXPECT_EQ(Rasterised(), 2);
    EXPECT_EQ(shown.pixelColor(piece->StageTransform().map(QPointF(20, 20)).toPoint()), QColor(Qt::blue));

    // A new turning makes it again.
    piece->SetRotation(45);
    const QImage turned = m_stage->RenderImage();
    EXPECT_EQ(Rasterised(), 3);
    EXPECT_EQ(turned.pixelColor(piece->StageTransform().map(QPointF(20, 20)).toPoint()), QColor(Qt::blue));
}

// A picture opaque to its edges, a backdrop, is copied line by line instead of blended over what it covers, and shows
// what blending it would, faded or not; one with anything clear in it is still blended.
TEST_F(SvgPieceTest, APictureOpaqueToItsEdgesIsCopiedAsItStandsAndShowsWhatBlendingItWould)
{
    const QString backdrop = QStringLiteral(R"(<rect width="100" height="100" fill="#2E7DBA"/>)"
                                            R"(<circle cx="50" cy="50" r="30" fill="#FFD25A"/>)");
    const QString clearCorners = QStringLiteral(R"(<circle cx="50" cy="50" r="50" fill="#2E7DBA"/>)");
    struct Case
    {
        QString shapes;
        bool opaque;
        double alpha;
    };
    for (const Case& c : {Case{backdrop, true, 1.0}, Case{backdrop, true, 0.5}, Case{clearCorners, false, 1.0}})
    {
        Cache().Clear();
        // Below it, a node that paints only where it is told it shows, as one that copies a picture does.
        auto under = std::make_shared<CountingNode>();
        under->SetScale(STAGE_SIDE / CountingNode::SIDE);
        under->SetColor(QColor(0xCF, 0x3A, 0x36));
        m_stage->AddChild(under);
        const auto data = Drawing(c.shapes);
        auto piece = Show(data, {30.4, 50.6});
        piece->SetAlpha(c.alpha);
        const QImage shown = m_stage->RenderImage();
        EXPECT_EQ(Cache().Get(data, 1.0).image.format() == QImage::Format_RGB32, c.opaque) << c.shapes.toStdString();
        // Painted again, now that the stage knows the piece hides what lies below it, where it is and nowhere else.
        const QImage again = m_stage->RenderImage();

        piece->RemoveFromParent();
        QImage expected = m_stage->RenderImage();
        {
            QPainter p(&expected);
            p.setOpacity(c.alpha);
            p.drawImage(QPoint(30, 51), PieceCache::Rasterise(*data, QSize(100, 100)));
        }
        EXPECT_EQ(shown, expected) << c.shapes.toStdString() << ' ' << c.alpha;
        EXPECT_EQ(again, expected) << c.shapes.toStdString() << ' ' << c.alpha;
        m_stage->RemoveChildAt(0);
    }
}

// Eyes closing in a blink: squeezed along one axis, frame after frame, the piece is drawn from the one picture of
// its rest size, and covers what the squeeze covers.
TEST_F(SvgPieceTest, APieceSqueezedStepByStepIsDrawnFromItsRestPicture)
{
    auto piece = Show(Piece(Qt::blue), {100, 100});
    m_stage->RenderImage();
    EXPECT_EQ(Rasterised(), 1);
    for (const double squeeze : {0.9, 0.7, 0.5, 0.3, 0.1})
    {
        piece->SetScaleY(squeeze);
        const QImage shown = m_stage->RenderImage();
        const double height = PIECE_BOUNDS.height() * squeeze;
        EXPECT_EQ(shown.pixelColor(120, 100 + qRound(height / 2)), QColor(Qt::blue)) << squeeze;
        EXPECT_EQ(shown.pixelColor(120, 100 + qRound(height) + 2), m_stage->Background()) << squeeze;
        EXPECT_EQ(shown.pixelColor(138, 100 + qRound(height / 2)), QColor(Qt::blue)) << squeeze;
    }
    EXPECT_EQ(Rasterised(), 1);
}

// A piece of any size is turned once, on the first frame that shows the turning, and copied from then on; what it
// shows is where it is turned to.
TEST_F(SvgPieceTest, ABigTurnedPieceIsTurnedOnceAndCopiedFromThenOn)
{
    constexpr double BIG = 3; // 120 px a side
    const auto data = Piece(Qt::blue);
    auto piece = Show(data, {60, 20});
    piece->SetScale(BIG);
    piece->SetRotation(20);
    const int turnings = Cache().Turnings();
    const QImage first = m_stage->RenderImage();
    EXPECT_EQ(Cache().Turnings(), turnings + 1);
    const qint64 kept = Cache().Bytes();
    EXPECT_EQ(m_stage->RenderImage(), first);
    EXPECT_EQ(Cache().Turnings(), turnings + 1);
    EXPECT_EQ(Cache().Bytes(), kept);
    const QTransform turned = piece->StageTransform();
    for (const QPointF inside : {QPointF(3, 3), QPointF(37, 3), QPointF(37, 37), QPointF(3, 37)})
        EXPECT_EQ(first.pixelColor(turned.map(inside).toPoint()), QColor(Qt::blue));
    for (const QPointF outside : {QPointF(-2, 20), QPointF(42, 20), QPointF(20, -2), QPointF(20, 42)})
        EXPECT_EQ(first.pixelColor(turned.map(outside).toPoint()), m_stage->Background());
}

TEST_F(SvgPieceTest, APieceThatNoNodeShowsAnyMoreGivesUpItsPicturesAtTheNextFrame)
{
    const auto left = Piece(Qt::red);   // a screen that goes
    const auto kept = Piece(Qt::green); // a node taken off the stage but still held
    const auto again = Piece(Qt::blue); // a screen that goes and is built again before the next frame
    auto gone = Show(left, {0, 0});
    gone->SetRotation(30); // turned, so it has an upright and a turned picture
    auto held = Show(kept, {50, 0});
    auto rebuilt = Show(again, {100, 0});
    m_stage->RenderImage();
    m_stage->RenderImage(); // the turning is held, and kept
    const qint64 onePicture = static_cast<qint64>(PIECE_BOUNDS.width() * PIECE_BOUNDS.height()) * 4;
    const qint64 all = Cache().Bytes();
    ASSERT_GT(all, 3 * onePicture);

    gone->RemoveFromParent();
    gone.reset();
    held->RemoveFromParent();
    rebuilt->RemoveFromParent();
    rebuilt = Show(again, {100, 0});
    EXPECT_EQ(Cache().Bytes(), all); // nothing goes before the frame
    m_stage->RenderImage();
    EXPECT_EQ(Cache().Bytes(), 2 * onePicture);
    m_stage->AddChild(held);
    m_stage->RenderImage();
    EXPECT_EQ(Rasterised(), 3);
}

TEST_F(SvgPieceTest, ABigPieceOfOneColourKeepsThatColourAndIsFilled)
{
    constexpr double SCREENFUL = 3.5; // 280 px a side on a stage shown at twice its size
    constexpr double DEVICE_SCALE = 2;
    auto piece = Show(Piece(Qt::blue), {10, 10});
    piece->SetScale(SCREENFUL);
    const QImage upright = m_stage->RenderImage(DEVICE_SCALE);
    EXPECT_LT(Cache().Bytes(), 64);
    for (const QPoint inside : {QPoint(20, 20), QPoint(299, 20), QPoint(20, 299), QPoint(299, 299)})
        EXPECT_EQ(upright.pixelColor(inside), QColor(Qt::blue)) << inside.x() << "," << inside.y();
    for (const QPoint outside : {QPoint(19, 150), QPoint(300, 150), QPoint(150, 19), QPoint(150, 300)})
        EXPECT_EQ(upright.pixelColor(outside), m_stage->Background()) << outside.x() << "," << outside.y();

    piece->SetPosition(75, 5); // turned, all of it on the stage
    piece->SetRotation(30);
    const QImage turned = m_stage->RenderImage(DEVICE_SCALE);
    const QTransform shown = piece->StageTransform() * QTransform::fromScale(DEVICE_SCALE, DEVICE_SCALE);
    for (const QPointF inside : {QPointF(3, 3), QPointF(37, 3), QPointF(37, 37), QPointF(3, 37)})
        EXPECT_EQ(turned.pixelColor(shown.map(inside).toPoint()), QColor(Qt::blue));
    for (const QPointF outside : {QPointF(-2, 20), QPointF(42, 20), QPointF(20, -2), QPointF(20, 42)})
        EXPECT_EQ(turned.pixelColor(shown.map(outside).toPoint()), m_stage->Background());
}

TEST_F(SvgPieceTest, PiecesAreCopiedToTheirPixelsWithoutAPainterTransformForEach)
{
    constexpr int PIECES = 10;
    const auto data = Piece(Qt::blue);
    auto group = Group("group");
    group->SetPosition(3.4, 5.6);
    for (int i = 0; i < PIECES; ++i)
    {
        auto piece = SvgPiece::Create(data);
        piece->SetPosition(i * 15.3, i * 10.7);
        piece->SetRotation(i % 2 ? 30 : 0);
        group->AddChild(piece);
    }
    m_stage->CollectDamage();
    DrawCounter screen;
    {
        QPainter painter(&screen);
        m_stage->Render(painter, PaintContext{}, QRegion(QRect(0, 0, STAGE_SIDE, STAGE_SIDE)));
    }
    EXPECT_EQ(screen.Pictures(), PIECES);
    EXPECT_LE(screen.PicturesAfterATransformChange(), 1);
}
