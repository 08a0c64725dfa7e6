#pragma once
// A display node with children, drawn in order: the last child is on top.

#include "platform/display/DisplayObject.h"

#include <vector>

namespace platform
{

class DisplayContainer : public DisplayObject
{
public:
    using Ptr = std::shared_ptr<DisplayContainer>;

    static Ptr Create() { return std::make_shared<DisplayContainer>(); }
    DisplayContainer() = default;
    ~DisplayContainer() override;

    // Adding a child that has a parent moves it here.
    DisplayObject::Ptr AddChild(DisplayObject::Ptr child);
    DisplayObject::Ptr AddChildAt(DisplayObject::Ptr child, int index);
    void RemoveChild(const DisplayObject* child);
    void RemoveChildAt(int index);
    void RemoveAllChildren();
    bool Contains(const DisplayObject* node) const;
    int NumChildren() const { return static_cast<int>(m_children.size()); }
    const DisplayObject::Ptr& ChildAt(int index) const { return m_children.at(static_cast<size_t>(index)); }
    int ChildIndex(const DisplayObject* child) const;
    void SetChildIndex(const DisplayObject* child, int index);
    // Moves a child to the top of the others.
    void BringToFront(const DisplayObject* child);
    const std::vector<DisplayObject::Ptr>& Children() const { return m_children; }

    // The first direct child of that name, else none.
    DisplayObject::Ptr ChildByName(const QString& name) const;
    // The first node of that name anywhere below, depth first.
    DisplayObject::Ptr FindByName(const QString& name) const;
    template <typename T> std::shared_ptr<T> ChildAs(const QString& name) const
    {
        return std::dynamic_pointer_cast<T>(ChildByName(name));
    }
    template <typename T> std::shared_ptr<T> FindAs(const QString& name) const
    {
        return std::dynamic_pointer_cast<T>(FindByName(name));
    }

    DisplayContainer* AsContainer() override { return this; }
    const DisplayContainer* AsContainer() const override { return this; }

    // When false, no node below takes input for itself: a hit on any of them targets this container.
    bool MouseChildren() const { return m_mouseChildren; }
    void SetMouseChildren(bool enabled) { m_mouseChildren = enabled; }

    // Kept from one call to the next until a node below changes.
    QRectF ContentBounds() const override;
    bool HitsContent(QPointF local) const override;
    QPainterPath StageShape() const override;
    // A container paints nothing of its own: its children paint. The stage relies on that and never asks a
    // container to paint itself.
    void PaintContent(QPainter&, const PaintContext&) const final {}
    bool PaintThrough(QPainter&, const PaintContext&, const QTransform&) const final { return true; }

    void OnAddedToStage() override;
    void OnRemovedFromStage() override;

private:
    std::vector<DisplayObject::Ptr> m_children;
    bool m_mouseChildren = true;
};

} // namespace platform
