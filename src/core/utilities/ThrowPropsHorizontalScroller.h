#pragma once
// A horizontal strip of display objects side by side inside a fixed rectangle; only what lies inside shows. It
// brings an item to the left edge at once or with a short slide, and never follows the finger once movement is off.

#include "platform/display/DisplayContainer.h"
#include "platform/display/Shape.h"

#include <QRectF>

class ThrowPropsHorizontalScroller : public platform::DisplayContainer
{
public:
    using Ptr = std::shared_ptr<ThrowPropsHorizontalScroller>;
    static constexpr double SLIDE_SECONDS = 0.3;

    static Ptr Create(double x, double y, double width, double height);
    ThrowPropsHorizontalScroller(double x, double y, double width, double height);

    void addItemToList(const platform::DisplayObject::Ptr& item);
    void AddMask();
    void SnapToItem(int n);
    void TweenToItem(int n);
    int CurrentIndex() const { return m_iCurrentIndex; }
    void DisableMovement();
    bool IsMovementEnabled() const { return m_bMovementEnabled; }

    const platform::DisplayContainer::Ptr& MainMC() const { return mc; }

private:
    double TargetXOf(int n) const;

    QRectF bounds;
    platform::DisplayContainer::Ptr mc;
    int mX = 0;
    platform::Shape::Ptr timepassSprite;
    int m_iCurrentIndex = 0;
    bool m_bMovementEnabled = true;
    std::vector<int> m_itemPlaces;
};
