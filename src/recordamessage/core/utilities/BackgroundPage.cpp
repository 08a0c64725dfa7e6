#include "recordamessage/core/utilities/BackgroundPage.h"

#include "platform/display/Shape.h"

namespace recordamessage
{

void BackgroundPage::KeepToPage(platform::DisplayContainer& holder)
{
    if (holder.Mask())
        return;
    // A child, so that the page goes wherever the holder goes: the picker's strip, the recording window, the scene.
    auto page = platform::Shape::Create();
    page->BeginFill(Qt::black);
    page->DrawRect(PAGE.x(), PAGE.y(), PAGE.width(), PAGE.height());
    holder.AddChild(page);
    holder.SetMask(page);
}

} // namespace recordamessage
