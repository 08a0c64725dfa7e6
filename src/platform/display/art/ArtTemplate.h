#pragma once
// A drawn clip read once and kept: each call makes a fresh instance of it without reading or rasterising
// anything again, because all instances share the same pieces of artwork.

#include "platform/display/MovieClip.h"
#include "platform/display/art/ArtNode.h"

namespace platform
{

class ArtTemplate
{
public:
    using Ptr = std::shared_ptr<const ArtTemplate>;

    explicit ArtTemplate(std::unique_ptr<ArtNode> root) : m_root(std::move(root)) {}

    MovieClip::Ptr Instantiate() const;
    const ArtNode& Root() const { return *m_root; }

private:
    std::unique_ptr<ArtNode> m_root;
};

} // namespace platform
