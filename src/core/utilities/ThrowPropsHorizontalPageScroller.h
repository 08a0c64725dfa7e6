#pragma once
// A row of equal pages shown one at a time. A swipe turns at most one page and the pager always comes to rest
// exactly on a page with a short slide. It can also turn its pages by itself on a timer, from the last page back to
// the first; a touch pauses the timer and every page change restarts it. Its pages keep their own touches.

#include "core/utilities/ScrollGesture.h"
#include "platform/display/DisplayContainer.h"
#include "platform/motion/Scheduler.h"
#include "platform/motion/Tweens.h"

#include <QRectF>

#include <vector>

class ThrowPropsHorizontalPageScroller : public platform::DisplayContainer
{
public:
    using Ptr = std::shared_ptr<ThrowPropsHorizontalPageScroller>;

    // The period of the timed advance in milliseconds, one for every pager: the latest EnableAutoScrolling sets it.
    static inline int AUTO_SCROLLING_VALUE = 0;

    static constexpr double SNAP_SECONDS = 0.7;

    static Ptr Create(const QRectF& bounds);
    explicit ThrowPropsHorizontalPageScroller(const QRectF& bounds);

    void LoadScroller(const std::vector<platform::DisplayObject::Ptr>& clips);
    void EnableMovement();
    void EnableAutoScrolling(int periodMs);

    int CurrentIndex() const { return m_iCurrentSelectedIndex; }
    int PageCount() const { return static_cast<int>(m_lstPages.size()); }
    bool IsAutoAdvancePending() const { return m_uintAutoScroll.IsActive(); }
    const platform::DisplayContainer::Ptr& Content() const { return m_containerSprite; }

    void OnRemovedFromStage() override;

private:
    void OnPress(QPointF at);
    void OnRelease(QPointF at);
    void Snap();
    void RestartAutoAdvance();
    void AutoAdvance();
    double RestX(int page) const { return m_rectPanelBounds.x() - page * m_rectPanelBounds.width(); }

    QRectF m_rectPanelBounds;
    platform::DisplayContainer::Ptr m_containerSprite;
    std::vector<platform::DisplayObject::Ptr> m_lstDisplayObjects;
    std::vector<platform::DisplayContainer::Ptr> m_lstPages;
    int m_iCurrentSelectedIndex = 0;
    double _x2 = 0;
    quint32 _t2 = 0;
    bool m_bAutoScrollEnabled = false;
    bool m_bTornDown = false;
    // The pending one-shot advance, on the app's clock; it stops with the pager.
    platform::Timer m_uintAutoScroll;
    platform::Drag m_drag;
    ScrollGesture m_gesture;
};
