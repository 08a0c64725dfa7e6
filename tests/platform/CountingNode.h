#pragma once
// A node that counts how often its content is drawn, so that a test can tell what a paint reached.

#include "platform/display/DisplayObject.h"

#include <QColor>
#include <QPainter>
#include <QRegion>

#include <optional>

class CountingNode : public platform::DisplayObject
{
public:
    static constexpr double SIDE = 20;
    QRectF ContentBounds() const override { return QRectF(0, 0, SIDE, SIDE); }
    void PaintContent(QPainter& painter, const platform::PaintContext& context) const override
    {
        ++m_paints;
        m_shows = context.shows ? std::optional<QRegion>(*context.shows) : std::nullopt;
        // As a node that copies a picture does, it paints only where it is told it shows.
        painter.save();
        if (context.shows)
        {
            const QTransform transform = painter.worldTransform();
            painter.resetTransform();
            painter.setClipRegion(*context.shows, Qt::IntersectClip);
            painter.setWorldTransform(transform);
        }
        painter.fillRect(ContentBounds(), m_color);
        painter.restore();
    }
    void SetColor(QColor color)
    {
        m_color = color;
        ContentChanged();
    }
    int Paints() const { return m_paints; }
    // The device pixels the last paint said would show, when it said.
    const std::optional<QRegion>& LastShown() const { return m_shows; }

private:
    QColor m_color = Qt::blue;
    mutable int m_paints = 0;
    mutable std::optional<QRegion> m_shows;
};
