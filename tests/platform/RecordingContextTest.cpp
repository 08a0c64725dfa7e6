/*
 * Records takes through RecordingContext by its named calls, with a sound file standing in for the
 * microphone. SetUp writes a two-second stereo tone and sets it as the source, Advance lets the
 * recording run on the manual clock, and Getdata hands back the take as bytes that SampleAt
 * decodes. The source is set through a static call and so outlasts the context, which is why
 * TearDown unsets it.
 */
#include "PlatformTest.h"

#include "SoundFile.h"
#include "platform/audio/RecordingContext.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
using platform::RecordingContext;

// One period is 44100 / 441 = 100 frames in the file and 22050 / 441 = 50 samples in the take.
constexpr double TONE_HZ = 441;
constexpr int FILE_RATE = 44100;

// A stereo tone at another rate than the take's, so the file road has to turn it into the take's form.
QString WriteTone(const QTemporaryDir& dir, double seconds)
{
    const QString path = dir.filePath("voice.wav");
    // Two floats per frame, left and right interleaved: 2.0 seconds give 88200 frames and 176400
    // floats.
    std::vector<float> frames(static_cast<size_t>(seconds * FILE_RATE) * 2);
    for (size_t i = 0; i < frames.size() / 2; ++i)
        frames[2 * i] = frames[2 * i + 1] =
            static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * TONE_HZ * static_cast<double>(i) / FILE_RATE));
    EXPECT_TRUE(testsupport::WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, FILE_RATE, 2, frames));
    return path;
}

float SampleAt(const QByteArray& take, int index)
{
    // The index counts samples, not bytes. The byte order is turned on the integer, and memcpy
    // then moves the bits into a float without reading one type through a pointer to another.
    const quint32 bits = qFromBigEndian<quint32>(take.constData() + index * RecordingContext::BYTES_PER_SAMPLE);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class RecordingContextTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(RecordingContext::UseMicrophoneFile(WriteTone(m_dir, 2.0)));
        m_context.m_onStatus.Connect(m_owner, [this](const QString& code, const QString&) { m_reports << code; });
    }
    void TearDown() override
    {
        RecordingContext::UseMicrophoneFile({});
        PlatformTest::TearDown();
    }
    QByteArray Record(qint64 ms)
    {
        m_context.Call("StartingRecording");
        Advance(ms);
        m_context.Call("StopRecording");
        return m_context.Call("Getdata").toByteArray();
    }

    QTemporaryDir m_dir;
    platform::Owner m_owner;
    RecordingContext m_context;
    QStringList m_reports;
};
} // namespace

TEST_F(RecordingContextTest, ATakeIsMonoBigEndianFloatsAtTheTakesRateFromTheMomentItRecords)
{
    m_context.Call("init");
    m_context.Call("StartingRecording");
    // Starting alone reports nothing; the status comes once the clock moves.
    EXPECT_TRUE(m_reports.isEmpty());
    Advance(1000);
    EXPECT_EQ(m_reports, QStringList{RecordingContext::MIC_INITIALIZED});
    m_context.Call("StopRecording");
    const QByteArray take = m_context.Call("Getdata").toByteArray();

    ASSERT_EQ(take.size() % RecordingContext::BYTES_PER_SAMPLE, 0);
    EXPECT_NEAR(take.size() / RecordingContext::BYTES_PER_SAMPLE, RecordingContext::SAMPLE_RATE, 1);
    // The tone's quarter period at the take's rate: 22050 / 441 / 4 = 12.5 samples in, near its peak of 0.5.
    EXPECT_NEAR(SampleAt(take, 12), 0.5, 0.02);
    // Half a period is 25 samples, where the tone crosses zero. It is steep there, half a sample
    // off already giving about 0.03, so the tolerance is wider than at the peak.
    EXPECT_NEAR(SampleAt(take, 25), 0.0, 0.05);
}

TEST_F(RecordingContextTest, TheSecondTakeLeavesOnlyItsOwnBytesEvenWhenShorter)
{
    const QByteArray first = Record(1500);
    const QByteArray second = Record(500);
    EXPECT_GT(first.size(), second.size());
    EXPECT_NEAR(second.size() / RecordingContext::BYTES_PER_SAMPLE, RecordingContext::SAMPLE_RATE / 2, 1);
}

TEST_F(RecordingContextTest, AStopWithNothingRunningKeepsTheLastTakeAndAnEmptyTakeIsEmpty)
{
    const QByteArray take = Record(300);
    m_context.Call("StopRecording");
    // The extra stop must neither clear nor lengthen the take.
    EXPECT_EQ(m_context.Call("Getdata").toByteArray(), take);

    // Stopped before the first slice of sound: nothing was recorded, and it says so.
    m_context.Call("StartingRecording");
    m_context.Call("StopRecording");
    EXPECT_TRUE(m_context.Call("Getdata").toByteArray().isEmpty());
}

TEST_F(RecordingContextTest, AFileThatEndsGoesOnAsSilence)
{
    const QByteArray take = Record(3000);
    EXPECT_NEAR(take.size() / RecordingContext::BYTES_PER_SAMPLE, 3 * RecordingContext::SAMPLE_RATE, 1);
    // The file holds 2.0 seconds, so a sample at 2.5 seconds lies past its end and must be exactly
    // zero.
    EXPECT_EQ(SampleAt(take, static_cast<int>(2.5 * RecordingContext::SAMPLE_RATE)), 0.0f);
}
