// The window that shows the stage: a change is on the screen as soon as the events that made it are handled, only
// what changed is painted, and while nobody can see the window nothing in it animates.

#include "CountingNode.h"
#include "PlatformTest.h"

#include "WaitUntil.h"
#include "platform/device/Application.h"
#include "platform/display/StageWindow.h"
#include "platform/motion/Owner.h"
#include "platform/motion/Ticker.h"

#include <QCoreApplication>

using namespace platform;

class StageWindowTest : public PlatformTest
{
protected:
    void TearDown() override
    {
        Ticker::PauseAll(false);
        Application::Instance().Activate();
        PlatformTest::TearDown();
    }
};

TEST_F(StageWindowTest, NothingBeatsWhileTheWindowIsMinimisedOrHidden)
{
    StageWindow window(Stage::Create(QSize(200, 200)));
    auto token = std::make_shared<char>(0);
    int beats = 0;
    Ticker::Motion().Subscribe(token, [&] { ++beats; });
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.isExposed(); }));
    EXPECT_TRUE(Ticker::Motion().IsRunning());

    window.showMinimized();
    ASSERT_TRUE(WaitUntil([] { return Ticker::Motion().IsPaused(); }));
    EXPECT_FALSE(Ticker::Motion().IsRunning());
    EXPECT_FALSE(Ticker::Frames().IsRunning());
    const int minimised = beats;
    Advance(1000);
    EXPECT_EQ(beats, minimised);

    // Back on the screen the beat goes on, for the listener it kept.
    window.showNormal();
    ASSERT_TRUE(WaitUntil([] { return !Ticker::Motion().IsPaused(); }));
    Advance(1000);
    EXPECT_GT(beats, minimised);

    window.hide();
    ASSERT_TRUE(WaitUntil([] { return Ticker::Motion().IsPaused(); }));
    const int hidden = beats;
    Advance(1000);
    EXPECT_EQ(beats, hidden);
}

TEST_F(StageWindowTest, AFrameOfAnAnimationIsShownOnceTheWaitingEventsAreHandledAndNothingElseIsPainted)
{
    const auto stage = Stage::Create(QSize(200, 200));
    StageWindow window(stage);
    const auto changing = std::make_shared<CountingNode>();
    const auto still = std::make_shared<CountingNode>();
    still->SetPosition(150, 150);
    stage->AddChild(changing);
    stage->AddChild(still);
    Owner owner;
    int shown = 0;
    stage->m_onFramePresented.Connect(owner, [&] { ++shown; });
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return shown > 0; }));
    QCoreApplication::sendPostedEvents();
    const int changingPaints = changing->Paints();
    const int stillPaints = still->Paints();
    const int shownBefore = shown;

    // A beat of an animation changes the node: what the beat posted paints it, with no timer of the window system's
    // to wait for, and the frame reaches the screen.
    const auto token = std::make_shared<char>(0);
    Ticker::Motion().Subscribe(token, [&] { changing->SetColor(Qt::red); });
    Advance(static_cast<qint64>(Ticker::Motion().FrameMs()) + 1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(changing->Paints(), changingPaints + 1);
    EXPECT_EQ(shown, shownBefore + 1);

    // A finger moving a list asks for the paint at once.
    changing->SetColor(Qt::green);
    stage->RenderNow();
    EXPECT_EQ(changing->Paints(), changingPaints + 2);
    EXPECT_EQ(shown, shownBefore + 2);

    // A change outside a beat (an answer, a tap) is shown at the window system's next frame.
    changing->SetColor(Qt::yellow);
    ASSERT_TRUE(WaitUntil([&] { return changing->Paints() == changingPaints + 3; }));
    EXPECT_EQ(still->Paints(), stillPaints);
}
