#include "core/utilities/ThrowPropsHorizontalScroller.h"

#include "core/utilities/ScrollGesture.h"

#include "platform/motion/Tweens.h"

using namespace platform;

ThrowPropsHorizontalScroller::Ptr ThrowPropsHorizontalScroller::Create(double x, double y, double width, double height)
{
    return std::make_shared<ThrowPropsHorizontalScroller>(x, y, width, height);
}

ThrowPropsHorizontalScroller::ThrowPropsHorizontalScroller(double x, double y, double width, double height)
    : bounds(x, y, width, height), mc(DisplayContainer::Create())
{
    auto backing = Shape::Rect(0, 0, width, height, Qt::white, 0);
    // The backing only gives the content its size; it takes no taps of its own.
    backing->SetMouseEnabled(false);
    mc->AddChild(backing);
    mc->SetPosition(x, y);
    AddChild(mc);
}

void ThrowPropsHorizontalScroller::addItemToList(const DisplayObject::Ptr& item)
{
    // Measured once it is in place: an item may build its content when it arrives on the display.
    item->SetPosition(mX, 0);
    mc->AddChild(item);
    const double width = item->Width();
    const double height = item->Height();
    // Each item shows only inside the size it had when it was added.
    auto itemMask = Shape::Rect(0, 0, width, height, Qt::white);
    itemMask->SetPosition(mX, 0);
    mc->AddChild(itemMask);
    item->SetMask(itemMask);
    m_itemPlaces.push_back(mX);
    mX += static_cast<int>(width);
}

void ThrowPropsHorizontalScroller::AddMask()
{
    auto stripMask = Shape::Rect(0, 0, bounds.width(), bounds.height(), Qt::white);
    stripMask->SetPosition(mc->X(), mc->Y());
    AddChild(stripMask);
    mc->SetMask(stripMask);
    timepassSprite = Shape::Rect(0, 0, bounds.width(), mc->Height(), Qt::white, 0);
    timepassSprite->SetMouseEnabled(false);
    mc->AddChild(timepassSprite);
}

double ThrowPropsHorizontalScroller::TargetXOf(int n) const
{
    // Items sit where they were added (whole pixels), so item n meets the left edge when the content is moved
    // left by its place.
    if (n <= 0 || m_itemPlaces.empty())
        return bounds.x();
    return bounds.x() - m_itemPlaces[static_cast<size_t>(std::min<int>(n, static_cast<int>(m_itemPlaces.size()) - 1))];
}

void ThrowPropsHorizontalScroller::SnapToItem(int n)
{
    m_iCurrentIndex = n;
    Tweens::Instance().KillTweensOf(mc.get());
    mc->SetX(TargetXOf(n));
}

void ThrowPropsHorizontalScroller::TweenToItem(int n)
{
    m_iCurrentIndex = n;
    Tweens::Instance().KillTweensOf(mc.get());
    Tweens::Instance().To(mc, SLIDE_SECONDS, {{Prop::X, TargetXOf(n), ScrollGesture::ScreenPixelFor(*mc)}},
                          Ease::QuintInOut);
}

void ThrowPropsHorizontalScroller::DisableMovement()
{
    m_bMovementEnabled = false;
}
