/*
 * Drives the recording screen through its whole cycle with the tests playing the recorder:
 * ShowStopButtonNow is its start report and SelfPlaybackCompleted its end of playback. Time passes
 * in two ways: Steps feeds the take's clock, while Advance lets the opening and closing of the
 * round window run out. A start report moves the screen from RECORD_START to RECORD_STOP, a stop
 * tap or the time limit moves it on to RECORD_COMPLETE, and discarding, minimising while recording
 * or restarting leads back. Counts of analytics events tell what the user tapped from what the
 * screen did by itself.
 */
#include "RecordingScreenFixture.h"

#include "platform/display/Stage.h"

using recordamessage::RecordingUI;

namespace
{
// The stage height and width from which the expected positions are worked out.
constexpr double H = 1136;
constexpr double W = 640;
constexpr double PIXEL = 0.5;
// Every step passes 7000 ms at the 213th step; the one after ends the take.
constexpr int STEPS_TO_THE_LIMIT = 213;

// Each test begins with the screen already shown in its start state.
class RecordingUITest : public RecordingScreenFixture
{
protected:
    void SetUp() override
    {
        // The base must come first: it puts up the header that the layout hangs below and fills
        // the card record with the pair to be shown.
        RecordingScreenFixture::SetUp();
        ShowScreen();
    }
    // Bounds in stage coordinates, also for a part that is hidden.
    QRectF OnStage(const QString& name) const { return PartOf(name)->BoundsIn(nullptr); }
    // Recorded and stopped by a tap: the finished take's controls are up.
    void FinishATake()
    {
        // The take is started by the report alone, without a tap on record, so RECORD_CLICKED
        // stays at 0 after this helper.
        m_screen->ShowStopButtonNow();
        Steps(1);
        // The same button stops the take while recording, and this tap logs one RECORD_STOPPED.
        TapOn("RecordBtn");
        // Long enough for the window to finish opening, so that shapes and alpha can be checked at
        // their final values.
        Advance(2000);
    }
    bool WindowCovers(QPointF point) const { return m_screen->Window()->StageShape().contains(point); }
};
} // namespace

TEST_F(RecordingUITest, TheScreenIsLaidOutInShareOfTheScreenHeightBelowTheHeader)
{
    const double top = Hub().GetHeaderHeight();
    // With a header of no height, the offsets below it would prove nothing.
    ASSERT_GT(top, 0);
    // Heights are shares of the full screen height, while most centres are also pushed down by the
    // header. The edit button sits up and to the left of the circle's centre by 0.7652 of its
    // radius on each axis: the radius is 1136 * 0.4155 / 2 = 236, so the offset is about 180.6.
    const struct
    {
        const char* part;
        double height;
        QPointF centre; // NaN: not checked
    } parts[] = {
        {"CircleWhite", H * 0.4155, {W / 2, top + H * 0.34}},
        {"RecordBtn", H * 0.2021, {W / 2, top + H * 0.6725}},
        {"ButtonHolder", H * 0.1452, {W / 2, top + H * 0.6725}},
        {"EditBtn", H * 0.044, {W / 2 - 0.7652 * H * 0.4155 / 2, top + H * 0.34 - 0.7652 * H * 0.4155 / 2}},
        {"GreenMC", H * 0.08, {W / 2, H - H * 0.04}},
        {"CharBGHolder", H - top - H * 0.08, {W / 2, (top + H - H * 0.08) / 2}},
    };
    for (const auto& each : parts)
    {
        const QRectF at = OnStage(each.part);
        EXPECT_NEAR(at.height(), each.height, PIXEL) << each.part;
        EXPECT_NEAR(at.center().x(), each.centre.x(), PIXEL) << each.part;
        EXPECT_NEAR(at.center().y(), each.centre.y(), PIXEL) << each.part;
    }
    EXPECT_NEAR(OnStage("GreenMC").width(), W, PIXEL);
    EXPECT_NEAR(OnStage("HintMC").top(), top + H * 0.0211, PIXEL);
    EXPECT_NEAR(OnStage("HintMC").height(), H * 0.0937, PIXEL);

    // The window is 95% of the circle, on its centre, and the scene shows through it only.
    const QRectF window = m_screen->Window()->StageShape().boundingRect();
    // The circle is about 472 across, which makes the window about 448.4.
    EXPECT_NEAR(window.width(), OnStage("CircleWhite").width() * 0.95, PIXEL);
    EXPECT_NEAR(window.height(), H * 0.4155 * 0.95, PIXEL);
    EXPECT_NEAR(window.center().y(), top + H * 0.34, PIXEL);
    EXPECT_EQ(PartOf("CharBGHolder")->Mask(), m_screen->Window());
}

