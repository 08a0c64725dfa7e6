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

QSize Bitmap::CopiedSize(const QTransform& device) const
{
    const QRectF local = ContentBounds();
    const QSize size = device.mapRect(local).size().toSize();
    // A picture shown smaller than it is, a photo in a banner, is scaled down once for that size: the painter
    // would scale it again on every frame.
    const bool smaller = !size.isEmpty() && size.width() < m_image.width() && size.height() < m_image.height();
    if (smaller && ShowsUprightAt(device, local, size))
        return size;
    return ShowsUprightAt(device, local, m_image.size()) ? m_image.size() : QSize();
}

void Bitmap::PaintContent(QPainter& painter, const PaintContext& context) const
{
    if (m_image.isNull())
        return;
    const QRectF local = ContentBounds();
    const QSize size = CopiedSize(painter.worldTransform());
    if (size.isEmpty())
        DrawTurnedPicture(painter, local, m_image);
    else if (size == m_image.size())
        CopyToScreen(painter, local, m_image, context.shows);
    else
    {
        if (m_shown.size() != size)
            m_shown = m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        CopyToScreen(painter, local, m_shown, context.shows);
    }
}

QRect Bitmap::OpaqueArea(const QTransform& device, double opacity) const
{
    if (opacity < 1 || !MayBeOpaque())
        return {};
    // Where CopyToScreen puts it: a copy fills every pixel it covers, and a picture without alpha fills it whole.
    const QSize size = CopiedSize(device);
    const QPointF at = device.map(ContentBounds().topLeft());
    return size.isEmpty() ? QRect() : QRect(QPoint(qRound(at.x()), qRound(at.y())), size);
}

} // namespace platform
