#pragma once
// The finger's road through a scroller, written once for every scroller: a press on the scroller's surface, then
// the moves and the release followed on the stage so that a drag goes on when the finger leaves the widget. It also
// holds the rules the scrollers share: a speed over no time is no speed, a throw that coasts into its limits, and the
// page-turn rule of the pagers that move one page a swipe.

#include "platform/display/DisplayContainer.h"
#include "platform/motion/Tweens.h"

#include <QPointF>

#include <functional>
#include <memory>

class ScrollGesture : public platform::Owner
{
public:
    // Each handler gets the finger's place in the coordinates of the scroller that listens.
    using PointerFn = std::function<void(QPointF)>;

    ScrollGesture() = default;
    ~ScrollGesture() override { StopListening(); }
    ScrollGesture(const ScrollGesture&) = delete;
    ScrollGesture& operator=(const ScrollGesture&) = delete;

    // Listens for presses on `surface`, unless it already does; `space` is the node whose coordinates the handlers
    // get: the scroller that holds this gesture. `onMove` may be empty.
    void Listen(const platform::DisplayObject::Ptr& surface, const platform::DisplayObject* space, PointerFn onPress,
                PointerFn onMove, PointerFn onRelease);
    bool IsListening() const { return m_pressListener != 0; }
    // Forgets the finger of the current press: no more moves or release reach the handlers.
    void StopFollowing();
    // Also stops taking presses.
    void StopListening();

    // Units a second; a change over no time (or less) is no speed, so a release in the millisecond of its sample
    // never throws to infinity.
    static double Velocity(double change, qint64 elapsedMs);
    // A swipe has a speed only when the finger went further than this (units) ...
    static constexpr double SWIPE_MIN_DISTANCE = 50;
    // ... and turns the page when that average speed (units a second) is above this.
    static constexpr double SWIPE_MIN_SPEED = 20;
    // Without a swipe, the page turns once the content was dragged more than this share of a page.
    static constexpr double HALF_PAGE = 0.5;
    // What a pager knows when the finger lifts.
    struct PageSwipe
    {
        int index;        // the page shown before the gesture
        int pages;        // how many there are
        double travel;    // the finger's way from press to release; positive to the right
        qint64 elapsedMs; // from press to release
        double offset;    // the content's distance from the rest of `index`; positive to the right
        double pageWidth;
    };
    // The page to settle on: at most one page from `index`, in the swipe's direction when the average speed of the
    // whole gesture counts, else towards where the content was dragged past half a page. A finger moving right goes
    // back a page.
    static int PageAfterSwipe(const PageSwipe& swipe);

    // The pagers' clean-up: the slide stops, the pages come out of `content` and `content` out of `scroller`, and
    // `content` is forgotten. The pages' clips stay with their owners.
    static void DropPages(platform::DisplayContainer& scroller, std::shared_ptr<platform::DisplayContainer>& content);

    // One pixel of the screen in the coordinates `content` is placed in, or 0 off the stage. What a scroller moves
    // is drawn at whole pixels, so its slides and throws move it in these steps: a frame that moved it by less would
    // paint the same picture again, and the slow end of every slide has many such frames.
    static double ScreenPixelFor(const platform::DisplayObject& content);

    // Coasts the y of `content` from `velocity` to rest inside [minimum, maximum], in whole pixels of the screen,
    // stopping any earlier tween; `feel` gives the resistance, durations and overshoot of the scroller.
    static void ThrowY(const platform::DisplayObject::Ptr& content, double velocity, double minimum, double maximum,
                       platform::ThrowSpec feel, platform::Ease ease);

private:
    void OnPress(platform::Event& e);
    void OnRelease(platform::Event& e);
    QPointF Local(QPointF stagePos) const;

    std::weak_ptr<platform::DisplayObject> m_surface;
    const platform::DisplayObject* m_space = nullptr;
    std::weak_ptr<platform::DisplayObject> m_stage;
    int m_pressListener = 0;
    int m_moveListener = 0;
    int m_releaseListener = 0;
    PointerFn m_onPress;
    PointerFn m_onMove;
    PointerFn m_onRelease;
};
