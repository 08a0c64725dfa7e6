#include "platform/display/PiecePicture.h"

#include "platform/display/PictureCopy.h"
#include "platform/display/TurnedPicture.h"

#include <algorithm>
#include <vector>

namespace platform
{

namespace
{
// Rows are told apart in bands this tall: enough for a band to follow the outline of a drawing, few enough that the
// copies of a tall picture cost little more than one.
constexpr int BAND_ROWS = 32;
// Bands are worth their extra copies only when they leave out at least this share of the kept part, and at least
// this many pixels for each copy beyond the first: a copy has a cost of its own, about that of copying these.
constexpr double WORTH_BANDS = 0.8;
constexpr qint64 PIXELS_A_COPY = 2048;
// A picture this big or bigger is worth a look at whether it is all one colour: a plain backdrop the size of a screen
// would otherwise be kept as a screenful of one pixel.
constexpr qint64 SOLID_WORTH_PIXELS = 256 * 256;

bool IsOneOpaqueColour(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    if (qAlpha(first) != 255)
        return false;
    for (int y = 0; y < image.height(); ++y)
    {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [first](QRgb pixel) { return pixel != first; }))
            return false;
    }
    return true;
}

bool IsOpaque(const QImage& image)
{
    constexpr QRgb OPAQUE = 0xFF000000;
    for (int y = 0; y < image.height(); ++y)
    {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](QRgb pixel) { return (pixel & OPAQUE) != OPAQUE; }))
            return false;
    }
    return true;
}

// The picture as premultiplied pixels, which an opaque one already is: faded or turned, the painter blends it as it
// would have before it was known to be opaque, to the last rounding. A view of the same pixels, not a copy.
QImage Blended(const QImage& image)
{
    if (image.format() != QImage::Format_RGB32)
        return image;
    return {image.constBits(), image.width(), image.height(), image.bytesPerLine(),
            QImage::Format_ARGB32_Premultiplied};
}

// The painted columns of each row, first and last; a row with none has first > last.
struct RowSpan
{
    int first = 0, last = -1;
};

std::vector<RowSpan> PaintedSpans(const QImage& image)
{
    const int width = image.width();
    std::vector<RowSpan> rows(static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
    {
        // A premultiplied clear pixel is all zero.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* end = line + width;
        const auto* first = std::find_if(line, end, [](QRgb pixel) { return pixel != 0; });
        if (first == end)
        {
            rows[static_cast<size_t>(y)] = {width, -1};
            continue;
        }
        const auto* last = end - 1;
        while (*last == 0)
            --last;
        rows[static_cast<size_t>(y)] = {static_cast<int>(first - line), static_cast<int>(last - line)};
    }
    return rows;
}
} // namespace

PiecePicture PiecePicture::Of(const QImage& whole)
{
    PiecePicture picture;
    picture.size = whole.size();
    const std::vector<RowSpan> rows = PaintedSpans(whole);
    int top = -1, bottom = -1, left = whole.width(), right = -1;
    for (int y = 0; y < whole.height(); ++y)
    {
        const RowSpan& row = rows[static_cast<size_t>(y)];
        if (row.first > row.last)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, row.first);
        right = std::max(right, row.last);
    }
    if (top < 0)
        return picture;
    const QRect kept = QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1) & whole.rect();
    if (kept == whole.rect() && static_cast<qint64>(whole.width()) * whole.height() >= SOLID_WORTH_PIXELS &&
        IsOneOpaqueColour(whole))
    {
        picture.image = whole.copy(0, 0, 1, 1);
        picture.solid = true;
        return picture;
    }
    picture.offset = kept.topLeft();
    picture.image = kept == whole.rect() ? whole : whole.copy(kept);
    // A picture opaque to its edges, a backdrop under the rest of a scene, is copied line by line as it stands: the
    // same pixels as blending it, without reading what it covers, and it is often the biggest copy of a frame.
    if (kept == whole.rect() && IsOpaque(whole))
        picture.image.reinterpretAsFormat(QImage::Format_RGB32);

    qint64 banded = 0;
    for (int y = kept.top(); y <= kept.bottom(); y += BAND_ROWS)
    {
        int first = whole.width(), last = -1;
        for (int row = y; row < std::min(y + BAND_ROWS, kept.bottom() + 1); ++row)
        {
            first = std::min(first, rows[static_cast<size_t>(row)].first);
            last = std::max(last, rows[static_cast<size_t>(row)].last);
        }
        if (first > last)
            continue;
        const QRect band(first - kept.left(), y - kept.top(), last - first + 1,
                         std::min(BAND_ROWS, kept.bottom() + 1 - y));
        // A band as wide as the one above it is copied with it.
        if (!picture.bands.isEmpty() && picture.bands.last().left() == band.left() &&
            picture.bands.last().right() == band.right() && picture.bands.last().bottom() + 1 == band.top())
            picture.bands.last().setBottom(band.bottom());
        else
            picture.bands.append(band);
        banded += static_cast<qint64>(band.width()) * band.height();
    }
    const qint64 area = static_cast<qint64>(kept.width()) * kept.height();
    if (banded > WORTH_BANDS * area || area - banded < PIXELS_A_COPY * (picture.bands.size() - 1))
        picture.bands.clear();
    return picture;
}

QRectF PiecePicture::PartOf(const QRectF& whole) const
{
    if (solid)
        return whole;
    const double sx = whole.width() / size.width();
    const double sy = whole.height() / size.height();
    return {whole.left() + offset.x() * sx, whole.top() + offset.y() * sy, image.width() * sx, image.height() * sy};
}

void PiecePicture::CopyTo(QPainter& painter, QPoint topLeft, const QRegion* shows) const
{
    if (image.isNull())
        return;
    const QPoint at = topLeft + offset;
    if (solid)
    {
        const QColor colour = QColor::fromRgba(image.pixel(0, 0));
        if (!shows)
            painter.fillRect(QRect(at, size), colour);
        else
            for (const QRect& r : *shows)
                painter.fillRect(QRect(at, size) & r, colour);
    }
    else if (bands.isEmpty())
        CopyPicture(painter, at, painter.opacity() < 1 ? Blended(image) : image, image.rect(), shows);
    else
        for (const QRect& band : bands)
            CopyPicture(painter, at + band.topLeft(), image, band, shows);
}

QRect PiecePicture::OpaquePixels(QPoint topLeft) const
{
    if (solid)
        return QRect(topLeft + offset, size);
    return image.format() == QImage::Format_RGB32 ? QRect(topLeft + offset, image.size()) : QRect();
}

void PiecePicture::DrawTurned(QPainter& painter, const QRectF& whole) const
{
    if (!solid)
        return DrawTurnedPicture(painter, PartOf(whole), Blended(image));
    // Without smoothing, as a turned picture is drawn: its edge is where the picture ends.
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(whole, QColor::fromRgba(image.pixel(0, 0)));
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

} // namespace platform
