#pragma once
// How a list keeps its rows while it scrolls: each row no taller than the list's window is drawn once into a
// picture and moved as that picture. Laying out a row's text and blending its pieces again on every move of a drag
// cost most of the frame. A row that changes is drawn again once; one scrolled out of the window lets its picture
// go. An item taller than the window (a page of text) is drawn as it is: its picture would hold more than is shown.

#include "platform/display/DisplayObject.h"

#include <QRectF>

namespace row_pictures
{

inline void KeepAsPicture(platform::DisplayObject& row, const QRectF& window)
{
    if (row.Height() <= window.height())
        row.SetCacheAsBitmap(true);
}

} // namespace row_pictures
