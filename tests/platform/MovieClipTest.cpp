// Frame-based clips: where they go, how fast they play, and that they rest off the stage.

#include "StageFixture.h"

#include "platform/display/MovieClip.h"

using namespace platform;

namespace
{
// Two seconds of play at thirty frames a second, so one SECOND_MS is exactly half a loop.
constexpr int FRAMES = 60;
constexpr qint64 SECOND_MS = 1000;
} // namespace

class MovieClipTest : public StageFixture
{
protected:
    void SetUp() override
    {
        StageFixture::SetUp();
        m_clip = MovieClip::Create();
        m_clip->SetTotalFrames(FRAMES);
        // A label holds until the next one begins: "intro" covers frames 1 to 9, "wave" 10 to 39
        // and "rest" 40 to 60.
        m_clip->SetLabels({{"intro", 1}, {"wave", 10}, {"rest", 40}});
        m_part = Shape::Rect(0, 0, 20, 20, Qt::red);
        m_clip->AddChild(m_part);
        // The part shows on frames 1 to 3 only.
        m_clip->AddTrack({m_part, {true, true, true, false}, {}});
    }
    void TearDown() override
    {
        // The clip and its part are let go before the base fixture takes its own state down, the
        // reverse of SetUp.
        m_clip.reset();
        m_part.reset();
        StageFixture::TearDown();
    }

    MovieClip::Ptr m_clip;
    Shape::Ptr m_part;
};

TEST_F(MovieClipTest, GoesToFramesAndLabels)
{
    m_clip->GotoAndStop("wave");
    EXPECT_EQ(m_clip->CurrentFrame(), 10);
    EXPECT_EQ(m_clip->CurrentLabel(), "wave");
    m_clip->GotoAndStop(25);
    EXPECT_EQ(m_clip->CurrentLabel(), "wave");
    // An unknown label leaves the clip on the frame it had.
    m_clip->GotoAndStop("nowhere");
    EXPECT_EQ(m_clip->CurrentFrame(), 25);
    // Frame numbers are clamped to the clip: 65 becomes 60, and 0 becomes 1 since frames count
    // from 1.
    m_clip->GotoAndStop(FRAMES + 5);
    EXPECT_EQ(m_clip->CurrentFrame(), FRAMES);
    m_clip->GotoAndStop(0);
    EXPECT_EQ(m_clip->CurrentFrame(), 1);
    EXPECT_FALSE(m_clip->IsPlaying());
}

TEST_F(MovieClipTest, PlaysThirtyFramesASecondAndLoops)
{
    m_stage->AddChild(m_clip);
    m_clip->GotoAndPlay(1);
    // Thirty steps from frame 1 reach 31. Thirty more would reach 61, one past the end, which
    // wraps to 1.
    Advance(SECOND_MS);
    EXPECT_EQ(m_clip->CurrentFrame(), 31);
    Advance(SECOND_MS);
    EXPECT_EQ(m_clip->CurrentFrame(), 1);
    EXPECT_TRUE(m_clip->IsPlaying());
}

TEST_F(MovieClipTest, StopsAtAStopFrameAndRunsItsFrameScripts)
{
    m_stage->AddChild(m_clip);
    m_clip->SetStops({m_clip->FrameOfLabel("rest")});
    int arrivals = 0;
    m_clip->AddFrameScript(20, [&] { ++arrivals; });
    m_clip->GotoAndPlay("wave");
    // Three seconds are 90 frames, though the stop lies just 30 frames after "wave". A clip that
    // ran on would loop and pass frame 20 a second time, which `arrivals` would show.
    Advance(SECOND_MS * 3);
    EXPECT_EQ(m_clip->CurrentFrame(), 40);
    EXPECT_FALSE(m_clip->IsPlaying());
    EXPECT_EQ(arrivals, 1);
}

