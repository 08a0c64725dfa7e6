#pragma once
// A vertical list in which every item sits in a page of its own, a transparent row as wide as the list and as tall
// as the first item. The finger drags the whole list freely along y; on release it is thrown with the speed it had
// and coasts back inside its limits. Items stop taking touches once the finger has gone a short way from the press.

#include "core/utilities/ScrollGesture.h"
#include "platform/display/DisplayContainer.h"
#include "platform/motion/Tweens.h"

#include <QRectF>

#include <vector>

class VerticalScrollerWithDefaultThrowProps : public platform::DisplayContainer
{
public:
    using Ptr = std::shared_ptr<VerticalScrollerWithDefaultThrowProps>;

    // How an item's own origin lies on it.
    static constexpr int REG_POINT_TOP_LEFT = 1;
    static constexpr int REG_POINT_TOP_RIGHT = 2;
    static constexpr int REG_POINT_TOP_CENTER = 3;
    static constexpr int REG_POINT_CENTER = 4;

    // The finger this far (pixels) from its press mutes the items until the release.
    static constexpr int MUTE_DISTANCE = 20;
    // The content's y is free in practice while the finger holds it.
    static constexpr double DRAG_TOP = -9999999;
    static constexpr double DRAG_BOTTOM = 90000000;
    // How a release coasts: resistance, shortest and longest duration (seconds) and overshoot tolerance.
    static constexpr platform::ThrowSpec THROW_FEEL{
        .resistance = 200, .minDuration = 0.1, .maxDuration = 1, .overshootTolerance = 1};

    static Ptr Create(const QRectF& bounds);
    explicit VerticalScrollerWithDefaultThrowProps(const QRectF& bounds);

    void AddItemToList(const platform::DisplayObject::Ptr& item, int registration, int index);
    int GetLastIndex() const { return static_cast<int>(m_lstMovieClips.size()); }
    void AddMask();
    void EnableMovement();
    bool AreItemsGoingOutOfBounds() const;
    void RemoveAllItems();

    const platform::DisplayContainer::Ptr& MainHolder() const { return m_mainHolder; }

    void OnAddedToStage() override;
    void OnRemovedFromStage() override;

private:
    void Initialise();
    void OnPress(QPointF at);
    void OnMove(QPointF at);
    void OnRelease(QPointF at);
    void Teardown();

    QRectF m_rectBounds;
    platform::DisplayContainer::Ptr m_mainHolder;
    std::vector<platform::DisplayObject::Ptr> m_lstMovieClips;
    std::vector<platform::DisplayContainer::Ptr> m_lstPages;
    int m_iStaticHeight = -1;
    int m_iPositionY = 0;
    int m_iInitialYTouch = 0;
    bool m_bTornDown = false;
    std::unique_ptr<platform::VelocityTracker> m_velocity;
    platform::Drag m_drag;
    ScrollGesture m_gesture;
};