TEST_F(RecordingUITest, ItShowsTheSelectedPairPlayingAndGivesThemBackAtRestWhenRemoved)
{
    // Character and Background are the entries at index 1, the selected ones.
    EXPECT_EQ(Character()->Parent(), PartOf("CharHolder").get());
    EXPECT_EQ(Background()->Parent(), PartOf("BGHolder").get());
    EXPECT_EQ(QPointF(Character()->X(), Character()->Y()), QPointF(0, 0));
    // The animation is a named clip inside the loaded drawing, so playing and rewinding are
    // checked on that inner clip.
    const auto character = Character()->FindAs<platform::MovieClip>("character");
    const auto background = Background()->FindAs<platform::MovieClip>("background");
    EXPECT_TRUE(character->IsPlaying());
    EXPECT_TRUE(background->IsPlaying());
    EXPECT_EQ(m_characters->at(0)->AssetMovieClip()->Parent(), nullptr) << "only the selected entry is shown";
    EXPECT_EQ(NoticeShown(), QString());
    EXPECT_EQ(controls::Text(m_screen->Art(), "SaveTextField")->Text(), "CONTINUE");

    // The clock is set going first, so that the removal has something to stop.
    m_screen->ShowStopButtonNow();
    m_screen->RemoveFromParent();
    EXPECT_FALSE(m_screen->IsClockRunning());
    // The clips belong to the entries in the card record, so the screen has to detach them and
    // leave them on frame 1 for whoever shows them next.
    EXPECT_EQ(Character()->Parent(), nullptr);
    EXPECT_EQ(Background()->Parent(), nullptr);
    EXPECT_FALSE(character->IsPlaying());
    EXPECT_EQ(character->CurrentFrame(), 1);
    EXPECT_EQ(background->CurrentFrame(), 1);
    // 214 steps make 7062 ms, past the limit, so a clock still running would have ended the take.
    Steps(STEPS_TO_THE_LIMIT + 1);
    EXPECT_EQ(CountOf(AnalyticsManager::RECORD_STOPPED), 0);
}

TEST_F(RecordingUITest, TheStartStateOffersRecordAndEditAndWaitsForTheRecorder)
{
    EXPECT_EQ(m_screen->GetCurrentRecordingState(), RecordingUI::RECORD_START);
    EXPECT_TRUE(Shows("RecordBtn"));
    EXPECT_EQ(FrameOf("RecordBtn"), 1);
    EXPECT_TRUE(Shows("EditBtn"));
    EXPECT_FALSE(Shows("PlaybackBtn"));
    EXPECT_FALSE(Shows("DiscardBtn"));
    EXPECT_FALSE(Shows("SaveBtn"));

    TapOn("RecordBtn");
    // With no start report in between, a second tap is logged like the first and the state stays
    // where it was.
    TapOn("RecordBtn");
    EXPECT_EQ(CountOf(AnalyticsManager::RECORD_CLICKED), 2);
    EXPECT_EQ(m_screen->GetCurrentRecordingState(), RecordingUI::RECORD_START);
    EXPECT_FALSE(m_screen->IsClockRunning());

    TapOn("EditBtn");
    EXPECT_EQ(CountOf(AnalyticsManager::EDIT_CLICKED), 1);
}

