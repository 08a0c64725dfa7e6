#pragma once
// Property tweens, throws and velocity tracking. One manager ticks every tween 60 times a second from the one
// clock; a tween falls silent when its target goes, and its completion may remove its own caller.

#include "platform/motion/Ease.h"
#include "platform/motion/Owner.h"
#include "platform/motion/Scheduler.h"

#include <QPointF>
#include <QRectF>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace platform
{

class DisplayObject;

enum class Prop
{
    X,
    Y,
    ScaleX,
    ScaleY,
    Scale,
    Width,
    Height,
    Alpha,
    Rotation,
};

double GetProp(const DisplayObject& target, Prop prop);
void SetProp(DisplayObject& target, Prop prop, double value);

struct PropTarget
{
    Prop prop;
    double to;
    // When above 0, the property moves in whole steps of this size away from `to` until it lands on it: content
    // drawn at whole pixels of the screen, moved by less than one, would be painted again just as it was.
    double step = 0;
};

// How a throw comes to rest: from a velocity (units a second), inside [minimum, maximum].
struct ThrowSpec
{
    double velocity = 0;
    double minimum = 0;
    double maximum = 0;
    double resistance = 300;
    double minDuration = 0.3;
    double maxDuration = 3;
    double overshootTolerance = 1;
    // As for a tween: the steps the property moves in, or 0.
    double step = 0;
};

class Tweens
{
public:
    static Tweens& Instance();

    using Id = quint64;

    // Tweens the target's properties to the given values over `seconds`, after `delay` seconds.
    Id To(const std::shared_ptr<DisplayObject>& target, double seconds, std::initializer_list<PropTarget> props,
          Ease ease, std::function<void()> onComplete = {}, double delay = 0);
    Id To(const std::shared_ptr<DisplayObject>& target, double seconds, const std::vector<PropTarget>& props, Ease ease,
          std::function<void()> onComplete = {}, double delay = 0);
    // Tweens a plain value for an owner; the setter gets every step.
    Id Value(std::weak_ptr<const void> owner, double from, double to, double seconds, Ease ease,
             std::function<void(double)> setter, std::function<void()> onComplete = {});
    // Throws one property: it coasts from its velocity and comes to rest inside the limits.
    Id Throw(const std::shared_ptr<DisplayObject>& target, Prop prop, const ThrowSpec& how, Ease ease,
             std::function<void()> onComplete = {});
    // Where a throw would end and how long it would take, without starting it.
    static std::pair<double, double> PlanThrow(double start, const ThrowSpec& how, Ease ease);

    void Kill(Id id);
    void KillTweensOf(const DisplayObject* target);
    bool IsTweening(const DisplayObject* target) const;
    int ActiveCount() const { return static_cast<int>(m_tweens.size()); }

private:
    Tweens() = default;
    struct Channel
    {
        Prop prop;
        double from;
        double to;
        double step;
    };
    struct Tween
    {
        Id id;
        std::weak_ptr<const void> life;
        std::weak_ptr<DisplayObject> target;
        const void* key;
        std::vector<Channel> channels;
        std::function<void(double)> setter;
        double valueFrom = 0, valueTo = 0;
        qint64 startMs;
        qint64 durationMs;
        Ease ease;
        bool started;
        std::function<void()> onComplete;
    };
    Id Add(Tween tween);
    void Tick();
    void Step(Tween& tween, double progress);
    void EnsureTicking();

    std::vector<Tween> m_tweens;
    Id m_nextId = 0;
    int m_subscription = 0;
    std::shared_ptr<char> m_token = std::make_shared<char>(0);
};

// Tracks the speed of one property of a node while it lives, for the throw on release.
class VelocityTracker
{
public:
    VelocityTracker(const std::shared_ptr<DisplayObject>& target, Prop prop);
    ~VelocityTracker();
    VelocityTracker(const VelocityTracker&) = delete;
    VelocityTracker& operator=(const VelocityTracker&) = delete;

    // Units a second over the last moments; 0 when no time has passed.
    double Velocity() const;
    void Sample();

private:
    std::weak_ptr<DisplayObject> m_target;
    Prop m_prop;
    struct SamplePoint
    {
        qint64 ms;
        double value;
    };
    std::vector<SamplePoint> m_samples;
    int m_subscription = 0;
    std::shared_ptr<char> m_token = std::make_shared<char>(0);
};

// Moves a node with the finger, keeping where it was grabbed, inside a rectangle of its parent's coordinates.
class Drag
{
public:
    Drag() = default;
    ~Drag() { Stop(); }
    Drag(const Drag&) = delete;
    Drag& operator=(const Drag&) = delete;

    void Start(const std::shared_ptr<DisplayObject>& target, std::optional<QRectF> bounds = std::nullopt);
    void Stop();
    bool IsDragging() const { return !m_target.expired(); }

private:
    void Follow(QPointF stagePos);
    std::weak_ptr<DisplayObject> m_target;
    std::optional<QRectF> m_bounds;
    QPointF m_grab;
    int m_listener = 0;
    Owner m_owner;
    std::weak_ptr<DisplayObject> m_stage;
};

} // namespace platform
