// Hit testing and pointer dispatch on an offscreen stage: real presses that can miss a covered button.

#include "StageFixture.h"

#include "platform/motion/Tweens.h"

#include <functional>

using namespace platform;

namespace
{

// The button covers 20 to 80 on both axes, so the point 50, 50 is its centre. The covers and masks
// in the cases below are placed around that one point, so moving either constant changes what the
// cases mean.
const QRectF BUTTON(20, 20, 60, 60);
const QPointF ON_BUTTON(50, 50);

// One arrangement around the button and the node that a press at ON_BUTTON must then find.
struct HitCase : NamedCase
{
    // Builds what lies over (or around) the button; the button is already on the stage.
    std::function<void(Stage&, Shape& button)> build;
    // Compared with the target's name. A null target counts as an empty name, so no target and a
    // node without a name look the same here.
    QString expectedTarget;
};

} // namespace

class StageHitTest : public StageFixture, public testing::WithParamInterface<HitCase>
{
};

TEST_P(StageHitTest, FindsTheTopmostNodeThatTakesInput)
{
    auto button = Box("button", BUTTON);
    // Listeners go on before the case rearranges the scene, so they stay with the button even when
    // it is moved into another container.
    RecordPointer(*button);
    GetParam().build(*m_stage, *button);

    DisplayObject* target = m_stage->HitTarget(ON_BUTTON);
    EXPECT_EQ(target ? target->Name() : QString(), GetParam().expectedTarget);
    // The same point is tapped for real, so that pointer dispatch must agree with HitTarget: the
    // button's own click listener hears the tap exactly when the button is the expected target.
    Tap(ON_BUTTON);
    EXPECT_EQ(m_log.contains("button click"), GetParam().expectedTarget == "button");
}

namespace
{
// Adds the node last, and so above the button, under the name that the cases expect when the cover
// takes the hit.
void AddOnTop(Stage& stage, Shape::Ptr node)
{
    node->SetName("cover");
    stage.AddChild(std::move(node));
}
} // namespace

// A fill with alpha 0 still takes the hit; a cover steps aside only when it is hidden, off its
// frame or closed to the mouse. For the masks, the tap at 50, 50 lies outside the square from 0 to
// 30 and inside the one from 40 to 70, while the button's own rectangle holds it both times.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageHitTest,
    testing::Values(
        HitCase{"Uncovered", [](Stage&, Shape&) {}, "button"},
        HitCase{"CoveredByDimmer", [](Stage& s, Shape&) { AddOnTop(s, Shape::Rect(0, 0, 200, 200, Qt::black, 0.5)); },
                "cover"},
        HitCase{"CoveredByTransparentFill",
                [](Stage& s, Shape&) { AddOnTop(s, Shape::Rect(0, 0, 200, 200, Qt::black, 0)); }, "cover"},
        HitCase{"CoverTakesNoInput",
                [](Stage& s, Shape&)
                {
                    auto cover = Shape::Rect(0, 0, 200, 200, Qt::black, 0.5);
                    cover->SetMouseEnabled(false);
                    AddOnTop(s, cover);
                },
                "button"},
        HitCase{"CoverHidden",
                [](Stage& s, Shape&)
                {
                    auto cover = Shape::Rect(0, 0, 200, 200, Qt::black);
                    cover->SetVisible(false);
                    AddOnTop(s, cover);
                },
                "button"},
        HitCase{"CoverOffItsFrame",
                [](Stage& s, Shape&)
                {
                    auto cover = Shape::Rect(0, 0, 200, 200, Qt::black);
                    // The cover is taken away by its frame state here, with no call to SetVisible
                    // as in the case before.
                    cover->SetFrameState(false, {});
                    AddOnTop(s, cover);
                },
                "button"},
        HitCase{"ButtonScaledToNothing", [](Stage&, Shape& b) { b.SetScale(0); }, ""},
        HitCase{"ButtonMaskedAway", [](Stage&, Shape& b) { b.SetMask(Shape::Rect(0, 0, 30, 30, Qt::white)); }, ""},
        HitCase{"ButtonMaskedIn", [](Stage&, Shape& b) { b.SetMask(Shape::Rect(40, 40, 30, 30, Qt::white)); },
                "button"},
        HitCase{"ButtonInsideContainerWithoutMouseChildren",
                [](Stage& s, Shape& b)
                {
                    auto group = DisplayContainer::Create();
                    group->SetName("group");
                    group->AddChild(b.shared_from_this());
                    // The tap still lands on the button's area, but the group answers for it, and
                    // the button's own listeners hear no click.
                    group->SetMouseChildren(false);
                    s.AddChild(group);
                },
                "group"}),
    [](const testing::TestParamInfo<HitCase>& info) { return info.param.name; });

