#include "recordamessage/core/utilities/HorizontalScrollerForBitmaps.h"

#include "platform/display/Shape.h"

using namespace platform;

namespace recordamessage
{

namespace
{
// While a finger holds the strip it may drag the pages as far as it likes; the release decides where they settle.
constexpr double DRAG_REACH_LEFT = 999999;
constexpr double DRAG_REACH_WIDTH = 9999999;
} // namespace

HorizontalScrollerForBitmaps::HorizontalScrollerForBitmaps(const DisplayObject::Ptr& holder, int anchor)
    : m_iRegistryPoint(anchor)
{
    const double width = holder->Width();
    const double height = holder->Height();
    // The strip's origin is the top centre of the page area, or its bottom centre, as the holder's origin is.
    m_rectPanelBounds = QRectF(-width / 2, anchor == BOTTOM_CENTER ? -height : 0, width, height);
}

void HorizontalScrollerForBitmaps::LoadScroller(const std::vector<DisplayObject::Ptr>& clips)
{
    if (m_bTornDown || m_containerSprite)
        return;
    m_lstDisplayObjects = clips;
    m_containerSprite = DisplayContainer::Create();
    const double width = m_rectPanelBounds.width();
    for (size_t k = 0; k < clips.size(); ++k)
    {
        auto page = DisplayContainer::Create();
        // The transparent page makes the whole page area take a press, however little its clip covers.
        page->AddChild(Shape::Rect(0, 0, width, m_rectPanelBounds.height(), Qt::white, 0));
        page->SetPosition(static_cast<double>(k) * width, 0);
        PlaceOnPage(page, clips[k]);
        m_containerSprite->AddChild(page);
        m_lstPages.push_back(page);
    }
    m_containerSprite->SetPosition(RestX(0), m_rectPanelBounds.top());
    AddChildAt(m_containerSprite, 0);
    m_iCurrentSelectedIndex = 0;
    m_iTotalItems = static_cast<int>(clips.size());
}

void HorizontalScrollerForBitmaps::PlaceOnPage(const DisplayContainer::Ptr& page, const DisplayObject::Ptr& clip) const
{
    page->AddChild(clip);
    // A character stands on the bottom centre of its page, a background hangs from the top centre; never scaled.
    clip->SetPosition(m_rectPanelBounds.width() / 2,
                      m_iRegistryPoint == BOTTOM_CENTER ? m_rectPanelBounds.height() : 0);
}

DisplayObject::Ptr HorizontalScrollerForBitmaps::ContentOfPage(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_lstPages.size()))
        return nullptr;
    const auto& page = m_lstPages[static_cast<size_t>(index)];
    // The page's first child is its touch area.
    return page->NumChildren() > 1 ? page->ChildAt(page->NumChildren() - 1) : nullptr;
}

void HorizontalScrollerForBitmaps::AddContentToPage(int index, const DisplayObject::Ptr& clip)
{
    if (index >= 0 && index < static_cast<int>(m_lstPages.size()))
    {
        const auto& page = m_lstPages[static_cast<size_t>(index)];
        while (page->NumChildren() > 1)
            page->RemoveChildAt(1);
        PlaceOnPage(page, clip);
        m_lstDisplayObjects[static_cast<size_t>(index)] = clip;
    }
    // Told on the index alone: the owner refreshes what depends on the page in view either way.
    if (index == m_iCurrentSelectedIndex)
        m_onCheckForArrows.Emit();
}

void HorizontalScrollerForBitmaps::OnLeftArrowClicked()
{
    if (m_iCurrentSelectedIndex > 0)
        --m_iCurrentSelectedIndex;
    Snap();
}

void HorizontalScrollerForBitmaps::OnRightArrowClicked()
{
    if (m_iTotalItems == 0)
        return;
    if (m_iCurrentSelectedIndex < m_iTotalItems - 1)
        ++m_iCurrentSelectedIndex;
    Snap();
}

void HorizontalScrollerForBitmaps::SetInitialSelection(int index)
{
    m_iCurrentSelectedIndex = index;
    Snap();
}

void HorizontalScrollerForBitmaps::EnableMovement()
{
    if (m_bTornDown)
        return;
    m_gesture.Listen(
        shared_from_this(), this, [this](QPointF at) { OnPress(at); }, {}, [this](QPointF at) { OnRelease(at); });
}

void HorizontalScrollerForBitmaps::DisableMovement()
{
    m_gesture.StopListening();
    // A gesture under way ends where the finger left the pages; they no longer follow it.
    m_drag.Stop();
}

void HorizontalScrollerForBitmaps::OnPress(QPointF at)
{
    if (!m_containerSprite)
        return;
    Tweens::Instance().KillTweensOf(m_containerSprite.get());
    _x2 = at.x();
    _t2 = Scheduler::Instance().NowMs();
    const double top = m_rectPanelBounds.top();
    m_drag.Start(m_containerSprite, QRectF(m_rectPanelBounds.left() - DRAG_REACH_LEFT, top, DRAG_REACH_WIDTH, 0));
}

void HorizontalScrollerForBitmaps::OnRelease(QPointF at)
{
    m_drag.Stop();
    if (!m_containerSprite)
        return;
    m_iCurrentSelectedIndex = ScrollGesture::PageAfterSwipe(
        {m_iCurrentSelectedIndex, m_iTotalItems, at.x() - _x2, Scheduler::Instance().NowMs() - _t2,
         m_containerSprite->X() - RestX(m_iCurrentSelectedIndex), m_rectPanelBounds.width()});
    Snap();
}

void HorizontalScrollerForBitmaps::Snap()
{
    if (m_containerSprite)
    {
        // A new slide takes over from wherever a running one has brought the pages.
        Tweens::Instance().KillTweensOf(m_containerSprite.get());
        Tweens::Instance().To(m_containerSprite, SNAP_SECONDS, {{Prop::X, RestX(m_iCurrentSelectedIndex)}}, SNAP_EASE);
    }
    m_onCurrentIndexChanged.Emit();
}

void HorizontalScrollerForBitmaps::OnRemovedFromStage()
{
    if (!m_bTornDown)
    {
        m_bTornDown = true;
        m_drag.Stop();
        m_gesture.StopListening();
        ScrollGesture::DropPages(*this, m_containerSprite);
        m_lstPages.clear();
        m_lstDisplayObjects.clear();
        m_rectPanelBounds = QRectF();
    }
    DisplayContainer::OnRemovedFromStage();
}

} // namespace recordamessage
