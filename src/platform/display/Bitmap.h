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

private:
    QImage m_image;
    // The picture scaled down once to the size it was last shown at.
    mutable QImage m_shown;
};

} // namespace platform
