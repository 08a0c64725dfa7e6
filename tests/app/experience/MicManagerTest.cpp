/*
 * Runs a recorder over a simulated media extension: calls start and stop takes, the clock lets the
 * voice run in, and reports from the extension set or clear the recorder's flags. The fetched take
 * lies in one buffer, which a stop refills and a minimise leaves alone, so the tests tell takes
 * apart by their length. De-initialising cuts the recorder off from the extension, and later calls
 * start nothing. The last test has no extension from the start.
 */
#include "RecorderFixture.h"

#include "recordamessage/managers/MicManager.h"

using recordamessage::MicManager;
using recordingcontrol::MediaControl;
using recordingcontrol::MediaEvent;

namespace
{
// The two lengths differ so that the size of the buffer shows which take it holds.
constexpr qint64 FIRST_TAKE_MS = 1000;
constexpr qint64 SECOND_TAKE_MS = 500;

class MicManagerTest : public RecorderFixture
{
protected:
    void SetUp() override
    {
        RecorderFixture::SetUp();
        m_mic = MicManager::Create();
        ASSERT_TRUE(m_mic);
    }
    // Reading leaves a buffer at its end, so a second call gives the same bytes only because
    // SoundByteArray() hands the buffer out at its start.
    QByteArray Take() { return m_mic->SoundByteArray().readAll(); }
    void Record(qint64 ms)
    {
        m_mic->StartRecording_ANE();
        Advance(ms);
        m_mic->StopRecording_ANE();
    }

    MicManager::Ptr m_mic;
};
} // namespace

TEST_F(MicManagerTest, ATakeIsTheVoiceFromTheMomentTheMicrophoneRecordsUntilTheStop)
{
    m_mic->StartRecording_ANE();
    EXPECT_FALSE(m_mic->IsRecording()) << "recording starts with the extension's report, not with the call";
    Advance(FIRST_TAKE_MS);
    EXPECT_TRUE(m_mic->IsRecording());
    m_mic->StopRecording_ANE();
    EXPECT_FALSE(m_mic->IsRecording());

    const QByteArray take = Take();
    ASSERT_EQ(take.size(), BytesOf(FIRST_TAKE_MS));
    // The first, middle and last sample: the positions count samples, not bytes, and match the
    // voice's own from 0 on, so nothing is lost at the start.
    for (const qsizetype at : {qsizetype(0), take.size() / BYTES / 2, take.size() / BYTES - 1})
        EXPECT_FLOAT_EQ(SampleAt(take, at), m_voice[static_cast<size_t>(at)]) << "sample " << at;
    EXPECT_EQ(Take(), take) << "a second read starts from the beginning again";
}

TEST_F(MicManagerTest, ASecondTakeLeavesOnlyItsOwnBytesAlsoWhenItIsShorter)
{
    Record(FIRST_TAKE_MS);
    Record(SECOND_TAKE_MS);
    const QByteArray take = Take();
    ASSERT_EQ(take.size(), BytesOf(SECOND_TAKE_MS));
    // The voice starts again from its first sample for each take, so the end of this one is found
    // in the voice by its own length, without adding the first take's.
    EXPECT_FLOAT_EQ(SampleAt(take, take.size() / BYTES - 1), m_voice[static_cast<size_t>(take.size() / BYTES - 1)]);
}

TEST_F(MicManagerTest, AMinimiseWhileRecordingStopsWithoutFetchingAndKeepsTheEarlierTake)
{
    Record(FIRST_TAKE_MS);
    m_mic->StartRecording_ANE();
    Advance(SECOND_TAKE_MS);
    ASSERT_TRUE(m_mic->IsRecording());
    m_mic->AppMinimizedHandler();
    EXPECT_FALSE(m_mic->IsRecording());
    EXPECT_FALSE(m_context->IsRecording()) << "the extension was told to stop";
    // The buffer still has 1000 ms and not 500: the cut take was stopped but not fetched, and
    // coming back does not fetch it either.
    EXPECT_EQ(Take().size(), BytesOf(FIRST_TAKE_MS));
    m_mic->AppMaximizedHandler();
    EXPECT_EQ(Take().size(), BytesOf(FIRST_TAKE_MS));
}

TEST_F(MicManagerTest, AStopWithNothingRecordingStillFetchesWhatTheExtensionHolds)
{
    Record(FIRST_TAKE_MS);
    m_mic->StartRecording_ANE();
    Advance(SECOND_TAKE_MS);
    m_mic->StopRecordingWithoutFetching();
    EXPECT_EQ(Take().size(), BytesOf(FIRST_TAKE_MS));
    // The extension kept the take that the minimise cut short, and a stop now fetches it.
    m_mic->StopRecording_ANE();
    EXPECT_EQ(Take().size(), BytesOf(SECOND_TAKE_MS));
}

