#pragma once
// A node that shows a picture: a downloaded photo, an icon, a rendered frame.

#include "platform/display/DisplayObject.h"

#include <QImage>

namespace platform
{

class Bitmap : public DisplayObject
{
public:
    using Ptr = std::shared_ptr<Bitmap>;
    static Ptr Create(QImage image = {}) { return std::make_shared<Bitmap>(std::move(image)); }
    explicit Bitmap(QImage image = {}) : m_image(std::move(image)) {}

    const QImage& Image() const { return m_image; }
    void SetImage(QImage image);

    QRectF ContentBounds() const override;
    void PaintContent(QPainter& painter, const PaintContext& context) const override;
    QRect OpaqueArea(const QTransform& device, double opacity) const override;
    bool MayBeOpaque() const override { return !m_image.isNull() && !OpaqueCoreOf(m_image).isEmpty(); }

private:
    // The size of the picture copied pixel for pixel where `device` shows this node: the picture's own, or the
    // smaller one made from it; none where it is drawn turned or larger.
    QSize CopiedSize(const QTransform& device) const;
    // The part of a picture, in its pixels, whose every pixel is opaque: a photo's whole, or a card's but for its
    // rounded corners (the widest opaque run of its middle row, as far up and down as it stays opaque). Worked out
    // once for each of the two pictures it shows.
    QRect OpaqueCoreOf(const QImage& picture) const;

    QImage m_image;
    // The picture scaled down once to the size it was last shown at.
    mutable QImage m_shown;
    struct Core
    {
        qint64 of = 0;
        QRect pixels;
    };
    mutable Core m_cores[2];
};

} // namespace platform
