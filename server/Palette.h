// The colours of the app's look, for the pictures that the server draws.
#pragma once

#include <QColor>

namespace Palette
{
inline const QColor TANGERINE(0xFF, 0x9A, 0x4D);
inline const QColor CORAL(0xCF, 0x3A, 0x36);
inline const QColor GREEN(0x12, 0x80, 0x5A);
inline const QColor INK(0x23, 0x21, 0x3A);
inline const QColor CREAM(0xFF, 0xF8, 0xEE);
inline const QColor SUN(0xFF, 0xD2, 0x5A);
inline const QColor SKY(0x5B, 0xC0, 0xEB);
} // namespace Palette
