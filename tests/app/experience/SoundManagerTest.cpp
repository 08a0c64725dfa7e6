// The experience's sound player with the card's real voices and the mood's real background sounds, served by the
// server through the proxy and decoded from MP3; the clock tells each end.

#include "ExperienceFixture.h"

namespace
{
// The background of the test assets that has a sound of its own.
const QString SKY_KEY = QString::number(testassets::BACKGROUND_SKY);
} // namespace

class SoundManagerTest : public ExperienceFixture
{
protected:
    QString VoiceURL() const
    {
        return Store().CurrentSessionData()->RecordingWrapper()->ListOfSoloRecordings()->front()->URL();
    }
    bool WaitForBackgroundSounds()
    {
        return WaitFor([&] { return Sounds().CurrentBGSound() && Sounds().CurrentBGSound()->IsLoaded(); });
    }
};

TEST_F(SoundManagerTest, FourVoicesShowTheirProgressInQuartersThenTheOverlayGoes)
{
    const int ssid = MakeCardForPerson();
    // Takes of their own lengths: the server takes a post it has just answered for a re-send of it.
    for (const double seconds : {0.5, 0.6, 0.7})
        FriendAddsAMessage(ssid, seconds);
    // Every voice of the card is held back, so that the scene waits for them with all its pictures in.
    const QJsonArray recordings = m_server.Action("getsessiondetails", {{"sessionid", QString::number(ssid)}})
                                      .Json()
                                      .object()
                                      .value("sessionRecordings")
                                      .toArray();
    ASSERT_EQ(recordings.size(), 4);
    for (const QJsonValue& recording : recordings)
        m_proxy.Hold(QUrl(recording.toObject().value("url").toString()).path());
    OpenCard(ssid);
    ASSERT_TRUE(WaitForExperienceState(ExperienceStates::PLAYBACK_STATE));
    ASSERT_TRUE(
        WaitWithFrames([&] { return Experience()->Scene()->IsWaitingForVoices() && m_proxy.HeldCount() == 4; }));
    EXPECT_EQ(Sounds().RequestedCount(), 4);
    EXPECT_EQ(LoadingText(), recordamessage::SceneRenderer::LOADING_VOICES_TEXT);

    for (const char* percent : {"25%", "50%", "75%"})
    {
        const int before = Sounds().CompletedCount();
        m_proxy.ReleaseOne();
        ASSERT_TRUE(WaitFor([&] { return Sounds().CompletedCount() == before + 1; }));
        EXPECT_EQ(LoadingText(), recordamessage::SoundManager::LOADING_VOICES + percent);
        EXPECT_FALSE(Sounds().AllSoundsHaveBeenDownloaded());
        EXPECT_FALSE(Experience()->HasPlaybackUIBeenShown());
    }
    m_proxy.ReleaseOne();
    ASSERT_TRUE(WaitFor([&] { return Sounds().AllSoundsHaveBeenDownloaded(); }));
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    ASSERT_TRUE(WaitWithFrames([&] { return Experience()->HasPlaybackUIBeenShown(); }));
    EXPECT_TRUE(Experience()->Scene()->IsSceneBuilt());
}

TEST_F(SoundManagerTest, AnEmptyBatchNeverEndsAndLeavesTheOverlayAlone)
{
    // A new card plays nothing, so no scene starts a batch of its own here.
    OpenNewCard();
    ASSERT_TRUE(WaitForExperienceState(ExperienceStates::CHARACTERSELECTION_STATE));
    Hub().ShowLoadingUI(QStringLiteral("waiting"));
    Sounds().AddSoundURLForDownload({});
    Advance(0);
    EXPECT_FALSE(Sounds().AllSoundsHaveBeenDownloaded());
    EXPECT_EQ(Sounds().RequestedCount(), 0);
    EXPECT_TRUE(Overlays().IsLoadingScreenOpen());
}

TEST_F(SoundManagerTest, AVoicePlaysForItsLengthAndANewOneStopsTheOneBeforeWithoutAnEnd)
{
    const int ssid = MakeCardForPerson();
    FriendAddsAMessage(ssid);
    OpenCard(ssid);
    ASSERT_TRUE(WaitForExperienceState(ExperienceStates::PLAYBACK_STATE));
    ASSERT_TRUE(WaitWithFrames([&] { return Experience()->HasPlaybackUIBeenShown(); }));
    const auto& scene = *Experience()->Scene();

    Experience()->ReplayPlayback(0);
    EXPECT_TRUE(Sounds().IsVoicePlaying());
    Advance(500);
    // Played again from its start: the voice it replaces stops without an end, so the scene stays on message 1.
    Experience()->ReplayPlayback(0);
    EXPECT_EQ(platform::SoundChannel::PlayingCount(), 1);
    // The friend's first take is a second long.
    Advance(900);
    EXPECT_EQ(scene.PlayingNumber(), 1);
    EXPECT_TRUE(Sounds().IsVoicePlaying());
    // Its end moves the scene on once, to the second message, whose take is half a second long.
    Advance(300);
    EXPECT_EQ(scene.PlayingNumber(), 2);
    EXPECT_TRUE(Sounds().IsVoicePlaying());
    Advance(700);
    EXPECT_FALSE(Sounds().IsVoicePlaying());
    EXPECT_EQ(scene.PlayingNumber(), 2);
    // The card has ended: nothing plays, not even the second background's loop.
    EXPECT_EQ(platform::SoundChannel::PlayingCount(), 0);
}

TEST_F(SoundManagerTest, ABackgroundSoundLoopsUntilAllSoundsStopAndOutlivesTheVoiceBatch)
{
    OpenCardInPlayback();
    Sounds().PlayBGSound(SKY_KEY);
    ASSERT_TRUE(WaitForBackgroundSounds());
    const auto sky = Sounds().CurrentBGSound();
    const qint64 length = sky->LengthMs();
    ASSERT_GT(length, 0);
    EXPECT_TRUE(Sounds().IsBGSoundPlaying());
    // Round after round it starts again.
    Advance(length * 3 + 1);
    EXPECT_TRUE(Sounds().IsBGSoundPlaying());

    // A key of no sound neither plays nor stops anything; the voice channel is apart from the loop.
    Sounds().PlayBGSound(QStringLiteral("999"));
    Sounds().StopSoundPlayback();
    EXPECT_TRUE(Sounds().IsBGSoundPlaying());
    EXPECT_EQ(Sounds().CurrentBGSound(), sky);

    Sounds().ResetData();
    Sounds().StopCurrentBGSound();
    EXPECT_FALSE(Sounds().IsBGSoundPlaying());
    Sounds().PlayBGSound(SKY_KEY);
    EXPECT_TRUE(Sounds().IsBGSoundPlaying());
    EXPECT_EQ(Sounds().CurrentBGSound(), sky);

    Sounds().StopAllSounds();
    Advance(length * 3);
    EXPECT_FALSE(Sounds().IsBGSoundPlaying());
}
