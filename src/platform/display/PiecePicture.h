#pragma once
// A piece's picture as the piece cache keeps it: only the part of the rasterised picture that paints, where that
// part lies in the whole, and the bands of its rows that hold the painted pixels. A clear pixel copied changes
// nothing on the screen but costs the same memory traffic as a painted one, and most pieces are largely clear
// around their drawing: a layer of a background, the corners of a turned arm. A frame of a scene is mostly that
// traffic, so what is never painted is neither kept nor copied.

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QRegion>

namespace platform
{

struct PiecePicture
{
    // The part of the whole picture that paints, with a clear pixel around it where the whole has one, so that a
    // turned draw blends its edge with clear pixels as it would the whole picture's; null when nothing paints.
    QImage image;
    // Where `image` lies in the whole picture.
    QPoint offset;
    // The whole picture's size.
    QSize size;
    // Parts of `image` that together hold every painted pixel; empty when it is copied whole.
    QList<QRect> bands;
    // A big picture of one opaque colour, a plain backdrop, keeps one pixel of it in `image` and is filled.
    bool solid = false;

    // The kept form of a freshly drawn picture.
    static PiecePicture Of(const QImage& whole);
    qint64 Bytes() const { return image.sizeInBytes(); }
    // Where `image` lies when the whole picture covers `whole`.
    QRectF PartOf(const QRectF& whole) const;
    // Copies the painted part to the device pixel for pixel, the whole picture's top left at `topLeft`.
    void CopyTo(QPainter& painter, QPoint topLeft, const QRegion* shows = nullptr) const;
    // The device pixels that copying it fills with opaque colour, when it is opaque to its edges; none when not.
    QRect OpaquePixels(QPoint topLeft) const;
    // Draws it through the painter's transform, turned or scaled, the whole picture covering `whole`.
    void DrawTurned(QPainter& painter, const QRectF& whole) const;
};

} // namespace platform
