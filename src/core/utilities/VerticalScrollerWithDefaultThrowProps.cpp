/*
 * Keeps all moving content in one holder, made when the list first reaches the stage; until then
 * adding items, masking and enabling movement do nothing. Items live in m_lstMovieClips and pages
 * in m_lstPages, matched by index, so the item at place i sits in page i. A press starts a drag
 * and a speed tracker, a move may mute the items, and a release ends both and throws the holder.
 * Leaving the stage tears all of this down for good.
 */
#include "core/utilities/VerticalScrollerWithDefaultThrowProps.h"

#include "core/utilities/RowPictures.h"

#include "platform/display/Shape.h"

#include <cmath>

using namespace platform;

VerticalScrollerWithDefaultThrowProps::Ptr VerticalScrollerWithDefaultThrowProps::Create(const QRectF& bounds)
{
    return std::make_shared<VerticalScrollerWithDefaultThrowProps>(bounds);
}

VerticalScrollerWithDefaultThrowProps::VerticalScrollerWithDefaultThrowProps(const QRectF& bounds)
    : m_rectBounds(bounds)
{
}

void VerticalScrollerWithDefaultThrowProps::OnAddedToStage()
{
    DisplayContainer::OnAddedToStage();
    // After a teardown m_bTornDown keeps the holder from being made again, so a list that comes
    // back to the stage stays empty.
    if (!m_mainHolder && !m_bTornDown)
        Initialise();
}

void VerticalScrollerWithDefaultThrowProps::Initialise()
{
    m_mainHolder = DisplayContainer::Create();
    m_mainHolder->SetPosition(m_rectBounds.x(), m_rectBounds.y());
    AddChild(m_mainHolder);
}

void VerticalScrollerWithDefaultThrowProps::AddItemToList(const DisplayObject::Ptr& item, int registration, int index)
{
    if (!m_mainHolder)
        return;
    // The first item ever added sets the height of every page; RemoveAllItems leaves that height
    // as it is.
    if (m_iStaticHeight == -1)
        m_iStaticHeight = static_cast<int>(item->Height());
    const int itemsBefore = GetLastIndex();
    // With three items, -1 becomes 0 and 7 becomes 3, so the insertion point always lies within
    // the vector.
    index = std::clamp(index, 0, itemsBefore);
    m_lstMovieClips.insert(m_lstMovieClips.begin() + index, item);

    // The new page goes to the end even when the item does not. Inserting X at 1 into A, B gives
    // A, X, B: page 0 keeps A, page 1 takes X and the new page 2 takes B.
    auto page = DisplayContainer::Create();
    // The transparent page makes the whole width of the row take a press, gaps included.
    page->AddChild(Shape::Rect(0, 0, m_rectBounds.width(), m_iStaticHeight, Qt::white, 0));
    page->SetPosition(0, m_iPositionY);
    m_mainHolder->AddChild(page);
    m_lstPages.push_back(page);
    // Items behind an insertion move down one page each and keep their places inside their pages.
    for (size_t i = 0; i < m_lstMovieClips.size(); ++i)
        if (m_lstMovieClips[i]->Parent() != m_lstPages[i].get())
            m_lstPages[i]->AddChild(m_lstMovieClips[i]);

    // Shifts the item so that its top left corner meets the page's. One of 100 by 40 with its
    // origin in the centre goes to (50, 20); an unlisted registration leaves the position alone.
    switch (registration)
    {
    case REG_POINT_TOP_LEFT:
        item->SetPosition(0, 0);
        break;
    case REG_POINT_TOP_RIGHT:
        item->SetPosition(item->Width(), 0);
        break;
    case REG_POINT_TOP_CENTER:
        item->SetPosition(item->Width() / 2, 0);
        break;
    case REG_POINT_CENTER:
        item->SetPosition(item->Width() / 2, item->Height() / 2);
        break;
    default:
        break;
    }
    item->SetName(QString::number(itemsBefore));
    row_pictures::KeepAsPicture(*m_lstPages.back(), m_rectBounds);
    // The sum is cut to whole pixels: 100 plus a height of 40.7 puts the next page at 140.
    m_iPositionY = static_cast<int>(m_iPositionY + item->Height());
}

