/*
 * Keeps a list of paths, each stored with the fill and line style current when it was drawn, and
 * goes through that list to paint, measure and hit-test. BeginFill and LineStyle so affect only
 * what is drawn after them. The figure calls all end in DrawPath, which reports the change.
 */
#include "platform/display/Shape.h"

namespace platform
{

Shape::Ptr Shape::Rect(double x, double y, double w, double h, QColor color, double alpha)
{
    auto s = Create();
    s->BeginFill(color, alpha);
    s->DrawRect(x, y, w, h);
    return s;
}

void Shape::Clear()
{
    m_commands.clear();
    m_brush = Qt::NoBrush;
    m_pen = Qt::NoPen;
    ContentChanged();
}

void Shape::BeginFill(QColor color, double alpha)
{
    // The two alphas multiply: a colour at 0.5 with alpha 0.5 fills at 0.25.
    color.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0) * color.alphaF()));
    m_brush = QBrush(color);
}

void Shape::LineStyle(double width, QColor color)
{
    // Qt draws a pen of width 0 as a one-pixel line, so no width has to mean no pen.
    m_pen = width > 0 ? QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen);
}

void Shape::DrawPath(const QPainterPath& path)
{
    m_commands.push_back({path, m_brush, m_pen});
    ContentChanged();
}

void Shape::DrawRect(double x, double y, double w, double h)
{
    QPainterPath p;
    p.addRect(x, y, w, h);
    DrawPath(p);
}

void Shape::DrawRoundRect(double x, double y, double w, double h, double radius)
{
    QPainterPath p;
    p.addRoundedRect(x, y, w, h, radius, radius);
    DrawPath(p);
}

void Shape::DrawCircle(double cx, double cy, double r)
{
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    DrawPath(p);
}

void Shape::DrawEllipse(double x, double y, double w, double h)
{
    QPainterPath p;
    p.addEllipse(x, y, w, h);
    DrawPath(p);
}

QRectF Shape::ContentBounds() const
{
    QRectF r;
    for (const auto& c : m_commands)
    {
        QRectF b = c.path.boundingRect();
        if (c.pen.style() != Qt::NoPen)
        {
            // A line lies half on each side of its path: width 4 reaches 2 beyond it.
            const double half = c.pen.widthF() / 2;
            b.adjust(-half, -half, half, half);
        }
        r = r.isNull() ? b : r.united(b);
    }
    return r;
}

bool Shape::HitsContent(QPointF local) const
{
    // Only filled paths take hits, whatever the fill's alpha; a line alone takes none.
    for (const auto& c : m_commands)
        if (c.brush.style() != Qt::NoBrush && c.path.contains(local))
            return true;
    return false;
}

QPainterPath Shape::StageShape() const
{
    // Line widths do not count here, and a mask without commands lets nothing through.
    QPainterPath all;
    for (const auto& c : m_commands)
        all.addPath(c.path);
    return StageTransform().map(all);
}

void Shape::PaintContent(QPainter& painter, const PaintContext&) const
{
    for (const auto& c : m_commands)
    {
        if (c.brush.style() != Qt::NoBrush && c.brush.color().alpha() == 0 && c.pen.style() == Qt::NoPen)
            continue;
        painter.setBrush(c.brush);
        painter.setPen(c.pen);
        painter.drawPath(c.path);
    }
}

} // namespace platform
