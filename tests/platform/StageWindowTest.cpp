// The window that shows the stage: while nobody can see it, nothing in it animates.

#include "PlatformTest.h"

#include "WaitUntil.h"
#include "platform/device/Application.h"
#include "platform/display/StageWindow.h"
#include "platform/motion/Ticker.h"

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
