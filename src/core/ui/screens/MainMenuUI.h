#pragma once
// The home screen: a banner of featured occasions that turns by itself, and below it the list of every occasion.
// A tap on a featured page or on an open occasion starts a new card for it. The screen keeps nothing between
// showings but the pictures it loads, which it leaves in the occasion records.

#include "core/entries/EventEntry.h"
#include "core/ui/UIBase.h"
#include "platform/net/ImageLoader.h"

#include <vector>

class ThrowPropsHorizontalPageScroller;
class VerticalScrollerWithDefaultThrowProps;

class MainMenuUI : public UIBase
{
public:
    inline static const QString FEATURED_IMAGES_QUEUE = QStringLiteral("featuredImagesQueue");
    inline static const QString EVENT_ICONS_QUEUE = QStringLiteral("eventItemsQueue");
    inline static const QString ICON_NAME_PREFIX = QStringLiteral("icon_");
    // The pager's timed advance, in milliseconds.
    static constexpr int FEATURED_AUTO_SCROLLING_TIME = 5000;
    // A release this far (pixels) from the press on a featured page is a swipe, not a tap.
    static constexpr int FEATURED_TAP_DISTANCE = 100;
    // A row is this share of the screen height tall.
    static constexpr double ROW_HEIGHT_PERCENT = 10.56;
    // An occasion's name covers at least this share of the screen width.
    static constexpr double NAME_MIN_WIDTH_RATIO = 504.1 / 640;
    // The frames of a row, by status.
    static constexpr int ROW_OPEN_FRAME = 1;
    static constexpr int ROW_INACTIVE_FRAME = 2;
    static constexpr int ROW_NEW_FRAME = 3;

    // The per-step hook of the screen layer; the home screen has nothing to do on a step.
    void OnGameUpdate(int elapsedMs);

    const std::shared_ptr<ThrowPropsHorizontalPageScroller>& FeaturedScroller() const
    {
        return m_featuredHorizontalScroller;
    }
    const std::shared_ptr<VerticalScrollerWithDefaultThrowProps>& EventScroller() const { return m_verticalScroller; }
    const std::vector<platform::DisplayContainer::Ptr>& FeaturedPages() const { return m_lstFeaturedMovieClips; }

protected:
    void Build() override;
    void TearDown() override;

private:
    void BuildBanner();
    void BuildFeaturedPage(const EventEntry::Ptr& event, int index);
    void BuildList();
    void BuildRow(const EventEntry::Ptr& event);
    void OnFeatureImageLoadComplete(const platform::Bitmap::Ptr& bitmap, int index);
    void OnEventIconLoaded(const platform::Bitmap::Ptr& bitmap, int eventID);
    void OnMouseDownOnFeaturedItem(const platform::DisplayContainer::Ptr& page, const EventEntry::Ptr& event,
                                   QPointF at);
    // Puts a picture on a featured page at its top-left corner, as wide as the page.
    void FitToPage(platform::Bitmap& bitmap) const;
    // Say when the first frame of the screen has reached the screen, and, once, when neither picture queue has
    // anything left to bring.
    void NoteTheFirstFrameShown();
    void NoteAPictureSettled();
    // The occasion becomes the one a new card is made for, and the experience is asked for.
    static void StartNewCard(int eventID);

    platform::MovieClip::Ptr m_mainMenuMC;
    std::shared_ptr<ThrowPropsHorizontalPageScroller> m_featuredHorizontalScroller;
    std::vector<platform::DisplayContainer::Ptr> m_lstFeaturedMovieClips;
    std::shared_ptr<VerticalScrollerWithDefaultThrowProps> m_verticalScroller;
    EventEntry::ListPtr m_refEventList;
    // Both picture queues run on the screen's own loader, which goes with the screen.
    platform::ImageLoader m_imageLoader;
    QSizeF m_bannerSize;
    QSizeF m_iconHolderSize;
    int m_iInitialX = 0;
    int m_iFinalX = 0;
    int m_framePresentedId = 0;
    bool m_bPicturesSettled = false;
};
