#pragma once
// Small placing rules shared by the screens: put a node's drawn bounds at a point, whatever its own origin.

#include "platform/display/DisplayObject.h"

namespace layout
{

// Moves the node so that the top left of its bounds (in its parent) lies at (left, top).
void PlaceTopLeft(platform::DisplayObject& node, double left, double top);
// Moves the node so that the centre of its bounds (in its parent) lies at (x, y).
void PlaceCentre(platform::DisplayObject& node, double x, double y);
// Sets both sizes at once (the drawn proportions may change).
void Stretch(platform::DisplayObject& node, double width, double height);

} // namespace layout
