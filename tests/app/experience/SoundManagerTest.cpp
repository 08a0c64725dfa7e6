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
    OpenCardInPlayback();
    const QString url = VoiceURL();
    m_proxy.Hold(QUrl(url).path());
    Sounds().AddSoundURLForDownload({url, url, url, url});
    ASSERT_TRUE(WaitFor([&] { return m_proxy.HeldCount() == 4; }));
    for (const char* percent : {"25%", "50%", "75%"})
    {
        const int before = Sounds().CompletedCount();
        m_proxy.ReleaseOne();
        ASSERT_TRUE(WaitFor([&] { return Sounds().CompletedCount() == before + 1; }));
        EXPECT_EQ(LoadingText(), recordamessage::SoundManager::LOADING_VOICES + percent);
        EXPECT_FALSE(Sounds().AllSoundsHaveBeenDownloaded());
    }
    m_proxy.ReleaseOne();
    ASSERT_TRUE(WaitFor([&] { return Sounds().AllSoundsHaveBeenDownloaded(); }));
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());

    // An empty batch never ends; the overlay it did not put up is not its to lift.
    Sounds().ResetData();
    Hub().ShowLoadingUI(QStringLiteral("waiting"));
    Sounds().AddSoundURLForDownload({});
    Advance(0);
    EXPECT_FALSE(Sounds().AllSoundsHaveBeenDownloaded());
    EXPECT_EQ(Sounds().RequestedCount(), 0);
    EXPECT_TRUE(Overlays().IsLoadingScreenOpen());
}

TEST_F(SoundManagerTest, AVoicePlaysForItsLengthAndANewOneStopsTheOneBefore)
{
    OpenCardInPlayback();
    Sounds().AddSoundURLForDownload({VoiceURL(), VoiceURL()});
    ASSERT_TRUE(WaitFor([&] { return Sounds().AllSoundsHaveBeenDownloaded(); }));

    Sounds().PlaySound(0);
    EXPECT_TRUE(Sounds().IsVoicePlaying());
    Sounds().PlaySound(1);
    EXPECT_EQ(platform::SoundChannel::PlayingCount(), 1);
    // The friend's take is a second long.
    Advance(900);
    EXPECT_TRUE(Sounds().IsVoicePlaying());
    Advance(1000);
    EXPECT_FALSE(Sounds().IsVoicePlaying());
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
