// Tells whether an SVG may be rasterised here: the renderer would open local files that a drawing names.
#pragma once

#include <QByteArray>

class SvgSafety
{
public:
    static bool IsSelfContained(const QByteArray& svg);
};
