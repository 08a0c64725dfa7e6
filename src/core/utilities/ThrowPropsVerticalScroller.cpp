#include "core/utilities/ThrowPropsVerticalScroller.h"

#include "core/utilities/RowPictures.h"

#include "platform/display/Stage.h"
#include "platform/motion/Scheduler.h"

#include <cmath>

using namespace platform;

namespace
{
quint32 NowMs32()
{
    return static_cast<quint32>(Scheduler::Instance().NowMs());
}

qint64 MsSince(quint32 ms)
{
    // Unsigned wrap-around keeps the difference right across the 32-bit turn of the clock.
    return static_cast<qint64>(static_cast<quint32>(NowMs32() - ms));
}
} // namespace

ThrowPropsVerticalScroller::Ptr ThrowPropsVerticalScroller::Create(double x, double y, double width, double height)
{
    return std::make_shared<ThrowPropsVerticalScroller>(x, y, width, height);
}

ThrowPropsVerticalScroller::ThrowPropsVerticalScroller(double x, double y, double width, double height)
    : bounds(x, y, width, height), mc(DisplayContainer::Create())
{
    mc->SetName(QStringLiteral("MainMC"));
    mc->SetPosition(x, y);
    AddChild(mc);
    EnableMovement();
}

void ThrowPropsVerticalScroller::EnableMovement()
{
    // The listener is tied to the gesture, which this list owns; `this` outlives it.
    m_gesture.Listen(
        mc, this, [this](QPointF at) { OnPress(at); }, [this](QPointF at) { OnMove(at); },
        [this](QPointF at) { OnRelease(at); });
}

double ThrowPropsVerticalScroller::ScreenHeight() const
{
    const Stage* stage = GetStage();
    return stage ? stage->StageHeight() : 0;
}

void ThrowPropsVerticalScroller::addItemToList(const DisplayObject::Ptr& clip, bool centreFirst, bool cacheBitmap)
{
    // A centred first row puts its top on the list's top edge; it happens once per filling.
    if (!m_bInitialYSet && centreFirst)
    {
        mY = static_cast<int>(clip->Height() / 2);
        m_bInitialYSet = true;
    }
    clip->SetPosition(clip->X() + clip->Width() / 2, mY);
    mc->AddChild(clip);
    if (cacheBitmap)
        clip->SetCacheAsBitmap(true);
    else
        row_pictures::KeepAsPicture(*clip, bounds);
    mY = static_cast<int>(mY + clip->Height());
}

void ThrowPropsVerticalScroller::AddMask()
{
    // A second mask would be drawn as a white sheet over the list and take its touches, so there is only one.
    if (!mc->Mask())
    {
        auto listMask = Shape::Rect(0, 0, bounds.width(), bounds.height(), Qt::white);
        listMask->SetPosition(mc->X(), mc->Y());
        AddChild(listMask);
        mc->SetMask(listMask);
    }
    if (!timepassSprite)
    {
        timepassSprite = Shape::Rect(0, 0, bounds.width(), mc->Height(), Qt::white, 0);
        mc->AddChild(timepassSprite);
    }
    MuteItems(false);
    mouseDownForMovement = false;
}

void ThrowPropsVerticalScroller::MuteItems(bool muted)
{
    mc->SetMouseChildren(!muted);
    if (timepassSprite)
        timepassSprite->SetMouseEnabled(muted);
}

void ThrowPropsVerticalScroller::OnPress(QPointF at)
{
    Tweens::Instance().KillTweensOf(mc.get());
    t1 = t2 = NowMs32();
    x1 = x2 = mc->Y();
    xOffset = at.y() - mc->Y();
    const double range = m_iLoadingMatteHeight == 0 ? mc->Height() - bounds.height()
                                                    : mc->Height() - bounds.height() - LOADER_SCREENS * ScreenHeight();
    xOverlap = std::max(0.0, range);
}

void ThrowPropsVerticalScroller::OnMove(QPointF at)
{
    const double target = at.y() - xOffset;
    const double threshold = MsSince(t2) > SLOW_MOVE_AFTER_MS ? SLOW_MOVE_THRESHOLD : MOVE_THRESHOLD;
    const bool counts = std::abs(target - m_prevValue) > threshold;
    m_prevValue = target;
    if (!counts)
        return;
    mouseDownForMovement = true;
    const double top = TopEdge();
    const double bottom = top - xOverlap;
    if (target > top)
    {
        // Past the top the content moves half as far as the finger; the arming is measured on the finger.
        mc->SetY((target + top) / 2);
        m_bRefreshList = target - top > m_iLoadingMatteHeight + REFRESH_PULL_SHARE * ScreenHeight();
    }
    else if (target < bottom)
    {
        mc->SetY((target + bottom) / 2);
        m_bRefreshList = false;
    }
    else
    {
        mc->SetY(target);
        m_bRefreshList = false;
    }
    if (MsSince(t2) > SAMPLE_EVERY_MS)
    {
        t2 = t1;
        x2 = x1;
        t1 = NowMs32();
        x1 = mc->Y();
    }
    if (Stage* stage = GetStage())
        stage->RenderNow();
    MuteItems(true);
}

void ThrowPropsVerticalScroller::OnRelease(QPointF)
{
    const double velocity = ScrollGesture::Velocity(mc->Y() - x2, MsSince(t2));
    double upper = TopEdge();
    double lower = TopEdge() - xOverlap;
    if (m_bRefreshList)
    {
        m_bRefreshList = false;
        Event refresh(EVENT_REFRESHLIST);
        // The listener may drop this list; it stays alive until the throw is on its way.
        const auto keep = shared_from_this();
        Dispatch(refresh);
        upper = TopEdge() + m_iLoadingMatteHeight;
        // The loader stays in view while the list refreshes, also after a pull that was held still before the
        // release: such a throw would otherwise stop wherever the pull left the content, short of the loader.
        lower = upper;
    }
    ScrollGesture::ThrowY(mc, velocity, lower, upper, THROW_FEEL, platform::Ease::QuartOut);
    MuteItems(false);
    mouseDownForMovement = false;
}

void ThrowPropsVerticalScroller::RemoveAllItems()
{
    if (timepassSprite)
        mc->RemoveChild(timepassSprite.get());
    timepassSprite.reset();
    m_gesture.StopListening();
    Tweens::Instance().KillTweensOf(mc.get());
    RemoveChild(mc.get());
    mY = 0;
    m_bInitialYSet = false;
}

void ThrowPropsVerticalScroller::RemoveItemsOnly()
{
    mc->RemoveAllChildren();
    mY = 0;
    m_bInitialYSet = false;
}

void ThrowPropsVerticalScroller::OnRemovedFromStage()
{
    // Off the display nothing of this list moves: a coasting throw stops where it is and a held finger is let go.
    Tweens::Instance().KillTweensOf(mc.get());
    m_gesture.StopFollowing();
    if (mouseDownForMovement)
    {
        MuteItems(false);
        mouseDownForMovement = false;
    }
    m_bRefreshList = false;
    DisplayContainer::OnRemovedFromStage();
}
