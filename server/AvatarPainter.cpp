#include "AvatarPainter.h"

#include "Palette.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QPainterPath>

namespace
{
// The picture is drawn on a 100 x 100 board and scaled to the size asked for.
constexpr qreal BOARD = 100.0;
constexpr qreal OUTLINE = 2.4;
using Palette::CREAM;
using Palette::INK;
const QColor BACKDROPS[] = {Palette::TANGERINE, Palette::SKY, Palette::SUN, Palette::GREEN, Palette::CORAL};
const QColor SHIRTS[] = {Palette::GREEN, Palette::CORAL, Palette::SKY, Palette::TANGERINE, Palette::SUN};
const QColor SKINS[] = {QColor(0xF6, 0xD2, 0xB4), QColor(0xE8, 0xB8, 0x8E), QColor(0xC6, 0x8B, 0x5E),
                        QColor(0x8D, 0x5B, 0x3A), QColor(0xF2, 0xC4, 0x9E)};
const QColor HAIRS[] = {QColor(0x3B, 0x2A, 0x20), QColor(0x23, 0x21, 0x3A), QColor(0x8A, 0x4B, 0x22),
                        QColor(0xD9, 0x9A, 0x3D), QColor(0xB2, 0x45, 0x2E)};
const QColor CHEEK(0xFF, 0x8F, 0x7A, 150);

template <typename T, size_t N> const T& Pick(const T (&items)[N], quint8 choice)
{
    return items[choice % N];
}

void Hair(QPainter& painter, int style, const QColor& colour)
{
    painter.setBrush(colour);
    QPainterPath path;
    switch (style)
    {
    case 0: // short, swept
        path.moveTo(29, 44);
        path.cubicTo(26, 22, 46, 14, 58, 18);
        path.cubicTo(70, 20, 76, 30, 72, 44);
        path.cubicTo(64, 32, 50, 30, 29, 44);
        break;
    case 1: // long, framing the face
        path.moveTo(26, 70);
        path.cubicTo(18, 34, 34, 16, 50, 17);
        path.cubicTo(66, 16, 82, 34, 74, 70);
        path.cubicTo(70, 56, 70, 40, 62, 32);
        path.cubicTo(52, 38, 40, 38, 34, 34);
        path.cubicTo(30, 42, 30, 56, 26, 70);
        break;
    case 2: // a bun on top
        painter.drawEllipse(QPointF(50, 16), 9, 8);
        path.moveTo(29, 44);
        path.cubicTo(27, 24, 73, 24, 71, 44);
        path.cubicTo(62, 30, 38, 30, 29, 44);
        break;
    default: // curls
        for (int i = 0; i < 7; ++i)
            painter.drawEllipse(QPointF(30 + i * 6.6, 26 + (i % 2) * 3 - (i > 1 && i < 5 ? 4 : 0)), 7.5, 7.5);
        break;
    }
    painter.drawPath(path);
}
} // namespace

QImage AvatarPainter::Paint(const Person& person, const QSize& size)
{
    const QByteArray seed = QCryptographicHash::hash(person.m_id.toUtf8(), QCryptographicHash::Sha1);
    const auto byte = [&](int i) { return quint8(seed.at(i)); };
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(CREAM);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Keep the face round whatever the proportions asked for: fit the board in the middle.
    const qreal scale = qMin(size.width(), size.height()) / BOARD;
    painter.translate((size.width() - BOARD * scale) / 2, (size.height() - BOARD * scale) / 2);
    painter.scale(scale, scale);
    painter.fillRect(QRectF(-BOARD, -BOARD, 3 * BOARD, 3 * BOARD), Pick(BACKDROPS, byte(0)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawEllipse(QPointF(78, 20), 16, 16);

    QPen outline(INK, OUTLINE, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QColor skin = Pick(SKINS, byte(1));
    const QColor hair = Pick(HAIRS, byte(2));
    const bool feminine = person.m_gender == QStringLiteral("female");
    const int style = feminine ? (byte(3) % 2 ? 1 : 2) : (byte(3) % 2 ? 0 : 3);

    painter.setPen(outline);
    if (style == 1)
        Hair(painter, style, hair); // long hair falls behind the shoulders
    painter.setBrush(Pick(SHIRTS, byte(4)));
    QPainterPath body;
    body.moveTo(16, 104);
    body.cubicTo(16, 80, 30, 72, 50, 72);
    body.cubicTo(70, 72, 84, 80, 84, 104);
    painter.drawPath(body);
    painter.setBrush(skin);
    painter.drawRoundedRect(QRectF(44, 62, 12, 12), 4, 4);
    painter.drawEllipse(QPointF(50, 46), 22, 24);
    if (style != 1)
        Hair(painter, style, hair);
    else
    {
        painter.setBrush(hair);
        QPainterPath fringe;
        fringe.moveTo(29, 42);
        fringe.cubicTo(32, 22, 68, 22, 71, 42);
        fringe.cubicTo(60, 32, 44, 30, 29, 42);
        painter.drawPath(fringe);
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(CHEEK);
    painter.drawEllipse(QPointF(36, 55), 5, 3.5);
    painter.drawEllipse(QPointF(64, 55), 5, 3.5);
    painter.setBrush(INK);
    painter.drawEllipse(QPointF(41, 47), 2.8, 3.4);
    painter.drawEllipse(QPointF(59, 47), 2.8, 3.4);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(42, 46), 1, 1);
    painter.drawEllipse(QPointF(60, 46), 1, 1);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    QPainterPath smile;
    smile.moveTo(42, 57);
    smile.quadTo(50, 65, 58, 57);
    painter.drawPath(smile);
    painter.end();
    return image;
}
