#include "platform/display/Bitmap.h"

#include "platform/display/TurnedPicture.h"

namespace platform
{

void Bitmap::SetImage(QImage image)
{
    m_image = std::move(image);
    m_shown = QImage();
    ContentChanged();
}

QRectF Bitmap::ContentBounds() const
{
    return m_image.isNull() ? QRectF() : QRectF(QPointF(0, 0), m_image.deviceIndependentSize());
}

void Bitmap::PaintContent(QPainter& painter, const PaintContext&) const
{
    if (m_image.isNull())
        return;
    const QRectF local = ContentBounds();
    const QSize size = painter.worldTransform().mapRect(local).size().toSize();
    // A picture shown smaller than it is, a photo in a banner, is scaled down once for that size: the painter
    // would scale it again on every frame.
    const bool smaller = !size.isEmpty() && size.width() < m_image.width() && size.height() < m_image.height();
    if (!smaller || !ShowsUprightAt(painter, local, size))
    {
        if (ShowsUprightAt(painter, local, m_image.size()))
            CopyToScreen(painter, local, m_image);
        else
            DrawTurnedPicture(painter, local, m_image);
        return;
    }
    if (m_shown.size() != size)
        m_shown = m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    CopyToScreen(painter, local, m_shown);
}

} // namespace platform