TEST_F(RecordingUITest, TheClockCountsUpdateStepsFromTheRecordersStartAndEndsTheTakeAtTheLimitUnlogged)
{
    TapOn("RecordBtn");
    Steps(3);
    EXPECT_EQ(m_screen->TimeCounted(), 0) << "the clock starts with the recorder, not with the tap";

    m_screen->ShowStopButtonNow();
    EXPECT_EQ(m_screen->GetCurrentRecordingState(), RecordingUI::RECORD_STOP);
    EXPECT_EQ(FrameOf("RecordBtn"), 2);
    EXPECT_FALSE(Shows("EditBtn"));
    Steps(1);
    // 33 of 7000 ms is 0.47%, which rounds to 0, but the bar doesn't go below frame 1.
    EXPECT_EQ(FrameOf("ProgressBar"), 1);
    Steps(105);
    EXPECT_EQ(m_screen->TimeCounted(), 106 * UPDATE_STEP_MS);
    EXPECT_EQ(FrameOf("ProgressBar"), 50) << "3498 ms is 49.97%, which rounds to 50";
    // Brings the total to 213 steps, or 7029 ms. That is 100.4%, yet the bar stays at frame 100
    // and the take is still running.
    Steps(STEPS_TO_THE_LIMIT - 106);
    EXPECT_EQ(FrameOf("ProgressBar"), 100);
    EXPECT_EQ(m_screen->GetCurrentRecordingState(), RecordingUI::RECORD_STOP);

    Steps(1);
    EXPECT_EQ(m_screen->GetCurrentRecordingState(), RecordingUI::RECORD_COMPLETE);
    EXPECT_FALSE(m_screen->IsClockRunning());
    // Only a stop by the user is logged, not one by the limit.
    EXPECT_EQ(CountOf(AnalyticsManager::RECORD_STOPPED), 0);
    Steps(STEPS_TO_THE_LIMIT);
    // Still 7029 ms: neither the step that ended the take nor the ones after it were added.
    EXPECT_EQ(m_screen->TimeCounted(), (STEPS_TO_THE_LIMIT)*UPDATE_STEP_MS);

    // A start report in any state starts the clock from nothing again.
    m_screen->ShowStopButtonNow();
    EXPECT_EQ(m_screen->TimeCounted(), 0);
    EXPECT_EQ(m_screen->GetCurrentRecordingState(), RecordingUI::RECORD_STOP);
}

TEST_F(RecordingUITest, AStopTapOpensTheWindowOnTheWholeSceneAndOffersTheTake)
{
    // Just inside the scene's top left corner, well outside the round window.
    const QPointF sceneCorner(4, Hub().GetHeaderHeight() + 4);
    EXPECT_FALSE(WindowCovers(sceneCorner));
    FinishATake();
    EXPECT_EQ(m_screen->GetCurrentRecordingState(), RecordingUI::RECORD_COMPLETE);
    EXPECT_EQ(CountOf(AnalyticsManager::RECORD_STOPPED), 1);
    EXPECT_FALSE(Shows("RecordBtn"));
    EXPECT_FALSE(Shows("EditBtn"));
    EXPECT_TRUE(Shows("PlaybackBtn"));
    EXPECT_EQ(FrameOf("PlaybackBtn"), 1);
    EXPECT_TRUE(Shows("DiscardBtn"));
    EXPECT_TRUE(Shows("SaveBtn"));
    // Two opposite corners of the scene, one below the header and one above the bottom bar.
    for (const QPointF corner : {sceneCorner, QPointF(W - 4, H - H * 0.08 - 4)})
        EXPECT_TRUE(WindowCovers(corner));
    EXPECT_DOUBLE_EQ(PartOf("CircleWhite")->Alpha(), 0);

    // Where the record and edit buttons were, nothing answers.
    Tap(OnStage("EditBtn").center());
    Tap(OnStage("RecordBtn").center());
    // The taps went to the places of the hidden buttons, so the counts must stay as FinishATake
    // left them: no edit, no record and one stop.
    EXPECT_EQ(CountOf(AnalyticsManager::EDIT_CLICKED), 0);
    EXPECT_EQ(CountOf(AnalyticsManager::RECORD_CLICKED), 0);
    EXPECT_EQ(CountOf(AnalyticsManager::RECORD_STOPPED), 1);
    EXPECT_EQ(m_screen->GetCurrentRecordingState(), RecordingUI::RECORD_COMPLETE);
}

TEST_F(RecordingUITest, ListenTurnsToPauseAndBackAndTheEndOfThePlaybackReadiesItAgain)
{
    FinishATake();
    TapOn("PlaybackBtn");
    EXPECT_EQ(FrameOf("PlaybackBtn"), 2);
    EXPECT_EQ(CountOf(AnalyticsManager::RECORD_LISTEN), 1);
    TapOn("PlaybackBtn");
    EXPECT_EQ(FrameOf("PlaybackBtn"), 1);
    EXPECT_EQ(CountOf(AnalyticsManager::RECORD_LISTEN), 1) << "pause is no listen";

    TapOn("PlaybackBtn");
    // The recorder's word that the take has played out resets the button without a tap.
    m_screen->SelfPlaybackCompleted();
    EXPECT_EQ(FrameOf("PlaybackBtn"), 1);
    TapOn("PlaybackBtn");
    EXPECT_EQ(FrameOf("PlaybackBtn"), 2);
    // Three of the five taps started the playback; the second was a pause and isn't counted.
    EXPECT_EQ(CountOf(AnalyticsManager::RECORD_LISTEN), 3);

    // A minimise after the take changes nothing here; the recorder's word brings the play look back.
    m_screen->AppMinimizedHandler();
    EXPECT_EQ(m_screen->GetCurrentRecordingState(), RecordingUI::RECORD_COMPLETE);
    EXPECT_EQ(FrameOf("PlaybackBtn"), 2);
}

