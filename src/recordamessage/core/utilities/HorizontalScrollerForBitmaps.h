#pragma once
// A horizontal strip of equal pages, one drawn clip on each, that moves one page a swipe and settles with a slide.
// The picker and the playback scene each lay a strip of backgrounds behind a strip of characters.

#include "core/utilities/ScrollGesture.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/motion/Signal.h"
#include "platform/motion/Tweens.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace recordamessage
{

class HorizontalScrollerForBitmaps : public platform::DisplayContainer
{
public:
    using Ptr = std::shared_ptr<HorizontalScrollerForBitmaps>;

    static constexpr int TOP_CENTER = 0;
    static constexpr int BOTTOM_CENTER = 1;
    inline static const QString CURRENT_INDEX_CHANGED = QStringLiteral("currentindexchanged");
    inline static const QString CHECK_FOR_ARROWS = QStringLiteral("checkForArrows");
    static constexpr double SNAP_SECONDS = 0.7;
    static constexpr platform::Ease SNAP_EASE = platform::Ease::QuintOut;

    // Measures the holder into the page size now; the owner then adds the strip to that holder.
    HorizontalScrollerForBitmaps(const platform::DisplayObject::Ptr& holder, int anchor);

    // Once per strip: one page for each clip, in order, showing page 0.
    void LoadScroller(const std::vector<platform::DisplayObject::Ptr>& clips);
    // Puts the clip on the page in place of what it held; tells "checkForArrows" when that is the page in view.
    void AddContentToPage(int index, const platform::DisplayObject::Ptr& clip);
    void OnLeftArrowClicked();
    void OnRightArrowClicked();
    // Slides from wherever the strip is to the page, which must exist.
    void SetInitialSelection(int index);
    int GetCurrentIndex() const { return m_iCurrentSelectedIndex; }
    int CountOfItems() const { return m_iTotalItems; }
    void EnableMovement();
    void DisableMovement();

    // Where page `index` rests: the container's x when that page is seen.
    double RestX(int index) const { return m_rectPanelBounds.left() - index * m_rectPanelBounds.width(); }
    const QRectF& PanelBounds() const { return m_rectPanelBounds; }
    // The pages side by side; none before LoadScroller and after the strip has left the display.
    const platform::DisplayContainer::Ptr& Content() const { return m_containerSprite; }
    // What page `index` shows now, or none.
    platform::DisplayObject::Ptr ContentOfPage(int index) const;

    void OnRemovedFromStage() override;

    // "currentindexchanged" and "checkForArrows"; the listener asks GetCurrentIndex.
    platform::Signal<> m_onCurrentIndexChanged;
    platform::Signal<> m_onCheckForArrows;

private:
    void OnPress(QPointF at);
    void OnRelease(QPointF at);
    void Snap();
    void PlaceOnPage(const platform::DisplayContainer::Ptr& page, const platform::DisplayObject::Ptr& clip) const;

    int m_iRegistryPoint = TOP_CENTER;
    QRectF m_rectPanelBounds;
    platform::DisplayContainer::Ptr m_containerSprite;
    std::vector<platform::DisplayContainer::Ptr> m_lstPages;
    std::vector<platform::DisplayObject::Ptr> m_lstDisplayObjects;
    int m_iCurrentSelectedIndex = 0;
    int m_iTotalItems = 0;
    // The press of the gesture under way: the finger's x in the strip's units and the clock's milliseconds.
    double _x2 = 0;
    qint64 _t2 = 0;
    bool m_bTornDown = false;
    platform::Drag m_drag;
    ScrollGesture m_gesture;
};

} // namespace recordamessage
