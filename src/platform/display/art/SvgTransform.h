#pragma once
// Reads SVG transform lists and number lists, and takes a transform apart into the placement of a display node:
// position, rotation and scale (a skew has no place in a node and is left out).

#include <QString>
#include <QTransform>

#include <optional>
#include <vector>

namespace platform
{

struct Placement
{
    double x = 0;
    double y = 0;
    double rotation = 0; // degrees, clockwise
    double scaleX = 1;
    double scaleY = 1;
};

namespace svg
{
// The numbers of an SVG list, separated by spaces or commas ("10,-5 2e1" or "10-5").
std::vector<double> ReadNumbers(QStringView text);
// A transform list such as "translate(60 -220) rotate(10)"; none for text that is not one.
std::optional<QTransform> ReadTransform(QStringView text);
Placement Decompose(const QTransform& transform);
QTransform Compose(const Placement& placement);
} // namespace svg

} // namespace platform
