/*
 * Keeps an ordered list of shared children and derives its bounds, hit test and shape from them.
 * Event handlers may change the tree in the middle of an operation, so removal looks the child up
 * again after the event, and the stage events walk a copy of the list. Moving a child within the
 * list sends no stage event. The bounds are cached unless a mask outside the container shapes
 * them.
 */
#include "platform/display/DisplayContainer.h"

#include "platform/display/Stage.h"

#include <algorithm>

namespace platform
{

DisplayContainer::~DisplayContainer()
{
    // Children that others still hold are left without a parent, not with one that is gone.
    for (const auto& child : m_children)
        child->SetParent(nullptr);
}

DisplayObject::Ptr DisplayContainer::AddChild(DisplayObject::Ptr child)
{
    return AddChildAt(std::move(child), NumChildren());
}

DisplayObject::Ptr DisplayContainer::AddChildAt(DisplayObject::Ptr child, int index)
{
    if (!child || child.get() == this)
        return child;
    if (child->Parent() == this)
    {
        // The child is already counted, so the last valid place is one less than for a new child.
        SetChildIndex(child.get(), std::min(index, NumChildren() - 1));
        return child;
    }
    child->RemoveFromParent();
    index = std::clamp(index, 0, NumChildren());
    m_children.insert(m_children.begin() + index, child);
    child->SetParent(this);
    child->SetLastPaintedRect({});
    // Whatever covered a mark of it before was in its old place.
    child->m_markedIn = 0;
    child->Invalidate();
    if (IsOnStage())
        child->OnAddedToStage();
    return child;
}

void DisplayContainer::RemoveChild(const DisplayObject* child)
{
    const int index = ChildIndex(child);
    if (index >= 0)
        RemoveChildAt(index);
}

void DisplayContainer::RemoveChildAt(int index)
{
    if (index < 0 || index >= NumChildren())
        return;
    // Held until the end: removing may drop the last owner of the child.
    const DisplayObject::Ptr child = m_children[static_cast<size_t>(index)];
    // The stage part comes before the child is detached, so its handlers still see it under its
    // parent. The damage covers where it was last painted, which need not be where it stands now.
    if (Stage* stage = GetStage())
    {
        stage->AddDamage(child->LastPaintedRect());
        child->OnRemovedFromStage();
    }
    // A handler of the removal may already have moved the child.
    const int now = ChildIndex(child.get());
    if (now < 0)
        return;
    m_children.erase(m_children.begin() + now);
    child->SetParent(nullptr);
    m_boundsKnown = false;
    Invalidate();
}

void DisplayContainer::RemoveAllChildren()
{
    // Counts anew on each pass, so children that a removal handler adds go too.
    while (NumChildren() > 0)
        RemoveChildAt(NumChildren() - 1);
}

bool DisplayContainer::Contains(const DisplayObject* node) const
{
    // A node contains itself; null is contained nowhere.
    for (const DisplayObject* n = node; n; n = n->Parent())
        if (n == this)
            return true;
    return false;
}

int DisplayContainer::ChildIndex(const DisplayObject* child) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child)
            return static_cast<int>(i);
    return -1;
}

void DisplayContainer::SetChildIndex(const DisplayObject* child, int index)
{
    const int from = ChildIndex(child);
    if (from < 0)
        return;
    // At least one child exists here, so the upper limit cannot fall below 0.
    index = std::clamp(index, 0, NumChildren() - 1);
    if (from == index)
        return;
    auto node = m_children[static_cast<size_t>(from)];
    m_children.erase(m_children.begin() + from);
    // The index is the final place: moving A to 2 in A, B, C leaves B, C after the erase and gives
    // B, C, A.
    m_children.insert(m_children.begin() + index, node);
    node->Invalidate();
}

void DisplayContainer::BringToFront(const DisplayObject* child)
{
    SetChildIndex(child, NumChildren() - 1);
}

DisplayObject::Ptr DisplayContainer::ChildByName(const QString& name) const
{
    for (const auto& c : m_children)
        if (c->Name() == name)
            return c;
    return nullptr;
}

DisplayObject::Ptr DisplayContainer::FindByName(const QString& name) const
{
    // Depth first: a match deep inside an earlier child wins over a later direct child.
    for (const auto& c : m_children)
    {
        if (c->Name() == name)
            return c;
        if (const auto* container = c->AsContainer())
            if (auto found = container->FindByName(name))
                return found;
    }
    return nullptr;
}

QRectF DisplayContainer::ContentBounds() const
{
    if (m_boundsKnown)
        return m_bounds;
    QRectF bounds;
    bool followsOutside = false;
    for (const auto& c : m_children)
    {
        if (!c->IsShown() || c->IsMask())
            continue;
        QRectF r = c->LocalTransform().mapRect(c->ContentBounds());
        // Read after the child's ContentBounds, which is what brings this flag up to date in a
        // container.
        followsOutside = followsOutside || c->m_boundsFollowOutside;
        if (c->Mask())
        {
            // The mask's shape is in stage coordinates, so it is mapped back into this container's
            // space; only its bounding box cuts the child.
            const QTransform toHere = StageTransform().inverted();
            r = r.intersected(toHere.map(c->Mask()->StageShape()).boundingRect());
            followsOutside = followsOutside || !Contains(c->Mask().get());
        }
        if (r.isEmpty() && r.width() == 0 && r.height() == 0)
            continue;
        bounds = bounds.isNull() ? r : bounds.united(r);
    }
    m_bounds = bounds;
    m_boundsFollowOutside = followsOutside;
    // A mask elsewhere can move without any change in this container, so such bounds are worked
    // out on each call.
    m_boundsKnown = !followsOutside;
    return bounds;
}

bool DisplayContainer::HitsContent(QPointF local) const
{
    for (const auto& c : m_children)
    {
        if (!c->IsShown() || c->IsMask())
            continue;
        // A child scaled to zero has no inverse and cannot be hit.
        bool invertible = false;
        const QTransform toChild = c->LocalTransform().inverted(&invertible);
        if (invertible && c->HitsContent(toChild.map(local)))
            return true;
    }
    return false;
}

QPainterPath DisplayContainer::StageShape() const
{
    QPainterPath path;
    // The children's shapes are already in stage coordinates and are joined without a transform.
    for (const auto& c : m_children)
        if (c->IsShown() && !c->IsMask())
            path.addPath(c->StageShape());
    return path;
}

void DisplayContainer::OnAddedToStage()
{
    // Children that the node's own handler adds are told by AddChild itself, so only the earlier ones are told here.
    const auto children = m_children;
    DisplayObject::OnAddedToStage();
    for (const auto& c : children)
        if (c->Parent() == this)
            c->OnAddedToStage();
}

void DisplayContainer::OnRemovedFromStage()
{
    // Leaving runs in the reverse order of joining: children first, then this node. The parent
    // check passes over those that a handler has taken out meanwhile.
    const auto children = m_children;
    for (const auto& c : children)
        if (c->Parent() == this)
            c->OnRemovedFromStage();
    DisplayObject::OnRemovedFromStage();
}

} // namespace platform
