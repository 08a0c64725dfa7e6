#pragma once
// A horizontal strip of equal pages, one drawn clip on each, that moves one page a swipe and settles with a slide.
// The picker and the playback scene each lay a strip of backgrounds behind a strip of characters.

#include "platform/display/DisplayContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/motion/Signal.h"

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

    HorizontalScrollerForBitmaps(const platform::DisplayObject::Ptr& holder, int anchor);

    void LoadScroller(const std::vector<platform::DisplayObject::Ptr>& clips);
    void AddContentToPage(int index, const platform::DisplayObject::Ptr& clip);
    void OnLeftArrowClicked();
    void OnRightArrowClicked();
    void SetInitialSelection(int index);
    int GetCurrentIndex() const { return m_iCurrentSelectedIndex; }
    int CountOfItems() const { return m_iTotalItems; }
    void EnableMovement();
    void DisableMovement();

    // "currentindexchanged" and "checkForArrows"; the listener asks GetCurrentIndex.
    platform::Signal<> m_onCurrentIndexChanged;
    platform::Signal<> m_onCheckForArrows;

private:
    int m_iRegistryPoint = TOP_CENTER;
    int m_iCurrentSelectedIndex = 0;
    int m_iTotalItems = 0;
};

} // namespace recordamessage
