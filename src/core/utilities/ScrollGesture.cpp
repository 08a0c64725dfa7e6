/*
 * Follows one finger from press to release and holds the arithmetic that turns its path into a
 * speed, a page or a throw. The press listener stays on the surface, while the move and release
 * listeners live on the stage from a press until StopFollowing. Surface and stage are held weakly,
 * so a gesture keeps neither alive. The static functions use no gesture state.
 */
#include "core/utilities/ScrollGesture.h"

#include "platform/display/Stage.h"

#include <cmath>

using namespace platform;

namespace
{
constexpr double MS_PER_SECOND = 1000.0;
}

void ScrollGesture::Listen(const DisplayObject::Ptr& surface, const DisplayObject* space, PointerFn onPress,
                           PointerFn onMove, PointerFn onRelease)
{
    // A second call changes nothing, not even the handlers; StopListening has to come first.
    if (IsListening())
        return;
    m_surface = surface;
    m_space = space;
    m_onPress = std::move(onPress);
    m_onMove = std::move(onMove);
    m_onRelease = std::move(onRelease);
    m_pressListener = surface->AddListener(Events::PRESS, *this, [this](Event& e) { OnPress(e); });
}

void ScrollGesture::OnPress(Event& e)
{
    Stage* stage = e.currentTarget ? e.currentTarget->GetStage() : nullptr;
    if (!stage)
        return;
    // A press can arrive before the last release was seen; without this its stage listeners would
    // stay on with their ids overwritten.
    StopFollowing();
    m_stage = stage->weak_from_this();
    if (m_onMove)
        m_moveListener = stage->AddListener(Events::MOVE, *this, [this](Event& m) { m_onMove(Local(m.stagePos)); });
    m_releaseListener = stage->AddListener(Events::RELEASE, *this, [this](Event& r) { OnRelease(r); });
    m_onPress(Local(e.stagePos));
}

void ScrollGesture::OnRelease(Event& e)
{
    // Done with the finger before the handler runs: the handler may drop the scroller itself.
    const auto onRelease = m_onRelease;
    const QPointF at = Local(e.stagePos);
    StopFollowing();
    // The local copy stays valid if the handler destroys this gesture, and no member is touched
    // afterwards.
    onRelease(at);
}

void ScrollGesture::StopFollowing()
{
    if (auto stage = m_stage.lock())
    {
        stage->RemoveListener(m_moveListener);
        stage->RemoveListener(m_releaseListener);
    }
    m_moveListener = 0;
    m_releaseListener = 0;
    m_stage.reset();
}

void ScrollGesture::StopListening()
{
    StopFollowing();
    if (auto surface = m_surface.lock())
        surface->RemoveListener(m_pressListener);
    // IsListening reads this id, so zero lets Listen attach again.
    m_pressListener = 0;
    m_surface.reset();
}

QPointF ScrollGesture::Local(QPointF stagePos) const
{
    return m_space ? m_space->GlobalToLocal(stagePos) : stagePos;
}

double ScrollGesture::Velocity(double change, qint64 elapsedMs)
{
    if (elapsedMs <= 0)
        return 0;
    // For example, 30 units in 150 ms are 200 units a second.
    return change * MS_PER_SECOND / static_cast<double>(elapsedMs);
}

int ScrollGesture::PageAfterSwipe(const PageSwipe& swipe)
{
    // The average over the whole gesture, and none at all for a short one.
    const double velocity = std::abs(swipe.travel) > SWIPE_MIN_DISTANCE ? Velocity(swipe.travel, swipe.elapsedMs) : 0.0;
    // With pages 400 wide, a travel of -120 in 300 ms is -400 a second and turns forward. A travel
    // of 60 in 4 s is only 15 a second, so the offset decides, and it must pass 200.
    const double halfPage = HALF_PAGE * swipe.pageWidth;
    const int i = swipe.index;
    if (i == 0 && velocity > SWIPE_MIN_SPEED)
        return i;
    if (i > 0 && (velocity > SWIPE_MIN_SPEED || swipe.offset > halfPage))
        return i - 1;
    if (i < swipe.pages - 1 && (velocity < -SWIPE_MIN_SPEED || swipe.offset < -halfPage))
        return i + 1;
    return i;
}

void ScrollGesture::DropPages(DisplayContainer& scroller, std::shared_ptr<DisplayContainer>& content)
{
    if (!content)
        return;
    Tweens::Instance().KillTweensOf(content.get());
    content->RemoveAllChildren();
    scroller.RemoveChild(content.get());
    content.reset();
}

double ScrollGesture::ScreenPixelFor(const DisplayObject& content)
{
    const Stage* stage = content.GetStage();
    const DisplayObject* parent = content.Parent();
    if (!stage || !parent)
        return 0;
    // The determinant is an area factor, so its root is the scale along one side, and abs allows
    // for a mirrored parent. A parent at twice the size on a device scale of 1.5 gives 3, hence a
    // step of one third.
    const double scale = stage->DeviceScale() * std::sqrt(std::abs(parent->StageTransform().determinant()));
    return scale > 0 ? 1.0 / scale : 0;
}

void ScrollGesture::ThrowY(const DisplayObject::Ptr& content, double velocity, double minimum, double maximum,
                           ThrowSpec feel, Ease ease)
{
    // The spec came by value, so filling in these fields leaves the caller's own untouched.
    feel.velocity = velocity;
    feel.minimum = minimum;
    feel.maximum = maximum;
    feel.step = ScreenPixelFor(*content);
    Tweens::Instance().KillTweensOf(content.get());
    Tweens::Instance().Throw(content, Prop::Y, feel, ease);
}