TEST_F(MicManagerTest, DeInitialisingStopsAndFetchesOnceAndThenOnlyClearsTheFlag)
{
    m_mic->StartRecording_ANE();
    Advance(FIRST_TAKE_MS);
    // Playback is asked for during the take, so that one DeInitialize has both a recording and a
    // playback to end.
    m_mic->PlaybackLastMessage();
    Advance(0);
    m_mic->DeInitialize();
    EXPECT_FALSE(m_mic->IsRecording());
    EXPECT_FALSE(m_mic->IsSelfPlaybackOn());
    EXPECT_EQ(Take().size(), BytesOf(FIRST_TAKE_MS)) << "the running take was stopped and fetched";

    // Without its extension the recorder can only be told things: none of them may start anything or fail.
    m_mic->DeInitialize();
    m_mic->StartRecording_ANE();
    m_mic->PlaybackLastMessage();
    m_mic->AppMinimizedHandler();
    Advance(FIRST_TAKE_MS);
    EXPECT_FALSE(m_mic->IsRecording());
    EXPECT_FALSE(m_mic->IsSelfPlaybackOn());
    EXPECT_EQ(Take().size(), BytesOf(FIRST_TAKE_MS));
}

TEST_F(MicManagerTest, ReportsSetAndClearTheFlagsAndTheMicrophoneThatIsNotFoundIsShown)
{
    Report(MediaEvent::MIC_INITIALIZED);
    EXPECT_TRUE(m_mic->IsRecording()) << "an unasked start report still counts";
    Report(MediaEvent::MIC_MUTED);
    EXPECT_TRUE(m_mic->IsRecording());
    EXPECT_EQ(NoticeShown(), QString());
    Report(MediaEvent::MIC_NOTFOUND);
    EXPECT_FALSE(m_mic->IsRecording());
    EXPECT_EQ(NoticeShown(), MicManager::NO_VOICE_INPUT);
    EXPECT_EQ(CountOf(AnalyticsManager::RECORD_MICERROR), 0);

    // The playback flag goes up with the call, without waiting for a report as recording does. The
    // end report, a stop and a minimise each take it down.
    m_mic->PlaybackLastMessage();
    EXPECT_TRUE(m_mic->IsSelfPlaybackOn());
    Report(MediaEvent::PLAY_BACK_COMPLETE);
    EXPECT_FALSE(m_mic->IsSelfPlaybackOn());
    m_mic->PlaybackLastMessage();
    m_mic->StopPlayback();
    EXPECT_FALSE(m_mic->IsSelfPlaybackOn());
    m_mic->PlaybackLastMessage();
    m_mic->AppMinimizedHandler();
    EXPECT_FALSE(m_mic->IsSelfPlaybackOn());
    Report(MediaEvent::MIC_RECORDINGSTOP);
    EXPECT_FALSE(m_mic->IsRecording());
}

TEST_F(MicManagerTest, AnExceptionStopsTheRecordingAndIsShownAndLoggedWithTheTextOfItsLevel)
{
    // A level is not rounded up: 7.9 gets the retry text of 1 and 3, while 8 gets the one for
    // recording again. Text that is no number, or is empty, ends up with 0, 12 and -3 as unknown.
    const struct
    {
        const char* level;
        QString text;
    } cases[] = {
        {"1", MicManager::EXCEPTION_RETRY},        {"3", MicManager::EXCEPTION_RETRY},
        {"7.9", MicManager::EXCEPTION_RETRY},      {"8", MicManager::EXCEPTION_RECORD_AGAIN},
        {"9", MicManager::EXCEPTION_RECORD_AGAIN}, {"0", MicManager::EXCEPTION_UNKNOWN},
        {"12", MicManager::EXCEPTION_UNKNOWN},     {"-3", MicManager::EXCEPTION_UNKNOWN},
        {"loud", MicManager::EXCEPTION_UNKNOWN},   {"", MicManager::EXCEPTION_UNKNOWN},
    };
    for (const auto& each : cases)
    {
        m_mic->StartRecording_ANE();
        Advance(SECOND_TAKE_MS);
        // Without a running take the check after the report would hold anyway and prove nothing.
        ASSERT_TRUE(m_context->IsRecording());
        Report(MediaEvent::GENRIC_EXCEPTION, each.level);
        EXPECT_FALSE(m_context->IsRecording()) << each.level;
        EXPECT_EQ(NoticeShown(), each.text) << each.level;
        EXPECT_TRUE(Logged(AnalyticsManager::RECORD_MICERROR, QStringLiteral("message"), each.text)) << each.level;
    }
}

TEST_F(MicManagerTest, WithoutTheExtensionNoRecorderIsMadeAndTheReasonIsGiven)
{
    MediaControl::SetContextFactory([](const QString&, const QString&) { return nullptr; });
    QString error;
    EXPECT_FALSE(MicManager::Create(&error));
    EXPECT_EQ(error, "MediaControl native extension is not supported on this platform.");
    EXPECT_FALSE(MediaControl::Create());

    // Create gives null here, but an object made directly still exists, and its calls must do
    // nothing and leave the buffer empty.
    MicManager inert;
    EXPECT_EQ(inert.CreationError(), MediaControl::NOT_SUPPORTED);
    inert.StartRecording_ANE();
    inert.StopRecording_ANE();
    inert.DeInitialize();
    EXPECT_TRUE(inert.SoundByteArray().data().isEmpty());
}
