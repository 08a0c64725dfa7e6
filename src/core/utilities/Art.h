#pragma once
// The app's drawn clips, by name: art/<ClipName>.svg, compiled in.

#include "platform/display/MovieClip.h"

#include <QString>

namespace art
{

// A fresh instance of the clip; a clip that is not there gives an empty one (and a warning), so a screen with a
// missing piece of art still works.
platform::MovieClip::Ptr Load(const QString& clipName);

} // namespace art