TEST_F(RecordingUITest, DiscardReturnsToTheStartWithTheWindowClosedAgain)
{
    FinishATake();
    // Leaves the button on its pause look, so that the last check of this test shows it is reset
    // for the next take.
    TapOn("PlaybackBtn");
    TapOn("DiscardBtn");
    EXPECT_EQ(CountOf(AnalyticsManager::RECORD_DISCARD), 1);
    EXPECT_EQ(m_screen->GetCurrentRecordingState(), RecordingUI::RECORD_START);
    EXPECT_FALSE(Shows("PlaybackBtn"));
    EXPECT_FALSE(Shows("SaveBtn"));
    EXPECT_TRUE(Shows("EditBtn"));
    EXPECT_EQ(FrameOf("RecordBtn"), 1);
    // The window closes over time, so its scale and the circle's alpha are read after it has
    // finished.
    Advance(1000);
    EXPECT_DOUBLE_EQ(PartOf("CircleWhite")->Alpha(), 1);
    EXPECT_DOUBLE_EQ(m_screen->Window()->ScaleX(), 1);
    EXPECT_FALSE(WindowCovers(QPointF(4, Hub().GetHeaderHeight() + 4)));

    // The finished take's controls come back as they should on the next take.
    FinishATake();
    EXPECT_EQ(FrameOf("PlaybackBtn"), 1);
}

TEST_F(RecordingUITest, ContinueActsOnAReleaseOverTheBarOnly)
{
    FinishATake();
    const QPointF bar = OnStage("SaveBtn").center();
    // Press, move and release are sent one by one because the finger has to leave the bar while
    // still down.
    m_stage->PointerPress(bar);
    EXPECT_EQ(FrameOf("SaveBtn"), 2);
    m_stage->PointerMove(QPointF(bar.x(), bar.y() - 200));
    // Leaving the bar drops the pressed look before the release, which then must not save.
    EXPECT_EQ(FrameOf("SaveBtn"), 1);
    m_stage->PointerRelease(QPointF(bar.x(), bar.y() - 200));
    EXPECT_EQ(CountOf(AnalyticsManager::RECORD_SAVE), 0);

    Tap(bar);
    EXPECT_EQ(FrameOf("SaveBtn"), 1);
    EXPECT_EQ(CountOf(AnalyticsManager::RECORD_SAVE), 1);
    // Saving is only logged here; the screen itself stays on the finished take.
    EXPECT_EQ(m_screen->GetCurrentRecordingState(), RecordingUI::RECORD_COMPLETE);
}

TEST_F(RecordingUITest, AMinimiseOrARestartWhileRecordingDropsTheTakeAndReturnsToTheStart)
{
    // Both ways out of a running take must end alike. The second pass starts from the state the
    // first one left, which also shows that a new take can begin there.
    for (const bool minimise : {true, false})
    {
        m_screen->ShowStopButtonNow();
        Steps(10);
        if (minimise)
            m_screen->AppMinimizedHandler();
        else
            m_screen->RestartRecordingState();
        EXPECT_EQ(m_screen->GetCurrentRecordingState(), RecordingUI::RECORD_START) << minimise;
        EXPECT_FALSE(m_screen->IsClockRunning()) << minimise;
        EXPECT_FALSE(Shows("PlaybackBtn")) << minimise;
        EXPECT_FALSE(Shows("SaveBtn")) << minimise;
        EXPECT_TRUE(Shows("EditBtn")) << minimise;
        EXPECT_EQ(FrameOf("RecordBtn"), 1) << minimise;
    }
    // With no take running, minimising and coming back leave the start state as it is.
    m_screen->AppMinimizedHandler();
    m_screen->AppMaximizedHandler();
    EXPECT_EQ(m_screen->GetCurrentRecordingState(), RecordingUI::RECORD_START);
    // A dropped take is not a stop by the user, so nothing was logged in either pass.
    EXPECT_EQ(CountOf(AnalyticsManager::RECORD_STOPPED), 0);
}