namespace
{
// A press, a slide and a release, with the whole log they must leave, in order.
struct PointerCase : NamedCase
{
    QPointF press;
    QPointF release;
    QStringList expected;
};
} // namespace

class StagePointerTest : public StageFixture, public testing::WithParamInterface<PointerCase>
{
};

// Two buttons side by side in a group: events bubble from the button to the stage, the click goes to the innermost
// node that holds both the press and the release, and a press that ends elsewhere hears of it.
TEST_P(StagePointerTest, BubblesAndClicksTheCommonNode)
{
    auto group = Group("group");
    auto left = Box("left", QRectF(0, 0, 100, 100), group.get());
    auto right = Box("right", QRectF(100, 0, 100, 100), group.get());
    // The casts give the braced list a single element type, which the loop needs because the
    // stage, the group and the boxes have different pointer types.
    for (DisplayObject* node : {static_cast<DisplayObject*>(left.get()), static_cast<DisplayObject*>(right.get()),
                                static_cast<DisplayObject*>(group.get()), static_cast<DisplayObject*>(m_stage.get())})
        RecordPointer(*node);

    m_stage->PointerPress(GetParam().press);
    // The move comes before the release because rollOut is expected ahead of mouseUp.
    m_stage->PointerMove(GetParam().release);
    m_stage->PointerRelease(GetParam().release);
    EXPECT_EQ(m_log, GetParam().expected);
}

// The left box spans x 0 to 100 and the right one 100 to 200, both down to y 100. Releasing at
// 150, 50 stays within the group, so only the left box rolls out and the click starts at the
// group. Releasing at 50, 150 leaves both, so the group rolls out too and no click follows, not
// even on the stage. In both slides releaseOutside comes last and reaches the pressed box alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, StagePointerTest,
    testing::Values(PointerCase{"Tap",
                                {50, 50},
                                {60, 50},
                                {"left mouseDown", "group mouseDown", "stage mouseDown", "left mouseUp",
                                 "group mouseUp", "stage mouseUp", "left click", "group click", "stage click"}},
                    PointerCase{"SlideToTheOtherButton",
                                {50, 50},
                                {150, 50},
                                {"left mouseDown", "group mouseDown", "stage mouseDown", "left rollOut",
                                 "right mouseUp", "group mouseUp", "stage mouseUp", "group click", "stage click",
                                 "left releaseOutside"}},
                    PointerCase{"SlideOffEverything",
                                {50, 50},
                                {50, 150},
                                {"left mouseDown", "group mouseDown", "stage mouseDown", "left rollOut",
                                 "group rollOut", "stage mouseUp", "left releaseOutside"}}),
    [](const testing::TestParamInfo<PointerCase>& info) { return info.param.name; });

class StageDispatchTest : public StageFixture
{
};

TEST_F(StageDispatchTest, StageListenersHearEventsThatAHandlerStopped)
{
    auto group = Group("group");
    auto button = Box("button", BUTTON, group.get());
    // The stop keeps the press from the group between the two, yet the stage's own listener must
    // still hear it.
    button->AddListener(Events::PRESS, m_owner, [](Event& e) { e.StopPropagation(); });
    Record(*group, Events::PRESS);
    Record(*m_stage, Events::PRESS);

    m_stage->PointerPress(ON_BUTTON);
    EXPECT_EQ(m_log, QStringList{"stage mouseDown"});
}

TEST_F(StageDispatchTest, SurvivesANodeThatRemovesItselfAndItsParentInItsHandler)
{
    // Weak pointers leave the scene as the owner. Strong ones held here or captured by the handler
    // would keep both nodes alive and defeat the expired checks at the end.
    std::weak_ptr<DisplayObject> group = Group("group");
    std::weak_ptr<DisplayObject> button = Box("button", BUTTON, static_cast<DisplayContainer*>(group.lock().get()));
    button.lock()->AddListener(Events::PRESS, m_owner,
                               [group, button](Event&)
                               {
                                   button.lock()->RemoveFromParent();
                                   group.lock()->RemoveFromParent();
                               });
    Record(*m_stage, Events::PRESS);
    Record(*m_stage, Events::CLICK);

    Tap(ON_BUTTON);
    // The press still reaches the stage after its target has gone, but the release makes no click.
    EXPECT_EQ(m_log, QStringList{"stage mouseDown"});
    EXPECT_TRUE(button.expired());
    EXPECT_TRUE(group.expired());
}

