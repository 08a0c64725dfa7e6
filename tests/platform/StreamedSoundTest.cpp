/*
 * Checks sounds that are decoded from bytes or loaded over HTTP, and the channels that play them.
 * Tones are encoded to MP3 on the spot and handed to a sound directly or through a loopback server
 * that holds its answer until told to release it. Playing time passes only through Advance, so
 * ends are checked to the millisecond without waiting, while network steps are waited for with
 * WaitUntil. End reports are counted, because a missing, repeated or unwanted one is what these
 * tests look for.
 */
#include "LoadedLibraries.h"
#include "NetTestSupport.h"
#include "PlatformTest.h"
#include "SoundFile.h"

#include "platform/audio/AudioDevices.h"
#include "platform/audio/StreamedSound.h"
#include "platform/net/HttpClient.h"

#include <QFile>
#include <QTemporaryDir>

#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
using platform::SoundChannel;
using platform::StreamedSound;

constexpr int RATE = 22050;
constexpr double TONE_HZ = 440;
constexpr qint64 ONE_SECOND_MS = 1000;
// An MP3 encoder pads the start and the end of a stream by a frame or two.
constexpr qint64 MP3_PADDING_MS = 120;

// A second of tone as the server serves voices: MP3, mono.
QByteArray Mp3Tone(double seconds)
{
    // The folder is deleted when the function returns, so the bytes are read back before that.
    QTemporaryDir dir;
    const QString path = dir.filePath("tone.mp3");
    // Half a second gives 0.5 * 22050 = 11025 samples.
    std::vector<float> samples(static_cast<size_t>(seconds * RATE));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * TONE_HZ * static_cast<double>(i) / RATE));
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(testsupport::WriteSoundFile(path, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, RATE, 1, samples));
    QFile written(path);
    EXPECT_TRUE(written.open(QIODevice::ReadOnly));
    return written.readAll();
}

class StreamedSoundTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        nettest::EnsureApplication();
        PlatformTest::SetUp();
    }
    // A channel of the sound, counting its end reports.
    SoundChannel::Ptr Play(StreamedSound& sound, int& ends)
    {
        auto channel = sound.Play();
        // The counter is captured by reference, so it must live for as long as the channel can
        // report.
        channel->m_onSoundComplete.Connect(m_owner, [&ends] { ++ends; });
        return channel;
    }

    platform::HttpClient m_client;
    platform::Owner m_owner;
};
} // namespace

TEST_F(StreamedSoundTest, TheSoundLibrariesAreLoadedWithTheFirstSoundAndNotBefore)
{
    // Encoding the tone comes first, so the checks below also show that making it does not bring
    // in the multimedia library.
    const QByteArray tone = Mp3Tone(0.1);
    const auto multimedia = [] { return LoadedLibraries().filter(QStringLiteral("libQt6Multimedia")); };
    EXPECT_FALSE(platform::AudioDevices::IsLoaded());
    EXPECT_EQ(multimedia(), QStringList());

    StreamedSound sound(m_client);
    // Decoding alone loads the libraries; no channel has been played yet.
    ASSERT_TRUE(sound.Decode(tone));
    EXPECT_TRUE(platform::AudioDevices::IsLoaded());
    EXPECT_NE(multimedia(), QStringList());
}

TEST_F(StreamedSoundTest, AChannelEndsAfterTheSoundsLengthByTheClockOnce)
{
    StreamedSound sound(m_client);
    ASSERT_TRUE(sound.Decode(Mp3Tone(1.0)));
    EXPECT_GE(sound.LengthMs(), ONE_SECOND_MS);
    EXPECT_LE(sound.LengthMs(), ONE_SECOND_MS + MP3_PADDING_MS);

    int ends = 0;
    const auto channel = Play(sound, ends);
    // One millisecond short of the length the channel still plays, and the next one ends it. Three
    // more lengths then show that the end is not reported again.
    Advance(sound.LengthMs() - 1);
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_EQ(ends, 0);
    Advance(1);
    EXPECT_FALSE(channel->IsPlaying());
    Advance(sound.LengthMs() * 3);
    EXPECT_EQ(ends, 1);
}

TEST_F(StreamedSoundTest, StoppedChannelsReportNoEndAndStopAllSilencesEveryOne)
{
    StreamedSound sound(m_client);
    ASSERT_TRUE(sound.Decode(Mp3Tone(0.5)));
    int stoppedEnds = 0;
    int firstEnds = 0;
    int secondEnds = 0;
    // Stopped at once, so it is missing from the count of two below.
    Play(sound, stoppedEnds)->Stop();
    const auto first = Play(sound, firstEnds);
    const auto second = Play(sound, secondEnds);
    EXPECT_EQ(SoundChannel::PlayingCount(), 2);
    SoundChannel::StopAllSounds();
    EXPECT_EQ(SoundChannel::PlayingCount(), 0);
    Advance(sound.LengthMs() * 2);
    EXPECT_EQ(stoppedEnds + firstEnds + secondEnds, 0);
}

TEST_F(StreamedSoundTest, ASoundAskedForBeforeItArrivesStartsWhenItDoesAndAFailedOneNeverEnds)
{
    // Returning nullopt makes the server hold the request, which keeps the sound on its way until
    // Release.
    nettest::LoopbackServer server([](const nettest::Request&) { return std::nullopt; });
    const QByteArray tone = Mp3Tone(0.5);
    StreamedSound sound(m_client);
    bool loaded = false;
    sound.m_onComplete.Connect(m_owner, [&loaded] { loaded = true; });
    sound.Load(server.Url("/voice.mp3"));
    int ends = 0;
    const auto early = Play(sound, ends);
    ASSERT_TRUE(nettest::WaitUntil([&] { return server.HeldCount() == 1; }));
    // Twice the tone's length passes before it arrives. None of that counts as playing: the
    // channel starts on arrival and ends a full length later.
    Advance(ONE_SECOND_MS);
    EXPECT_FALSE(early->IsPlaying());

    server.Release({200, tone});
    ASSERT_TRUE(nettest::WaitUntil([&] { return loaded; }));
    EXPECT_TRUE(early->IsPlaying());
    Advance(sound.LengthMs());
    EXPECT_EQ(ends, 1);

    // Not a sound, and not a web address: each load fails, and a channel of it stays silent.
    StreamedSound noise(m_client);
    EXPECT_FALSE(noise.Decode("<html>not found</html>"));
    StreamedSound local(m_client);
    QString failure;
    local.m_onIOError.Connect(m_owner, [&failure](const QString& message) { failure = message; });
    // The address is refused within Load itself, so the failure is checked without waiting.
    local.Load(QUrl::fromLocalFile("/etc/passwd"));
    EXPECT_FALSE(failure.isEmpty());
    int silentEnds = 0;
    // Play hands out a channel even for a sound that failed.
    Play(noise, silentEnds);
    Play(local, silentEnds);
    Advance(ONE_SECOND_MS * 10);
    EXPECT_EQ(silentEnds, 0);
    EXPECT_FALSE(local.IsLoaded());
}
