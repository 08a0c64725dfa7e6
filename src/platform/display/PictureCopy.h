#pragma once
// Copies a part of a picture to the device pixel for pixel, or only what of it shows where opaque pictures painted
// later cover the rest: copying the covered pixels would cost the memory traffic that a frame mostly is.

#include <QImage>
#include <QPainter>
#include <QRegion>

namespace platform
{

// `part` of `picture` goes to `at`; with `shows`, only what lies in it.
inline void CopyPicture(QPainter& painter, QPoint at, const QImage& picture, const QRect& part, const QRegion* shows)
{
    if (!shows)
    {
        painter.drawImage(at, picture, part);
        return;
    }
    const QRect placed(at, part.size());
    for (const QRect& r : *shows)
    {
        const QRect piece = placed & r;
        if (!piece.isEmpty())
            painter.drawImage(piece.topLeft(), picture, piece.translated(part.topLeft() - at));
    }
}

} // namespace platform
