#include "platform/display/Bitmap.h"

namespace platform
{

void Bitmap::SetImage(QImage image)
{
    m_image = std::move(image);
    ContentChanged();
}

QRectF Bitmap::ContentBounds() const
{
    return m_image.isNull() ? QRectF() : QRectF(QPointF(0, 0), m_image.deviceIndependentSize());
}

void Bitmap::PaintContent(QPainter& painter, const PaintContext&) const
{
    if (!m_image.isNull())
        painter.drawImage(ContentBounds(), m_image);
}

} // namespace platform
