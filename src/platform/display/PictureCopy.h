#pragma once
// Copies a part of a picture to the device pixel for pixel, or only what of it shows where opaque pictures painted
// later cover the rest: copying the covered pixels would cost the memory traffic that a frame mostly is.

#include <QImage>
#include <QPainter>
#include <QRegion>

namespace platform
{

// A part of a picture as a picture of its own, sharing its pixels. Copied from a point, a picture goes through the
// painter's straight copy (a line of an opaque one is one memory copy); copied from a part given as a rectangle, it
// goes through the painter's general path, which fetches and blends it pixel by pixel at several times the cost.
inline QImage PartOf(const QImage& picture, const QRect& part)
{
    if (part == picture.rect())
        return picture;
    return QImage(picture.constScanLine(part.top()) + part.left() * (picture.depth() / 8), part.width(), part.height(),
                  picture.bytesPerLine(), picture.format());
}

// `part` of `picture` goes to `at`; with `shows`, only what lies in it.
inline void CopyPicture(QPainter& painter, QPoint at, const QImage& picture, const QRect& part, const QRegion* shows)
{
    constexpr int BITS_A_BYTE = 8;
    // A part of a picture of fewer bits a pixel does not begin at a byte.
    if (picture.depth() < BITS_A_BYTE)
    {
        painter.drawImage(at, picture, part);
        return;
    }
    if (!shows)
    {
        painter.drawImage(at, PartOf(picture, part));
        return;
    }
    const QRect placed(at, part.size());
    for (const QRect& r : *shows)
    {
        const QRect piece = placed & r;
        if (!piece.isEmpty())
            painter.drawImage(piece.topLeft(), PartOf(picture, piece.translated(part.topLeft() - at)));
    }
}

} // namespace platform