TEST_F(MovieClipTest, FramesShowAndHideTheirParts)
{
    m_stage->AddChild(m_clip);
    const QPointF onPart(10, 10);
    m_clip->GotoAndStop(3);
    EXPECT_TRUE(m_part->IsPresent());
    EXPECT_EQ(m_stage->HitTarget(onPart), m_part.get());
    m_clip->GotoAndStop(4);
    EXPECT_FALSE(m_part->IsPresent());
    EXPECT_EQ(m_stage->HitTarget(onPart), nullptr);
    // Past the end of a track the part keeps its last state.
    m_clip->GotoAndStop(FRAMES);
    EXPECT_FALSE(m_part->IsPresent());
    // A part is shown when both the timeline and the code want it, so SetVisible(true) can't bring
    // back a part that its track has taken away.
    m_part->SetVisible(true); // code's visibility is not the timeline's
    EXPECT_FALSE(m_part->IsShown());
}

// Tracks that hold one state throughout are set when added and never touched by a frame change; they must still
// show that state on every frame, beside a track that changes.
TEST_F(MovieClipTest, ConstantTracksHoldTheirStateOnEveryFrame)
{
    const auto hidden = Shape::Rect(0, 0, 5, 5, Qt::blue);
    const auto moved = Shape::Rect(0, 0, 5, 5, Qt::green);
    m_clip->AddChild(hidden);
    m_clip->AddChild(moved);
    const QTransform shift = QTransform::fromTranslate(30, 40);
    // Four entries cover frames 1 to 4, and later frames keep the last one. An empty presence
    // list, as in the next track, leaves the part present throughout.
    m_clip->AddTrack({hidden, std::vector<bool>(4, false), {}});
    m_clip->AddTrack({moved, {}, std::vector<QTransform>(FRAMES, shift)});
    m_stage->AddChild(m_clip);
    // The jumps go forwards, past the end of the short track and back again, so a state left over
    // from the previous frame would show up.
    for (const int frame : {1, 2, 4, FRAMES, 3, 1})
    {
        m_clip->GotoAndStop(frame);
        SCOPED_TRACE(frame);
        EXPECT_FALSE(hidden->IsPresent());
        EXPECT_TRUE(moved->IsPresent());
        EXPECT_EQ(moved->LocalTransform(), shift);
        EXPECT_EQ(m_part->IsPresent(), frame <= 3);
    }
}

TEST_F(MovieClipTest, RestsWhileOffTheStage)
{
    auto holder = Group("holder");
    // Off its parent, the holder gives the clip a parent but no stage, which is what keeps it at
    // rest.
    holder->RemoveFromParent();
    holder->AddChild(m_clip);
    m_clip->GotoAndPlay(1);
    Advance(SECOND_MS);
    EXPECT_EQ(m_clip->CurrentFrame(), 1);

    m_stage->AddChild(holder);
    // Half a second is 15 frames, 1 + 15 = 16. The second spent off the stage is not made up for.
    Advance(SECOND_MS / 2);
    EXPECT_EQ(m_clip->CurrentFrame(), 16);
    holder->RemoveFromParent();
    Advance(SECOND_MS);
    EXPECT_EQ(m_clip->CurrentFrame(), 16);
    EXPECT_TRUE(m_clip->IsPlaying());
}

TEST_F(MovieClipTest, AFrameScriptMayRemoveAndDropItsOwnClip)
{
    m_stage->AddChild(m_clip);
    // Watches the clip without owning it, so that the script can release the last references.
    std::weak_ptr<MovieClip> clip = m_clip;
    int arrivals = 0;
    m_clip->AddFrameScript(3,
                           [&]
                           {
                               ++arrivals;
                               m_clip->RemoveFromParent();
                               m_clip.reset();
                           });
    // A second script on the same frame must not run once the first has dropped the clip, hence
    // one arrival in all.
    m_clip->AddFrameScript(3, [&] { ++arrivals; });
    m_clip->GotoAndPlay(1);
    Advance(SECOND_MS);
    EXPECT_TRUE(clip.expired());
    EXPECT_EQ(arrivals, 1);
}

TEST_F(MovieClipTest, BuildingTheClipRunsNoFrameScript)
{
    int runs = 0;
    m_clip->AddFrameScript(1, [&] { ++runs; });
    m_clip->AddTrack({Shape::Rect(0, 0, 5, 5, Qt::blue), {}, {}});
    m_clip->SetTotalFrames(FRAMES / 2);
    EXPECT_EQ(runs, 0);
    // Going to a frame counts as an arrival there and runs its scripts, unlike the setup calls
    // above.
    m_clip->GotoAndStop(1);
    EXPECT_EQ(runs, 1);
}
