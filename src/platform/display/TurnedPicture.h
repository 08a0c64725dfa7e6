#pragma once
// Draws a picture through the painter's transform, turned or scaled, on this thread. The painter blends such a
// picture line by line and, once a call brings it more than a few dozen lines, hands the lines to other threads
// and waits for them: for the pictures of one frame, many and mostly small, the hand-off and the wait cost more
// than the blending (about half of a frame of talking characters, whose bodies, arms and heads turn). So the
// picture is drawn in bands of fewer lines, and without antialiasing: a picture's edge is its transparent margin,
// so smoothing it shows nothing, while it cuts each line into several pieces that count as lines too.

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <cmath>

namespace platform
{

inline void DrawTurnedPicture(QPainter& painter, const QRectF& local, const QImage& picture)
{
    constexpr int BAND_LINES = 64;
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QTransform transform = painter.worldTransform();
    const QRect shown = transform.mapRect(local).toAlignedRect();
    if (shown.height() <= BAND_LINES)
        painter.drawImage(local, picture);
    else
        for (int top = shown.top(); top <= shown.bottom(); top += BAND_LINES)
        {
            painter.save();
            painter.resetTransform();
            painter.setClipRect(QRect(shown.left(), top, shown.width(), BAND_LINES), Qt::IntersectClip);
            painter.setWorldTransform(transform);
            painter.drawImage(local, picture);
            painter.restore();
        }
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

} // namespace platform
