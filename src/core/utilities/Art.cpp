#include "core/utilities/Art.h"

#include "platform/display/art/ArtLibrary.h"

namespace art
{

platform::MovieClip::Ptr Load(const QString& clipName)
{
    if (auto clip = platform::ArtLibrary::App().Create(clipName))
        return clip;
    auto empty = platform::MovieClip::Create();
    empty->SetName(clipName);
    return empty;
}

} // namespace art
