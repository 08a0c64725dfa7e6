/*
 * Shifts a node by the gap between where its drawn bounds lie in the parent and where they should
 * lie.
 */
#include "core/ui/Layout.h"

#include "platform/display/DisplayContainer.h"

namespace layout
{

void PlaceTopLeft(platform::DisplayObject& node, double left, double top)
{
    const QRectF at = node.BoundsIn(node.Parent());
    // With X 50, bounds left at 40 and a target of 10, X becomes 20.
    node.SetPosition(node.X() + left - at.left(), node.Y() + top - at.top());
}

void PlaceCentre(platform::DisplayObject& node, double x, double y)
{
    const QRectF at = node.BoundsIn(node.Parent());
    node.SetPosition(node.X() + x - at.center().x(), node.Y() + y - at.center().y());
}

void Stretch(platform::DisplayObject& node, double width, double height)
{
    node.SetWidth(width);
    node.SetHeight(height);
}

} // namespace layout
