#include "platform/display/SvgPiece.h"

#include "platform/display/TurnedPicture.h"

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

int BucketOf(double scale)
{
    return static_cast<int>(std::lround(std::log(std::max(scale, 1e-3)) / std::log(SCALE_STEP)));
}
} // namespace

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

void PieceCache::Clear()
{
    m_entries.clear();
    m_lru.clear();
    m_bytes = 0;
}

QImage PieceCache::Get(const std::shared_ptr<const PieceData>& piece, double scale)
{
    const int bucket = BucketOf(scale);
    const Key key{piece.get(), bucket};
    auto it = m_entries.find(key);
    if (it != m_entries.end() && it->second.owner.lock() == piece)
    {
        m_lru.splice(m_lru.begin(), m_lru, it->second.lru);
        return it->second.image;
    }
    if (it != m_entries.end())
    {
        // Another piece now lives at the address of one that is gone.
        m_bytes -= it->second.image.sizeInBytes();
        m_lru.erase(it->second.lru);
        m_entries.erase(it);
    }

    // At the very scale asked for, which is the one a still screen keeps asking for: the picture then goes to the
    // screen pixel for pixel.
    QSizeF px = piece->bounds.size() * scale;
    if (px.width() * px.height() > MAX_PIXELS)
        px.scale(QSizeF(4096, 4096), Qt::KeepAspectRatio);
    QImage image(px.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QSvgRenderer renderer(piece->svg);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(image.size())));
    }
    ++m_rasterisations;
    m_lru.push_front(key);
    m_entries[key] = Entry{piece, image, m_lru.begin()};
    m_bytes += image.sizeInBytes();
    Evict();
    return image;
}

void PieceCache::Evict()
{
    while (m_bytes > m_budget && m_lru.size() > 1)
    {
        const Key key = m_lru.back();
        m_lru.pop_back();
        auto it = m_entries.find(key);
        if (it != m_entries.end())
        {
            m_bytes -= it->second.image.sizeInBytes();
            m_entries.erase(it);
        }
    }
}

void SvgPiece::PaintContent(QPainter& painter, const PaintContext&) const
{
    if (!m_data || m_data->bounds.isEmpty())
        return;
    const double scale = std::sqrt(std::abs(painter.worldTransform().determinant()));
    const QImage image = PieceCache::Instance().Get(m_data, scale);
    if (ShowsUprightAt(painter, m_data->bounds, image.size()))
        CopyToScreen(painter, m_data->bounds, image);
    else
        DrawTurnedPicture(painter, m_data->bounds, image);
}

} // namespace platform
