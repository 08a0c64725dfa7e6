#include "platform/display/art/ArtTemplate.h"

namespace platform
{

namespace
{
DisplayObject::Ptr Make(const ArtNode& node);

void Place(DisplayObject& object, const ArtNode& node)
{
    object.SetName(node.name);
    object.SetPosition(node.placement.x, node.placement.y);
    object.SetRotation(node.placement.rotation);
    object.SetScaleX(node.placement.scaleX);
    object.SetScaleY(node.placement.scaleY);
    object.SetAlpha(node.alpha);
}

DisplayObject::Ptr MakeText(const ArtNode::TextStyle& style)
{
    auto field = TextField::Create();
    field->SetBox(style.width, style.height);
    field->SetFontFamily(style.family);
    field->SetFontSize(style.size);
    field->SetBold(style.bold);
    field->SetColor(style.color);
    field->SetAlign(style.align);
    field->SetVAlign(style.valign);
    field->SetFit(style.fit);
    field->SetInput(style.input);
    field->SetRestrict(style.restrict);
    field->SetMaxChars(style.maxChars);
    field->SetPlaceholder(style.placeholder);
    field->SetText(style.sample);
    return field;
}

DisplayObject::Ptr PartAt(const MovieClip::Ptr& clip, const std::vector<int>& path)
{
    DisplayObject::Ptr part = clip;
    for (const int index : path)
    {
        const auto container = std::dynamic_pointer_cast<DisplayContainer>(part);
        if (!container || index >= container->NumChildren())
            return nullptr;
        part = container->ChildAt(index);
    }
    return part;
}

MovieClip::Ptr MakeClip(const ArtNode& node)
{
    auto clip = MovieClip::Create();
    for (const auto& child : node.children)
        clip->AddChild(Make(*child));
    clip->SetTotalFrames(node.frames);
    clip->SetLabels(node.labels);
    clip->SetStops(node.stops);
    for (const auto& track : node.tracks)
        clip->AddTrack({PartAt(clip, track.path), track.present, track.motion});
    if (node.plays)
        clip->Play();
    return clip;
}

DisplayObject::Ptr Make(const ArtNode& node)
{
    DisplayObject::Ptr object;
    switch (node.kind)
    {
    case ArtNode::Kind::Clip:
        object = MakeClip(node);
        break;
    case ArtNode::Kind::Piece:
        object = SvgPiece::Create(node.piece);
        break;
    case ArtNode::Kind::Text:
        object = MakeText(node.text);
        break;
    }
    Place(*object, node);
    return object;
}
} // namespace

MovieClip::Ptr ArtTemplate::Instantiate() const
{
    return std::static_pointer_cast<MovieClip>(Make(*m_root));
}

} // namespace platform
