#include "platform/audio/RecordingContext.h"

#include "platform/audio/AudioDevices.h"

#include <QLoggingCategory>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <vector>

Q_LOGGING_CATEGORY(lcRecording, "vr.audio.recording")

namespace platform
{

namespace
{
// A file stands in for the microphone in slices of this length, as the clock moves.
constexpr int FILE_SLICE_MS = 20;
constexpr double MS_PER_SECOND = 1000.0;
// The level of an "Exception" that tells the user to try again.
const QString LEVEL_RETRY = QStringLiteral("1");

std::vector<float>& MicrophoneFile()
{
    static std::vector<float> s_samples;
    return s_samples;
}
bool& UsingMicrophoneFile()
{
    static bool s_using = false;
    return s_using;
}

// Mono at the take's rate, by averaging channels and stepping linearly between samples.
std::vector<float> ToTakeForm(const std::vector<float>& interleaved, int channels, int rate)
{
    std::vector<float> mono(interleaved.size() / static_cast<size_t>(std::max(1, channels)));
    for (size_t i = 0; i < mono.size(); ++i)
    {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += interleaved[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        mono[i] = sum / static_cast<float>(channels);
    }
    if (rate == RecordingContext::SAMPLE_RATE || mono.empty())
        return mono;
    const double step = static_cast<double>(rate) / RecordingContext::SAMPLE_RATE;
    std::vector<float> out(static_cast<size_t>(static_cast<double>(mono.size()) / step));
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double at = static_cast<double>(i) * step;
        const size_t a = static_cast<size_t>(at);
        const size_t b = std::min(a + 1, mono.size() - 1);
        const double t = at - static_cast<double>(a);
        out[i] = static_cast<float>(mono[a] * (1 - t) + mono[b] * t);
    }
    return out;
}

} // namespace

// Where the voice comes from while a take runs: the microphone, or the sound file in its place.
struct RecordingContext::Input
{
    std::unique_ptr<AudioDevices::Listening> microphone;
    // The file road: how much of the file has gone into the take, and when the take began.
    size_t fileAt = 0;
    qint64 startedMs = 0;
    qint64 deliveredSamples = 0;
    Timer slices;
};

struct RecordingContext::Output
{
    std::unique_ptr<AudioDevices::Playing> playing;
};

bool RecordingContext::UseMicrophoneFile(const QString& path, QString* error)
{
    if (path.isEmpty())
    {
        UsingMicrophoneFile() = false;
        MicrophoneFile().clear();
        return true;
    }
    AudioDevices::Decoded decoded = AudioDevices::Get().DecodeFile(path);
    if (!decoded.error.isEmpty())
    {
        if (error)
            *error = QStringLiteral("cannot read the sound file %1: %2").arg(path, decoded.error);
        return false;
    }
    MicrophoneFile() = ToTakeForm(decoded.samples, decoded.channels, decoded.sampleRate);
    UsingMicrophoneFile() = true;
    return true;
}

RecordingContext::RecordingContext() = default;

RecordingContext::~RecordingContext()
{
    StopRecording();
    StopPlayback();
}

bool RecordingContext::IsPlaying() const
{
    return m_output && m_output->playing && m_output->playing->IsActive();
}

QVariant RecordingContext::Call(const QString& name)
{
    if (name == QStringLiteral("init"))
        return {};
    if (name == QStringLiteral("StartingRecording"))
        StartRecording();
    else if (name == QStringLiteral("StopRecording"))
        StopRecording();
    else if (name == QStringLiteral("Getdata"))
        return m_lastTake;
    else if (name == QStringLiteral("playback"))
        StartPlayback();
    else if (name == QStringLiteral("stopplayback"))
        StopPlayback();
    else
        qCWarning(lcRecording) << "unknown call" << name;
    return {};
}

void RecordingContext::Report(const QString& code, const QString& level)
{
    // Reports come on a later turn, as a native side's would, never inside the call that caused them.
    const std::weak_ptr<const void> alive = LifeToken();
    m_pending.Once(0,
                   [this, alive, code, level]
                   {
                       if (!alive.expired())
                           m_onStatus.Emit(code, level);
                   });
}

void RecordingContext::Append(const float* samples, qsizetype count)
{
    if (!m_bRecording || count <= 0)
        return;
    if (!m_bReportedStart)
    {
        // The microphone really records from here: the take's clock starts with this report.
        m_bReportedStart = true;
        Report(MIC_INITIALIZED);
    }
    const qsizetype at = m_take.size();
    m_take.resize(at + count * BYTES_PER_SAMPLE);
    char* out = m_take.data() + at;
    for (qsizetype i = 0; i < count; ++i)
    {
        quint32 bits;
        std::memcpy(&bits, &samples[i], sizeof bits);
        qToBigEndian(bits, out + i * BYTES_PER_SAMPLE);
    }
}

void RecordingContext::StartRecording()
{
    StopRecording();
    m_take.clear();
    m_bRecording = true;
    m_bReportedStart = false;
    m_input = std::make_unique<Input>();

    if (UsingMicrophoneFile())
    {
        m_input->startedMs = Scheduler::Instance().NowMs();
        m_input->slices.Every(
            FILE_SLICE_MS,
            [this]
            {
                // As many samples as the clock says have passed, from the file and then silence, as a microphone goes
                // on.
                const qint64 due = static_cast<qint64>(
                    std::floor((Scheduler::Instance().NowMs() - m_input->startedMs) * SAMPLE_RATE / MS_PER_SECOND));
                const qint64 count = due - m_input->deliveredSamples;
                if (count <= 0)
                    return;
                std::vector<float> slice(static_cast<size_t>(count), 0.0f);
                const auto& file = MicrophoneFile();
                for (auto& sample : slice)
                    if (m_input->fileAt < file.size())
                        sample = file[m_input->fileAt++];
                m_input->deliveredSamples = due;
                Append(slice.data(), count);
            });
        return;
    }

    AudioDevices::Heard outcome = AudioDevices::Heard::Failed;
    m_input->microphone = AudioDevices::Get().Listen(
        SAMPLE_RATE,
        [this](const std::vector<float>& interleaved, int channels, int rate)
        {
            const std::vector<float> mono = ToTakeForm(interleaved, channels, rate);
            Append(mono.data(), static_cast<qsizetype>(mono.size()));
        },
        outcome);
    if (outcome == AudioDevices::Heard::NoDevice)
    {
        m_bRecording = false;
        Report(MIC_NOTFOUND);
    }
    else if (outcome == AudioDevices::Heard::Failed)
    {
        m_bRecording = false;
        Report(GENERIC_EXCEPTION, LEVEL_RETRY);
    }
}

void RecordingContext::StopRecording()
{
    m_input.reset();
    // The take that was running becomes the one "Getdata" hands out; a stop with none running changes nothing.
    if (m_bRecording)
        m_lastTake = m_take;
    m_bRecording = false;
}

void RecordingContext::StartPlayback()
{
    StopPlayback();
    QByteArray native(m_lastTake.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i + BYTES_PER_SAMPLE <= m_lastTake.size(); i += BYTES_PER_SAMPLE)
        qToUnaligned(qFromBigEndian<quint32>(m_lastTake.constData() + i), native.data() + i);
    auto playing = AudioDevices::Get().Play(native, SAMPLE_RATE, 1, [this] { Report(PLAY_BACK_COMPLETE); });
    if (!playing)
    {
        // Nothing could play: the user is told, rather than shown a playback that never happened.
        Report(GENERIC_EXCEPTION, LEVEL_RETRY);
        return;
    }
    m_output = std::make_unique<Output>();
    m_output->playing = std::move(playing);
}

void RecordingContext::StopPlayback()
{
    m_output.reset();
}

} // namespace platform
