#pragma once
// The page that a background is drawn on: 640 by 960 with its origin at the top centre. Artists draw a little past
// its edges so that no gap shows; side by side in a strip, that bleed would lie over the neighbouring pages, so a
// background's holder is kept to its page and pages meet edge to edge.

#include "platform/display/DisplayContainer.h"

#include <QRectF>

namespace recordamessage
{

class BackgroundPage
{
public:
    // In the holder's own units, as the art conventions fix it.
    static constexpr QRectF PAGE{-320, 0, 640, 960};

    // Masks the holder to its page; a holder that has a mask already keeps it.
    static void KeepToPage(platform::DisplayContainer& holder);
};

} // namespace recordamessage
