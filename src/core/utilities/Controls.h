#pragma once
// Press, leave and release, written once. A button that acts on release shows its pressed look (frame 2) while
// the finger is on it, acts when the finger is lifted over it, and does nothing when the finger moves off first.
// Other controls act on a plain click.

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <functional>

namespace controls
{

// A click (press and release on the same control) runs `fn`. Returns the listener id.
int OnClick(const platform::Owner& owner, const platform::DisplayObject::Ptr& control, std::function<void()> fn);
// Pressed look while held, acts on a release over the control, cancelled by moving off it.
void OnRelease(const platform::Owner& owner, const platform::DisplayObject::Ptr& control, std::function<void()> fn);
// The same with a pressed look of the caller's: `showPressed` is told true on the press and false when it ends.
void OnRelease(const platform::Owner& owner, const platform::DisplayObject::Ptr& control,
               std::function<void(bool pressed)> showPressed, std::function<void()> fn);

// The named text field anywhere inside the clip, or none (with a warning, so missing art is noticed).
platform::TextField::Ptr Text(const platform::DisplayContainer::Ptr& clip, const QString& name);
void SetText(const platform::DisplayContainer::Ptr& clip, const QString& name, const QString& text);
// The named part anywhere inside the clip, or none (with a warning).
platform::MovieClip::Ptr Part(const platform::DisplayContainer::Ptr& clip, const QString& name);

} // namespace controls
