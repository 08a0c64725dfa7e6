#pragma once
// A node drawn from vector commands in code: dimmers, masks, hit layers, bars. A fill that is fully transparent
// still takes hits, so an invisible rectangle can catch taps.

#include "platform/display/DisplayObject.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>

#include <vector>

namespace platform
{

class Shape : public DisplayObject
{
public:
    using Ptr = std::shared_ptr<Shape>;
    static Ptr Create() { return std::make_shared<Shape>(); }
    // A filled rectangle at (x, y) of its own coordinates; alpha 0 makes it invisible but still hit.
    static Ptr Rect(double x, double y, double w, double h, QColor color, double alpha = 1.0);

    void Clear();
    void BeginFill(QColor color, double alpha = 1.0);
    void LineStyle(double width, QColor color);
    void DrawRect(double x, double y, double w, double h);
    void DrawRoundRect(double x, double y, double w, double h, double radius);
    void DrawCircle(double cx, double cy, double r);
    void DrawEllipse(double x, double y, double w, double h);
    void DrawPath(const QPainterPath& path);

    QRectF ContentBounds() const override;
    bool HitsContent(QPointF local) const override;
    QPainterPath StageShape() const override;
    void PaintContent(QPainter& painter, const PaintContext& context) const override;

private:
    struct Command
    {
        QPainterPath path;
        QBrush brush;
        QPen pen;
    };
    std::vector<Command> m_commands;
    QBrush m_brush = Qt::NoBrush;
    QPen m_pen = Qt::NoPen;
};

} // namespace platform
