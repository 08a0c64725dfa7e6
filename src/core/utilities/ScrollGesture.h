#pragma once
// The finger's road through a scroller, written once for every scroller: a press on the scroller's surface, then
// the moves and the release followed on the stage so that a drag goes on when the finger leaves the widget. It also
// holds the rules the scrollers share: a speed over no time is no speed, and a throw that coasts into its limits.

#include "platform/display/DisplayObject.h"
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
    // Coasts the y of `content` from `velocity` to rest inside [minimum, maximum], stopping any earlier tween; `feel`
    // gives the resistance, durations and overshoot of the scroller.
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
