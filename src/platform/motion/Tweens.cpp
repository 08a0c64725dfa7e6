/*
 * Animates node properties and plain values, plans throws, measures speed and lets a node follow
 * the pointer. New tweens go through Add, which subscribes the manager to the 60-a-second ticker;
 * Tick then advances each one by the clock, not by counting beats, and gives the subscription up
 * when the list is empty. VelocityTracker takes its samples from the same ticker, while Drag is
 * driven by the stage's move events. Targets are held weakly throughout, so an animation does not
 * keep a node alive.
 */
#include "platform/motion/Tweens.h"

#include "platform/display/Stage.h"
#include "platform/motion/Ticker.h"

#include <cmath>

namespace platform
{

namespace
{
constexpr double MS_PER_SECOND = 1000.0;
// How far back the velocity tracker looks.
constexpr qint64 VELOCITY_WINDOW_MS = 100;
} // namespace

double GetProp(const DisplayObject& t, Prop prop)
{
    switch (prop)
    {
    case Prop::X:
        return t.X();
    case Prop::Y:
        return t.Y();
    case Prop::ScaleX:
    // Scale reads back as the horizontal scale alone, so a Scale tween on a node with unequal
    // scales starts from its ScaleX.
    case Prop::Scale:
        return t.ScaleX();
    case Prop::ScaleY:
        return t.ScaleY();
    case Prop::Width:
        return t.Width();
    case Prop::Height:
        return t.Height();
    case Prop::Alpha:
        return t.Alpha();
    case Prop::Rotation:
        return t.Rotation();
    }
    return 0;
}

void SetProp(DisplayObject& t, Prop prop, double value)
{
    switch (prop)
    {
    case Prop::X:
        t.SetX(value);
        break;
    case Prop::Y:
        t.SetY(value);
        break;
    case Prop::ScaleX:
        t.SetScaleX(value);
        break;
    case Prop::ScaleY:
        t.SetScaleY(value);
        break;
    case Prop::Scale:
        t.SetScale(value);
        break;
    case Prop::Width:
        t.SetWidth(value);
        break;
    case Prop::Height:
        t.SetHeight(value);
        break;
    case Prop::Alpha:
        t.SetAlpha(value);
        break;
    case Prop::Rotation:
        t.SetRotation(value);
        break;
    }
}

Tweens& Tweens::Instance()
{
    static Tweens s_instance;
    return s_instance;
}

Tweens::Id Tweens::To(const std::shared_ptr<DisplayObject>& target, double seconds,
                      std::initializer_list<PropTarget> props, Ease ease, std::function<void()> onComplete,
                      double delay)
{
    return To(target, seconds, std::vector<PropTarget>(props), ease, std::move(onComplete), delay);
}

// Nothing moves during this call: even a tween of 0 seconds sets its values and completes on a
// later tick.
Tweens::Id Tweens::To(const std::shared_ptr<DisplayObject>& target, double seconds,
                      const std::vector<PropTarget>& props, Ease ease, std::function<void()> onComplete, double delay)
{
    Tween t{};
    t.life = target;
    t.target = target;
    // The bare address only identifies the target in comparisons and is not dereferenced; access
    // goes through the weak pointer.
    t.key = target.get();
    // The 0 is a placeholder for the start value. Tick reads the real one once the delay is over,
    // so a delayed tween starts from wherever the property is by then.
    for (const auto& p : props)
        t.channels.push_back({p.prop, 0, p.to, p.step});
    t.startMs = Scheduler::Instance().NowMs() + static_cast<qint64>(std::llround(delay * MS_PER_SECOND));
    t.durationMs = static_cast<qint64>(std::llround(seconds * MS_PER_SECOND));
    t.ease = ease;
    t.started = false;
    t.onComplete = std::move(onComplete);
    return Add(std::move(t));
}

Tweens::Id Tweens::Value(std::weak_ptr<const void> owner, double from, double to, double seconds, Ease ease,
                         std::function<void(double)> setter, std::function<void()> onComplete)
{
    Tween t{};
    // The owner's life governs this tween as a target's does. An empty weak pointer counts as
    // expired, so such a tween is dropped on its first tick without calling the setter.
    t.life = std::move(owner);
    // With no target address, KillTweensOf for a node leaves this tween alone; it ends by Kill, by
    // its owner's end or by finishing.
    t.key = nullptr;
    t.setter = std::move(setter);
    t.valueFrom = from;
    t.valueTo = to;
    t.startMs = Scheduler::Instance().NowMs();
    t.durationMs = static_cast<qint64>(std::llround(seconds * MS_PER_SECOND));
    t.ease = ease;
    // There are no channels whose start values would have to be read.
    t.started = true;
    t.onComplete = std::move(onComplete);
    return Add(std::move(t));
}

// An ease that starts with a given slope moves at distance * slope / duration at first, so the
// distance is chosen to make that equal the thrown velocity. With start 100, velocity 600,
// resistance 300 and slope 2, the throw lasts 2 s and ends at 100 + 600 * 2 / 2 = 700. If the
// maximum is 400, it ends there instead and takes 2 * 300 / 600 = 1 s.
std::pair<double, double> Tweens::PlanThrow(double start, const ThrowSpec& how, Ease ease)
{
    const double slope = StartSlope(ease);
    // The limits may be given in either order.
    const double low = std::min(how.minimum, how.maximum);
    const double high = std::max(how.minimum, how.maximum);
    // A velocity that is no number (a rate over no time) throws nothing.
    const double velocity = std::isnan(how.velocity) ? 0.0 : how.velocity;
    const double speed = std::abs(velocity);
    // Left alone, the motion slows to a stop in speed / resistance seconds; the ease then leaves at the thrown speed.
    double duration = how.resistance > 0 ? speed / how.resistance : how.maxDuration;
    // A zero velocity still gets minDuration, which is the time content released beyond a limit
    // then takes to return.
    duration = std::clamp(duration, how.minDuration, how.maxDuration);
    double end = start + velocity * duration / slope;
    // Released beyond a limit, the content returns to that limit whichever way it was thrown.
    if (start > high)
        end = high;
    else if (start < low)
        end = low;
    else if (end < low || end > high)
    {
        end = std::clamp(end, low, high);
        // Reaching a limit sooner: keep the speed at the start as close to the thrown one as the bounds allow.
        if (speed > 0)
            duration = std::clamp(slope * std::abs(end - start) / speed, how.minDuration, how.maxDuration);
    }
    return {end, duration};
}

Tweens::Id Tweens::Throw(const std::shared_ptr<DisplayObject>& target, Prop prop, const ThrowSpec& how, Ease ease,
                         std::function<void()> onComplete)
{
    // Reads the property at once to plan from it, so the target must not be null here.
    const auto [end, duration] = PlanThrow(GetProp(*target, prop), how, ease);
    return To(target, duration, {{prop, end, how.step}}, ease, std::move(onComplete));
}

Tweens::Id Tweens::Add(Tween tween)
{
    // Ids start at 1 and are not reused, so 0 can stand for no tween.
    tween.id = ++m_nextId;
    m_tweens.push_back(std::move(tween));
    EnsureTicking();
    return m_nextId;
}

// The completion callback is discarded without being called. The ticker subscription stays until
// the next Tick finds the list empty.
void Tweens::Kill(Id id)
{
    std::erase_if(m_tweens, [id](const Tween& t) { return t.id == id; });
}

void Tweens::KillTweensOf(const DisplayObject* target)
{
    std::erase_if(m_tweens, [target](const Tween& t) { return t.key == target; });
}

bool Tweens::IsTweening(const DisplayObject* target) const
{
    // A tween whose target is gone waits for the next tick to be dropped; a new node may already have its address.
    return std::any_of(m_tweens.begin(), m_tweens.end(),
                       [target](const Tween& t) { return t.key == target && !t.life.expired(); });
}

void Tweens::EnsureTicking()
{
    // Ticker ids start at 1, so 0 means not subscribed, and one subscription serves all tweens.
    if (!m_subscription)
        m_subscription = Ticker::Motion().Subscribe(m_token, [this] { Tick(); });
}

void Tweens::Step(Tween& t, double progress)
{
    const double k = ApplyEase(t.ease, progress);
    // The last step lands on the end value itself: from + (to - from) can miss it by a rounding.
    const auto between = [progress, k](double from, double to)
    { return progress >= 1.0 ? to : from + (to - from) * k; };
    if (t.setter)
    {
        t.setter(between(t.valueFrom, t.valueTo));
        return;
    }
    auto target = t.target.lock();
    if (!target)
        return;
    for (const auto& c : t.channels)
    {
        double value = between(c.from, c.to);
        // Steps are counted back from the end value, so the last one lands on it even if it is no
        // multiple of the step. With an end of 100.5 and a step of 1, 97.2 becomes 100.5 - 3 =
        // 97.5.
        if (c.step > 0)
            value = c.to + std::round((value - c.to) / c.step) * c.step;
        SetProp(*target, c.prop, value);
    }
}

void Tweens::Tick()
{
    const qint64 now = Scheduler::Instance().NowMs();
    // Callbacks may add or remove tweens, so the loop goes by ids and looks each one up again.
    // Tweens added during this tick wait for the next.
    std::vector<Id> ids;
    ids.reserve(m_tweens.size());
    for (const auto& t : m_tweens)
        ids.push_back(t.id);
    for (const Id id : ids)
    {
        auto it = std::find_if(m_tweens.begin(), m_tweens.end(), [id](const Tween& t) { return t.id == id; });
        if (it == m_tweens.end())
            continue;
        // Checked before the delay, so a tween whose target dies while it waits is dropped as
        // well.
        if (it->life.expired())
        {
            m_tweens.erase(it);
            continue;
        }
        if (now < it->startMs)
            continue;
        if (!it->started)
        {
            it->started = true;
            if (auto target = it->target.lock())
                for (auto& c : it->channels)
                    c.from = GetProp(*target, c.prop);
        }
        // 150 ms into a 600 ms tween gives 0.25. A duration of zero or less counts as finished,
        // which also avoids dividing by zero.
        const double progress =
            it->durationMs <= 0 ? 1.0 : static_cast<double>(now - it->startMs) / static_cast<double>(it->durationMs);
        Step(*it, std::min(progress, 1.0));
        if (progress < 1.0)
            continue;
        // Finished: out of the list before the callback, which may start new tweens or drop its own caller.
        auto done = std::move(it->onComplete);
        // Holds the owner through the callback. If the step just taken ended the owner's life, the
        // completion is skipped.
        const auto life = it->life.lock();
        m_tweens.erase(it);
        if (done && life)
            done();
    }
    // Tested after the callbacks, so a completion that starts a follow-up tween keeps the
    // subscription.
    if (m_tweens.empty() && m_subscription)
    {
        Ticker::Motion().Unsubscribe(m_subscription);
        m_subscription = 0;
    }
}

VelocityTracker::VelocityTracker(const std::shared_ptr<DisplayObject>& target, Prop prop)
    : m_target(target), m_prop(prop)
{
    // Gives Velocity a reference point before the first beat.
    Sample();
    m_subscription = Ticker::Motion().Subscribe(m_token, [this] { Sample(); });
}

VelocityTracker::~VelocityTracker()
{
    // Leaves the ticker at once, so it can stop if this was its last listener; an expired token
    // would be noticed only on the next beat.
    Ticker::Motion().Unsubscribe(m_subscription);
}

void VelocityTracker::Sample()
{
    auto target = m_target.lock();
    if (!target)
        return;
    const qint64 now = Scheduler::Instance().NowMs();
    m_samples.push_back({now, GetProp(*target, m_prop)});
    std::erase_if(m_samples, [now](const SamplePoint& s) { return now - s.ms > VELOCITY_WINDOW_MS * 2; });
}

double VelocityTracker::Velocity() const
{
    auto target = m_target.lock();
    if (!target || m_samples.empty())
        return 0;
    const qint64 now = Scheduler::Instance().NowMs();
    const double value = GetProp(*target, m_prop);
    // The oldest sample inside the window is the reference.
    const SamplePoint* ref = nullptr;
    for (const auto& s : m_samples)
        if (now - s.ms <= VELOCITY_WINDOW_MS)
        {
            ref = &s;
            break;
        }
    // When beats have paused, every sample may be older than the window; the newest one then
    // serves.
    if (!ref)
        ref = &m_samples.back();
    const qint64 elapsed = now - ref->ms;
    if (elapsed <= 0)
        return 0;
    // 40 units moved since a sample 80 ms ago makes 40 * 1000 / 80 = 500 units a second.
    return (value - ref->value) * MS_PER_SECOND / static_cast<double>(elapsed);
}

void Drag::Start(const std::shared_ptr<DisplayObject>& target, std::optional<QRectF> bounds)
{
    // Ends an earlier drag first, so its listener does not stay behind. A target that is on no
    // stage then leaves the drag idle.
    Stop();
    Stage* stage = target->GetStage();
    if (!stage)
        return;
    m_target = target;
    m_bounds = bounds;
    m_stage = stage->weak_from_this();
    const QPointF inParent =
        target->Parent() ? target->Parent()->GlobalToLocal(stage->PointerPos()) : stage->PointerPos();
    // A node at (50, 20) grabbed at (60, 25) gives (-10, -5); with the pointer at (100, 25) the
    // node goes to (90, 20), so it does not jump to the pointer.
    m_grab = QPointF(target->X(), target->Y()) - inParent;
    // Listens on the stage, not on the node, so the drag goes on when the pointer leaves the node.
    m_listener = stage->AddListener(Events::MOVE, m_owner, [this](Event& e) { Follow(e.stagePos); });
}

void Drag::Follow(QPointF stagePos)
{
    auto target = m_target.lock();
    if (!target)
        return;
    const QPointF inParent = target->Parent() ? target->Parent()->GlobalToLocal(stagePos) : stagePos;
    QPointF p = inParent + m_grab;
    if (m_bounds)
    {
        // The limits apply to the node's position, not to its edges. A rectangle of zero width
        // keeps x fixed and lets y move.
        p.setX(std::clamp(p.x(), m_bounds->left(), m_bounds->right()));
        p.setY(std::clamp(p.y(), m_bounds->top(), m_bounds->bottom()));
    }
    target->SetPosition(p.x(), p.y());
}

// May be called when nothing is being dragged, as Start and the destructor do.
void Drag::Stop()
{
    if (auto stage = m_stage.lock())
        stage->RemoveListener(m_listener);
    m_listener = 0;
    m_target.reset();
    m_stage.reset();
}

} // namespace platform
