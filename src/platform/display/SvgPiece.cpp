#include "platform/display/SvgPiece.h"

#include "platform/display/TurnedPicture.h"
#include "platform/display/art/PiecePreparation.h"

#include <QSvgRenderer>

#include <cmath>

namespace platform
{

namespace
{
// Pictures are kept in steps of 2 % of scale: close enough to look sharp, coarse enough that a growing button
// does not rasterise on every frame.
constexpr double SCALE_STEP = 1.02;
constexpr double MAX_PIXELS = 4096.0 * 4096.0;
// Turnings are told apart by the cosine and sine of their angle in steps of 1/256: about a quarter of a degree,
// which moves the far end of a piece the height of the screen by less than its outline is wide.
constexpr double TURN_STEPS = 256;
constexpr double MIN_SCALE = 1e-3;
constexpr size_t HASH_FACTOR = 31;

// The nearest whole number, halves away from zero, as std::lround gives it but without a call into the maths
// library: every piece of every frame is looked up by numbers rounded so.
int Nearest(double x)
{
    return x >= 0 ? static_cast<int>(x + 0.5) : -static_cast<int>(0.5 - x);
}

int BucketOf(double scale)
{
    return Nearest(std::log(std::max(scale, 1e-3)) / std::log(SCALE_STEP));
}

// Squeezed flat, a piece shows nothing.
bool IsFlat(const QTransform& t)
{
    return std::abs(t.determinant()) < MIN_SCALE * MIN_SCALE;
}
} // namespace

// The scale of its longer axis. A piece squeezed along one axis (eyes closing in a blink) then keeps the one picture
// of its rest size through the whole squeeze and is only ever drawn smaller than it, never stretched from a smaller
// one: a scale that follows the squeeze rasterised the piece again on every frame of it, and a blurred picture at
// that.
double PieceCache::RasterScaleOf(const QTransform& t)
{
    // Not std::hypot, which guards against overflow that scales never reach and costs several times as much.
    return std::sqrt(std::max(t.m11() * t.m11() + t.m12() * t.m12(), t.m21() * t.m21() + t.m22() * t.m22()));
}

// At the very scale asked for, which is the one a still screen keeps asking for: the picture then goes to the screen
// pixel for pixel.
QSize PieceCache::PictureSize(const PieceData& piece, double scale)
{
    QSizeF px = piece.bounds.size() * scale;
    if (px.width() * px.height() > MAX_PIXELS)
        px.scale(QSizeF(4096, 4096), Qt::KeepAspectRatio);
    return px.toSize().expandedTo(QSize(1, 1));
}

QImage PieceCache::Rasterise(const PieceData& piece, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(piece.svg);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

bool PieceCache::Holds(const std::shared_ptr<const PieceData>& piece, double scale) const
{
    const auto it = m_entries.find(Key{piece.get(), BucketOf(scale)});
    return it != m_entries.end() && !it->second.owner.owner_before(piece) && !piece.owner_before(it->second.owner);
}

size_t PieceCache::KeyHash::operator()(const Key& key) const
{
    size_t hash = std::hash<const void*>()(key.piece);
    for (const int part : {key.bucket, key.turn11, key.turn12, key.turn21, key.turn22})
        hash = hash * HASH_FACTOR + static_cast<size_t>(part);
    return hash;
}

int PieceCache::Bucket(double scale)
{
    if (scale != m_lastScale)
    {
        m_lastScale = scale;
        m_lastBucket = BucketOf(scale);
    }
    return m_lastBucket;
}

PieceCache& PieceCache::Instance()
{
    static PieceCache s_instance;
    return s_instance;
}

void PieceCache::SetBudget(qint64 bytes)
{
    m_budget = bytes;
    Evict();
}

void PieceCache::FitToScreen(QSize devicePixels)
{
    constexpr qint64 BYTES_PER_PIXEL = 4;
    SetBudget(SCREENS_KEPT * BYTES_PER_PIXEL * devicePixels.width() * devicePixels.height());
}

void PieceCache::Clear()
{
    m_entries.clear();
    m_lru.clear();
    m_turnedLru.clear();
    m_bytes = 0;
}

const PieceCache::Entry* PieceCache::Find(const Key& key, const std::shared_ptr<const PieceData>& piece)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    // The entry's own reference keeps its piece's control block, so the same block means the same piece; comparing
    // blocks takes no lock, unlike making a shared pointer of the weak one.
    if (!it->second.owner.owner_before(piece) && !piece.owner_before(it->second.owner))
    {
        std::list<Key>& lru = LruOf(key);
        lru.splice(lru.begin(), lru, it->second.lru);
        it->second.shownInFrame = m_frame;
        return &it->second;
    }
    // Another piece now lives at the address of one that is gone.
    m_bytes -= it->second.picture.Bytes();
    LruOf(key).erase(it->second.lru);
    m_entries.erase(it);
    return nullptr;
}

void PieceCache::Keep(const Key& key, const std::shared_ptr<const PieceData>& piece, const PiecePicture& picture,
                      QPointF topLeft)
{
    std::list<Key>& lru = LruOf(key);
    lru.push_front(key);
    m_entries[key] = Entry{piece, picture, lru.begin(), topLeft, m_frame};
    m_bytes += picture.Bytes();
    Evict();
}

PiecePicture PieceCache::Get(const std::shared_ptr<const PieceData>& piece, double scale)
{
    const Key key{piece.get(), Bucket(scale)};
    if (const Entry* entry = Find(key, piece))
        return entry->picture;

    const QSize size = PictureSize(*piece, scale);
    // A picture made ahead for the screen being painted is taken as it is: it was made at this very size.
    auto prepared = PiecePreparation::Instance().Take(piece.get(), size);
    const PiecePicture picture = prepared ? *std::move(prepared) : PiecePicture::Of(Rasterise(*piece, size));
    ++m_rasterisations;
    Keep(key, piece, picture, {});
    return picture;
}

PiecePicture PieceCache::GetTurned(const std::shared_ptr<const PieceData>& piece, const QTransform& linear,
                                   QPointF& topLeft)
{
    // The turning without its size, in steps, and the size in the steps of the upright pictures: everything that
    // falls into one key is drawn as the key says, so a picture never depends on which frame made it.
    if (IsFlat(linear))
        return {};
    const double scale = RasterScaleOf(linear);
    const int bucket = Bucket(scale);
    const auto step = [scale](double m) { return Nearest(m / scale * TURN_STEPS); };
    const Key key{piece.get(), bucket, step(linear.m11()), step(linear.m12()), step(linear.m21()), step(linear.m22())};
    if (const Entry* entry = Find(key, piece))
    {
        topLeft = entry->topLeft;
        return entry->picture;
    }
    const double keyScale = std::pow(SCALE_STEP, bucket) / TURN_STEPS;
    const QTransform turned(key.turn11 * keyScale, key.turn12 * keyScale, key.turn21 * keyScale, key.turn22 * keyScale,
                            0, 0);
    const QRectF shown = turned.mapRect(piece->bounds);
    // At the very scale shown, as showing it upright would have made it: the picture that stands for the step is
    // then the same whether the piece was first shown upright or turned.
    const PiecePicture upright = Get(piece, scale);
    QImage image(shown.size().toSize().expandedTo(QSize(1, 1)) + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!upright.image.isNull())
    {
        QPainter p(&image);
        p.setTransform(turned * QTransform::fromTranslate(-shown.left(), -shown.top()));
        upright.DrawTurned(p, piece->bounds);
    }
    ++m_turnings;
    topLeft = shown.topLeft();
    const PiecePicture picture = PiecePicture::Of(image);
    Keep(key, piece, picture, topLeft);
    return picture;
}

void PieceCache::EndFrame()
{
    PiecePreparation::Instance().DropUntaken(m_frame);
}

void PieceCache::BeginFrame()
{
    ++m_frame;
    GiveUpUnheld();
    Evict();
}

bool PieceCache::MayGive(const std::list<Key>& lru) const
{
    if (lru.empty())
        return false;
    const auto it = m_entries.find(lru.back());
    return it == m_entries.end() || it->second.shownInFrame + 1 < m_frame;
}

void PieceCache::Evict()
{
    while (m_bytes > m_budget)
    {
        // The lists run from the latest shown to the least lately: once the last of one was shown in this frame or
        // the one before, so was all of it.
        std::list<Key>* lru = MayGive(m_turnedLru) ? &m_turnedLru : MayGive(m_lru) ? &m_lru : nullptr;
        if (!lru)
            return;
        const Key key = lru->back();
        lru->pop_back();
        auto it = m_entries.find(key);
        if (it != m_entries.end())
        {
            m_bytes -= it->second.picture.Bytes();
            m_entries.erase(it);
        }
    }
}

void PieceCache::GiveUpUnheld()
{
    if (!m_unheld.exchange(false))
        return;
    for (auto it = m_entries.begin(); it != m_entries.end();)
    {
        const auto owner = it->second.owner.lock();
        if (owner && !owner->holders.None())
        {
            ++it;
            continue;
        }
        m_bytes -= it->second.picture.Bytes();
        LruOf(it->first).erase(it->second.lru);
        it = m_entries.erase(it);
    }
}

SvgPiece::SvgPiece(std::shared_ptr<const PieceData> data) : m_data(std::move(data))
{
    if (m_data)
        m_data->holders.Add();
}

SvgPiece::~SvgPiece()
{
    if (m_data && m_data->holders.Remove())
        PieceCache::Instance().NoteUnheld();
}

void SvgPiece::PaintContent(QPainter& painter, const PaintContext& context) const
{
    // A copy: the painter's transform is reset for the copy.
    CopyThrough(painter, QTransform(painter.worldTransform()), context.shows);
}

bool SvgPiece::PaintThrough(QPainter& painter, const PaintContext& context, const QTransform& device) const
{
    CopyThrough(painter, device, context.shows);
    return true;
}

std::optional<SvgPiece::UprightCopy> SvgPiece::UprightCopyThrough(const QTransform& t) const
{
    // Turned or mirrored, it shows a turned picture, which is looked up by itself: the upright one is needed only to
    // make a turning not yet kept, so a piece shown turned neither looks it up nor keeps it from giving way.
    if (ShowsTurnedThrough(t))
        return std::nullopt;
    PiecePicture picture = PieceCache::Instance().Get(m_data, PieceCache::RasterScaleOf(t));
    if (!ShowsUprightAt(t, m_data->bounds, picture.size))
        return std::nullopt;
    const QPointF at = t.map(m_data->bounds.topLeft());
    return UprightCopy{std::move(picture), QPoint(qRound(at.x()), qRound(at.y()))};
}

QRect SvgPiece::OpaqueArea(const QTransform& device, double opacity) const
{
    if (opacity < 1 || !m_data || m_data->bounds.isEmpty())
        return {};
    const auto copy = UprightCopyThrough(device);
    return copy ? copy->picture.OpaquePixels(copy->at) : QRect();
}

void SvgPiece::CopyThrough(QPainter& painter, const QTransform& t, const QRegion* shows) const
{
    if (!m_data || m_data->bounds.isEmpty())
        return;
    if (const auto copy = UprightCopyThrough(t))
    {
        ToDevicePixels(painter);
        copy->picture.CopyTo(painter, copy->at, shows);
        m_shownOpaque = !copy->picture.OpaquePixels({}).isEmpty();
        return;
    }
    m_shownOpaque = false;
    QPointF topLeft;
    const PiecePicture turned =
        PieceCache::Instance().GetTurned(m_data, QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0), topLeft);
    // The turned picture is copied as an upright one is, from where the piece's origin is shown.
    const QPointF at = QPointF(t.dx(), t.dy()) + topLeft;
    ToDevicePixels(painter);
    turned.CopyTo(painter, QPoint(qRound(at.x()), qRound(at.y())), shows);
}

} // namespace platform