TEST_F(StageDispatchTest, NeverCallsAListenerWhoseOwnerIsGone)
{
    auto button = Box("button", BUTTON);
    auto early = std::make_unique<Owner>();
    auto late = std::make_unique<Owner>();
    int heard = 0;
    button->AddListener(Events::CLICK, *early, [&](Event&) { ++heard; });
    early.reset();
    // The owner of the next listener goes while the event is being delivered.
    button->AddListener(Events::CLICK, m_owner, [&](Event&) { late.reset(); });
    // Added after the listener that resets this owner, so that the owner is already gone when this
    // one's turn comes within the same click.
    button->AddListener(Events::CLICK, *late, [&](Event&) { ++heard; });

    Tap(ON_BUTTON);
    EXPECT_EQ(heard, 0);
}

TEST_F(StageDispatchTest, ListenersAddedDuringAnEventWaitForTheNextOne)
{
    auto button = Box("button", BUTTON);
    // A button that opens something which closes on the next tap anywhere.
    button->AddListener(Events::CLICK, m_owner,
                        [this, button](Event&)
                        {
                            Record(*button, Events::CLICK);
                            Record(*m_stage, Events::CLICK);
                        });

    Tap(ON_BUTTON);
    // Even the stage's listener stays silent, although the click bubbles there only after the
    // button's handler has added it.
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(", ").toStdString();
    m_log.clear();
    // This also drops the handler that adds listeners, so the second tap finds just the stage
    // listener left by the first.
    button->RemoveListeners(Events::CLICK);
    Tap(ON_BUTTON);
    EXPECT_EQ(m_log, QStringList{"stage click"});
}

TEST_F(StageDispatchTest, TheFrameEventComesThirtyTimesASecondWhileTheNodeIsOnTheStage)
{
    auto group = Group("group");
    auto node = Box("node", BUTTON, group.get());
    int frames = 0;
    node->AddListener(Events::ENTER_FRAME, m_owner, [&](Event&) { ++frames; });
    Advance(1000);
    EXPECT_EQ(frames, 30);

    // Taking the parent away is enough to silence the node. Its listener stays, and picks up again
    // once the group is back: 30 frames, then 15 more in 500 ms.
    group->RemoveFromParent();
    Advance(1000);
    EXPECT_EQ(frames, 30);
    m_stage->AddChild(group);
    Advance(500);
    EXPECT_EQ(frames, 45);
    node->RemoveListeners(Events::ENTER_FRAME);
    Advance(1000);
    EXPECT_EQ(frames, 45);
}

TEST_F(StageDispatchTest, ADraggedNodeKeepsItsGripAndStaysInsideItsBounds)
{
    auto group = Group("group");
    group->SetX(50);
    auto node = Box("node", QRectF(0, 0, 20, 20), group.get());
    node->SetPosition(10, 10);
    Drag drag;
    m_stage->PointerPress(QPointF(65, 15)); // 5, 5 inside the node
    // The rectangle limits the node's position within its group, not its edges: at x 100 the 20
    // wide box reaches 120.
    drag.Start(node, QRectF(0, 0, 100, 40));

    // Less the group's 50 and the grip of 5, 5, the pointer at 85, 35 puts the node at 30, 30.
    m_stage->PointerMove(QPointF(85, 35));
    EXPECT_EQ(QPointF(node->X(), node->Y()), QPointF(30, 30));
    // Unbounded this would give 345, -105, which the bounds bring to 100, 0.
    m_stage->PointerMove(QPointF(400, -100));
    EXPECT_EQ(QPointF(node->X(), node->Y()), QPointF(100, 0));

    drag.Stop();
    // The same point gave 30, 30 during the drag, so a drag still running would show.
    m_stage->PointerMove(QPointF(85, 35));
    EXPECT_EQ(QPointF(node->X(), node->Y()), QPointF(100, 0));
}
