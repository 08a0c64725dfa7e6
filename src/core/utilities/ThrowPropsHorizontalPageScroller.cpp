/*
 * Lays the clips out as pages in one wide container and shows a page by moving that container
 * sideways. A press stops the slide and the timer and starts a drag; the release picks the page,
 * and Snap slides to it and starts the timer again. The timed advance goes through Snap as well,
 * so the current index and RestX alone decide where the content rests. Leaving the stage ends the
 * pager for good.
 */
#include "core/utilities/ThrowPropsHorizontalPageScroller.h"

#include "platform/display/Shape.h"

using namespace platform;

ThrowPropsHorizontalPageScroller::Ptr ThrowPropsHorizontalPageScroller::Create(const QRectF& bounds)
{
    return std::make_shared<ThrowPropsHorizontalPageScroller>(bounds);
}

ThrowPropsHorizontalPageScroller::ThrowPropsHorizontalPageScroller(const QRectF& bounds) : m_rectPanelBounds(bounds) {}

void ThrowPropsHorizontalPageScroller::LoadScroller(const std::vector<DisplayObject::Ptr>& clips)
{
    if (m_bTornDown)
        return;
    m_iCurrentSelectedIndex = 0;
    m_lstDisplayObjects = clips;
    if (m_containerSprite)
        m_containerSprite->RemoveFromParent();
    m_lstPages.clear();
    m_containerSprite = DisplayContainer::Create();
    m_containerSprite->SetPosition(m_rectPanelBounds.x(), m_rectPanelBounds.y());
    AddChildAt(m_containerSprite, 0);
    const double width = m_rectPanelBounds.width();
    for (size_t i = 0; i < clips.size(); ++i)
    {
        auto page = DisplayContainer::Create();
        // The transparent page makes the whole page area take a press.
        page->AddChild(Shape::Rect(0, 0, width, m_rectPanelBounds.height(), Qt::white, 0));
        // Page i sits i widths to the right, and RestX moves the container left by as much. With
        // bounds at x 10 and 400 wide, page 2 lies at 800 and shows when the container is at -790.
        page->SetPosition(static_cast<double>(i) * width, 0);
        page->AddChild(clips[i]);
        clips[i]->SetPosition(0, 0);
        m_containerSprite->AddChild(page);
        m_lstPages.push_back(page);
    }
}

// Needs a pager already held by a shared_ptr, as Create returns it, because of shared_from_this;
// the constructor could not call this.
void ThrowPropsHorizontalPageScroller::EnableMovement()
{
    if (m_bTornDown)
        return;
    // Pages are never muted: they keep their own presses and releases, so no move handler is needed.
    m_gesture.Listen(
        shared_from_this(), this, [this](QPointF at) { OnPress(at); }, {}, [this](QPointF at) { OnRelease(at); });
}

void ThrowPropsHorizontalPageScroller::EnableAutoScrolling(int periodMs)
{
    AUTO_SCROLLING_VALUE = periodMs;
    m_bAutoScrollEnabled = true;
    // A pending advance keeps its old period; the new one counts from the next restart.
    if (!m_uintAutoScroll.IsActive())
        RestartAutoAdvance();
}

void ThrowPropsHorizontalPageScroller::OnPress(QPointF at)
{
    if (!m_containerSprite)
        return;
    Tweens::Instance().KillTweensOf(m_containerSprite.get());
    _x2 = at.x();
    _t2 = static_cast<quint32>(Scheduler::Instance().NowMs());
    // No page turns by itself while a finger is down.
    if (m_bAutoScrollEnabled)
        m_uintAutoScroll.Stop();
    // The content follows the finger between the last page's rest and the first's, with no pull beyond them.
    const double left = RestX(std::max(0, PageCount() - 1));
    // Both corners have the same y, so the drag can only go sideways.
    m_drag.Start(m_containerSprite,
                 QRectF(QPointF(left, m_rectPanelBounds.y()), QPointF(m_rectPanelBounds.x(), m_rectPanelBounds.y())));
}

void ThrowPropsHorizontalPageScroller::OnRelease(QPointF at)
{
    m_drag.Stop();
    if (!m_containerSprite)
        return;
    // Subtracting in 32 bits stays right when the clock wraps: a press at 4294967290 and a release
    // at 10 are 16 ms apart.
    const qint64 elapsedMs =
        static_cast<qint64>(static_cast<quint32>(static_cast<quint32>(Scheduler::Instance().NowMs()) - _t2));
    // The offset is measured from the old page's rest, before the index changes. At page 1 of
    // three, resting at -390, content dragged to -640 is off by -250, more than half of 400, so
    // page 2 follows.
    m_iCurrentSelectedIndex = ScrollGesture::PageAfterSwipe(
        {m_iCurrentSelectedIndex, PageCount(), at.x() - _x2, elapsedMs,
         m_containerSprite->X() - RestX(m_iCurrentSelectedIndex), m_rectPanelBounds.width()});
    Snap();
}

void ThrowPropsHorizontalPageScroller::Snap()
{
    if (m_containerSprite)
    {
        Tweens::Instance().KillTweensOf(m_containerSprite.get());
        Tweens::Instance().To(
            m_containerSprite, SNAP_SECONDS,
            {{Prop::X, RestX(m_iCurrentSelectedIndex), ScrollGesture::ScreenPixelFor(*m_containerSprite)}},
            Ease::QuartOut);
    }
    // Also reached when the page stayed the same, since the press had stopped the timer.
    if (m_bAutoScrollEnabled)
        RestartAutoAdvance();
}

void ThrowPropsHorizontalPageScroller::RestartAutoAdvance()
{
    if (m_bTornDown)
        return;
    // The timer is a member: it falls silent with the pager, so `this` is alive whenever it fires.
    m_uintAutoScroll.Once(AUTO_SCROLLING_VALUE, [this] { AutoAdvance(); });
}

void ThrowPropsHorizontalPageScroller::AutoAdvance()
{
    // An empty pager keeps the timer going, so pages loaded later still advance.
    if (PageCount() == 0)
    {
        RestartAutoAdvance();
        return;
    }
    const int last = PageCount() - 1;
    m_iCurrentSelectedIndex = m_iCurrentSelectedIndex < last ? m_iCurrentSelectedIndex + 1 : 0;
    Snap();
}

void ThrowPropsHorizontalPageScroller::OnRemovedFromStage()
{
    // From here on LoadScroller, EnableMovement and RestartAutoAdvance do nothing, so a pager put
    // back on the stage stays empty.
    m_bTornDown = true;
    m_uintAutoScroll.Stop();
    m_drag.Stop();
    // This also resets the container pointer, which the press, release and snap code test before
    // using it.
    ScrollGesture::DropPages(*this, m_containerSprite);
    m_lstPages.clear();
    m_lstDisplayObjects.clear();
    m_gesture.StopListening();
    m_rectPanelBounds = QRectF();
    DisplayContainer::OnRemovedFromStage();
}
