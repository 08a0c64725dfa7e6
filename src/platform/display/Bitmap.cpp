/*
 * Paints a picture in one of three ways, chosen from the transform: drawn turned or enlarged,
 * copied at its own size, or copied from a smaller version. CopiedSize makes that choice for both
 * PaintContent and OpaqueArea, so the area reported as opaque agrees with what is copied. The
 * smaller version and the opaque cores are caches, filled from const methods.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/TurnedPicture.h"

#include <algorithm>

namespace platform
{

void Bitmap::SetImage(QImage image)
{
    m_image = std::move(image);
    // PaintContent compares only sizes, so a kept copy would go on showing the old picture
    // wherever the new one has the same shown size.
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
    // The pixel ratio counts: a 400 by 300 picture of ratio 2 has bounds of 200 by 150, so even at
    // scale 1 it takes the smaller path.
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
    // The picture CopyToScreen copies, and where: a copy fills every pixel it covers with the picture's own. The
    // smaller picture of a new size is not made yet, and covers nothing until it is.
    const QSize size = CopiedSize(device);
    const QImage& picture = size == m_image.size() ? m_image : m_shown;
    if (size.isEmpty() || picture.size() != size)
        return {};
    const QPointF at = device.map(ContentBounds().topLeft());
    return OpaqueCoreOf(picture).translated(qRound(at.x()), qRound(at.y()));
}

QRect Bitmap::OpaqueCoreOf(const QImage& picture) const
{
    // The slot is picked by address, so callers must pass m_image or m_shown itself, not a copy.
    Core& core = m_cores[&picture == &m_image ? 0 : 1];
    // A changed picture has a new key, so SetImage need not clear the cores. A null picture's key
    // is 0, which matches a fresh slot and its empty area.
    if (core.of == picture.cacheKey())
        return core.pixels;
    core.of = picture.cacheKey();
    core.pixels = {};
    if (!picture.hasAlphaChannel())
        core.pixels = picture.rect();
    else if (picture.format() == QImage::Format_ARGB32_Premultiplied || picture.format() == QImage::Format_ARGB32)
    {
        const auto opaqueAt = [&](int x, int y) { return qAlpha(picture.pixel(x, y)) == 255; };
        const int w = picture.width(), h = picture.height(), middle = h / 2;
        int left = w / 2, right = w / 2;
        if (w == 0 || h == 0 || !opaqueAt(left, middle))
            return core.pixels;
        while (left > 0 && opaqueAt(left - 1, middle))
            --left;
        while (right + 1 < w && opaqueAt(right + 1, middle))
            ++right;
        const auto rowOpaque = [&](int y)
        {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            return std::all_of(line + left, line + right + 1, [](QRgb p) { return qAlpha(p) == 255; });
        };
        int top = middle, bottom = middle;
        while (top > 0 && rowOpaque(top - 1))
            --top;
        while (bottom + 1 < h && rowOpaque(bottom + 1))
            ++bottom;
        // Both corners are inclusive. In a 100 by 60 card whose top and bottom 8 rows have clear
        // corners, row 30 gives columns 0 to 99 and the walk stops at rows 8 and 51: 100 by 44.
        core.pixels = QRect(QPoint(left, top), QPoint(right, bottom));
    }
    return core.pixels;
}

} // namespace platform