void VerticalScrollerWithDefaultThrowProps::AddMask()
{
    if (!m_mainHolder)
        return;
    auto listMask = Shape::Rect(0, 0, m_rectBounds.width(), m_rectBounds.height(), Qt::white);
    // The mask is a child of the list, not of the holder, so it stays still while the content
    // moves under it.
    AddChild(listMask);
    m_mainHolder->SetMask(listMask);
}

void VerticalScrollerWithDefaultThrowProps::EnableMovement()
{
    if (!m_mainHolder)
        return;
    m_gesture.Listen(
        m_mainHolder, this, [this](QPointF at) { OnPress(at); }, [this](QPointF at) { OnMove(at); },
        [this](QPointF at) { OnRelease(at); });
}

bool VerticalScrollerWithDefaultThrowProps::AreItemsGoingOutOfBounds() const
{
    // Content exactly as tall as the rectangle already counts.
    return m_mainHolder && m_mainHolder->Height() >= m_rectBounds.height();
}

void VerticalScrollerWithDefaultThrowProps::OnPress(QPointF at)
{
    // A list still coasting is caught here; its running tween would otherwise keep writing y
    // against the finger.
    Tweens::Instance().KillTweensOf(m_mainHolder.get());
    m_iInitialYTouch = static_cast<int>(at.y());
    // Tracked only while a finger holds the content, the only time the finger moves it; a still list then costs
    // nothing a frame.
    m_velocity = std::make_unique<VelocityTracker>(m_mainHolder, Prop::Y);
    // Both corners share one x, so the range has no width and the drag can change y only.
    m_drag.Start(m_mainHolder, QRectF(QPointF(m_rectBounds.x(), DRAG_TOP), QPointF(m_rectBounds.x(), DRAG_BOTTOM)));
}

void VerticalScrollerWithDefaultThrowProps::OnMove(QPointF at)
{
    // Once muted the items stay muted until the release, even if the finger comes back.
    if (std::abs(m_iInitialYTouch - static_cast<int>(at.y())) > MUTE_DISTANCE)
        m_mainHolder->SetMouseChildren(false);
}

void VerticalScrollerWithDefaultThrowProps::OnRelease(QPointF)
{
    m_drag.Stop();
    // Unmuting gives each item back the input its screen set on it: only the holder's switch was turned.
    m_mainHolder->SetMouseChildren(true);
    // Content 900 tall in a rectangle 600 tall at y 50 overlaps by 300, so it may rest between
    // -250 and 50. Shorter content has overlap 0 and goes back to 50.
    const double overlap = std::max(0.0, m_mainHolder->Height() - m_rectBounds.height());
    const double velocity = m_velocity ? m_velocity->Velocity() : 0;
    m_velocity.reset();
    ScrollGesture::ThrowY(m_mainHolder, velocity, m_rectBounds.y() - overlap, m_rectBounds.y(), THROW_FEEL,
                          platform::Ease::QuintOut);
}

void VerticalScrollerWithDefaultThrowProps::RemoveAllItems()
{
    if (!m_mainHolder)
        return;
    for (const auto& item : m_lstMovieClips)
        item->RemoveFromParent();
    m_lstMovieClips.clear();
    m_lstPages.clear();
    // A throw still running would move the holder again after the reset of y below.
    Tweens::Instance().KillTweensOf(m_mainHolder.get());
    m_mainHolder->RemoveAllChildren();
    m_iPositionY = 0;
    m_mainHolder->SetY(0);
}

void VerticalScrollerWithDefaultThrowProps::OnRemovedFromStage()
{
    Teardown();
    DisplayContainer::OnRemovedFromStage();
}

void VerticalScrollerWithDefaultThrowProps::Teardown()
{
    if (!m_mainHolder)
        return;
    m_gesture.StopListening();
    m_drag.Stop();
    // This does nothing without a holder, so it has to run before the holder is let go.
    RemoveAllItems();
    m_velocity.reset();
    RemoveChild(m_mainHolder.get());
    m_mainHolder.reset();
    m_bTornDown = true;
}
