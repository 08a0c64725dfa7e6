#include "AvatarPainter.h"

#include "Palette.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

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

// The hair that covers the top of the head, down to the temples, with a fringe over the forehead.
QPainterPath Cap(qreal fringeLeft, qreal fringeRight)
{
    QPainterPath path;
    path.moveTo(27, 50);
    path.cubicTo(24, 24, 40, 14, 50, 14);
    path.cubicTo(60, 14, 76, 24, 73, 50);
    path.cubicTo(70, 40, 62, fringeRight, 50, 34);
    path.cubicTo(40, fringeLeft, 31, 38, 27, 50);
    return path;
}

// Hair behind the head and shoulders, for long hair.
void BackHair(QPainter& painter, const QColor& colour)
{
    painter.setBrush(colour);
    QPainterPath path;
    path.moveTo(24, 84);
    path.cubicTo(14, 50, 26, 16, 50, 16);
    path.cubicTo(74, 16, 86, 50, 76, 84);
    path.closeSubpath();
    painter.drawPath(path);
}

void Hair(QPainter& painter, int style, const QColor& colour)
{
    constexpr qreal curlRadius = 8;
    constexpr int curls = 7;
    painter.setBrush(colour);
    switch (style)
    {
    case 0: // short, swept to one side
        painter.drawPath(Cap(40, 26));
        break;
    case 1: // long: the back is drawn behind the body, this is the fringe
        painter.drawPath(Cap(30, 30));
        break;
    case 2: // a bun on top
        painter.drawEllipse(QPointF(50, 12), 9, 8);
        painter.drawPath(Cap(32, 32));
        break;
    default: // curls all over the top
        painter.drawPath(Cap(34, 34));
        for (int i = 0; i < curls; ++i)
        {
            const qreal angle = M_PI * (1.1 + 0.8 * i / (curls - 1));
            painter.drawEllipse(QPointF(50 + 24 * std::cos(angle), 44 + 27 * std::sin(angle)), curlRadius, curlRadius);
        }
        break;
    }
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
        BackHair(painter, hair); // long hair falls behind the shoulders
    painter.setBrush(Pick(SHIRTS, byte(4)));
    QPainterPath body;
    body.moveTo(16, 104);
    body.cubicTo(16, 80, 30, 72, 50, 72);
    body.cubicTo(70, 72, 84, 80, 84, 104);
    painter.drawPath(body);
    painter.setBrush(skin);
    painter.drawRoundedRect(QRectF(44, 62, 12, 12), 4, 4);
    painter.drawEllipse(QPointF(50, 46), 22, 24);
    Hair(painter, style, hair);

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
