#pragma once
// A node that counts how often its content is drawn, so that a test can tell what a paint reached.

#include "platform/display/DisplayObject.h"

#include <QColor>
#include <QPainter>

class CountingNode : public platform::DisplayObject
{
public:
    static constexpr double SIDE = 20;
    QRectF ContentBounds() const override { return QRectF(0, 0, SIDE, SIDE); }
    void PaintContent(QPainter& painter, const platform::PaintContext&) const override
    {
        ++m_paints;
        painter.fillRect(ContentBounds(), m_color);
    }
    void SetColor(QColor color)
    {
        m_color = color;
        ContentChanged();
    }
    int Paints() const { return m_paints; }

private:
    QColor m_color = Qt::blue;
    mutable int m_paints = 0;
};
