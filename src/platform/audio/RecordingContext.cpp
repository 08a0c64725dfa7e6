#include "platform/audio/RecordingContext.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QtEndian>

#include <sndfile.h>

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

float ReadSample(const char* p, QAudioFormat::SampleFormat format)
{
    switch (format)
    {
    case QAudioFormat::UInt8:
        return (static_cast<unsigned char>(*p) - 128) / 128.0f;
    case QAudioFormat::Int16:
    {
        qint16 v;
        std::memcpy(&v, p, sizeof v);
        return v / 32768.0f;
    }
    case QAudioFormat::Int32:
    {
        qint32 v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<float>(v / 2147483648.0);
    }
    case QAudioFormat::Float:
    {
        float v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    default:
        return 0;
    }
}
} // namespace

// Where the voice comes from while a take runs: the microphone, or the sound file in its place.
struct RecordingContext::Input
{
    std::unique_ptr<QAudioSource> source;
    QIODevice* stream = nullptr;
    QAudioFormat format;
    // The file road: how much of the file has gone into the take, and when the take began.
    size_t fileAt = 0;
    qint64 startedMs = 0;
    qint64 deliveredSamples = 0;
    Timer slices;
};

struct RecordingContext::Output
{
    std::unique_ptr<QAudioSink> sink;
    std::unique_ptr<QBuffer> buffer;
};

bool RecordingContext::UseMicrophoneFile(const QString& path, QString* error)
{
    if (path.isEmpty())
    {
        UsingMicrophoneFile() = false;
        MicrophoneFile().clear();
        return true;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!file)
    {
        if (error)
            *error = QStringLiteral("cannot read the sound file %1: %2").arg(path, QString::fromUtf8(sf_strerror(nullptr)));
        return false;
    }
    std::vector<float> interleaved(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    MicrophoneFile() = ToTakeForm(interleaved, info.channels, info.samplerate);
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
    return m_output && m_output->sink && m_output->sink->state() == QAudio::ActiveState;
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
    m_pending.Once(0, [this, alive, code, level] {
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
        m_input->slices.Every(FILE_SLICE_MS, [this] {
            // As many samples as the clock says have passed, from the file and then silence, as a microphone goes on.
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

    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
    {
        m_bRecording = false;
        Report(MIC_NOTFOUND);
        return;
    }
    QAudioFormat format;
    format.setSampleRate(SAMPLE_RATE);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format))
        format = device.preferredFormat();
    m_input->format = format;
    m_input->source = std::make_unique<QAudioSource>(device, format);
    m_input->stream = m_input->source->start();
    if (!m_input->stream)
    {
        m_bRecording = false;
        Report(GENERIC_EXCEPTION, LEVEL_RETRY);
        return;
    }
    QObject::connect(m_input->stream, &QIODevice::readyRead, m_input->source.get(), [this] {
        const QByteArray bytes = m_input->stream->readAll();
        const QAudioFormat& f = m_input->format;
        const int frameBytes = f.bytesPerFrame();
        if (frameBytes <= 0)
            return;
        std::vector<float> interleaved(static_cast<size_t>(bytes.size() / f.bytesPerSample()));
        for (size_t i = 0; i < interleaved.size(); ++i)
            interleaved[i] = ReadSample(bytes.constData() + i * static_cast<size_t>(f.bytesPerSample()), f.sampleFormat());
        const std::vector<float> mono = ToTakeForm(interleaved, f.channelCount(), f.sampleRate());
        Append(mono.data(), static_cast<qsizetype>(mono.size()));
    });
}

void RecordingContext::StopRecording()
{
    if (m_input && m_input->source)
        m_input->source->stop();
    m_input.reset();
    // The take that was running becomes the one "Getdata" hands out; a stop with none running changes nothing.
    if (m_bRecording)
        m_lastTake = m_take;
    m_bRecording = false;
}

void RecordingContext::StartPlayback()
{
    StopPlayback();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(SAMPLE_RATE);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Float);
    if (device.isNull() || !device.isFormatSupported(format))
    {
        // Nothing could play: the user is told, rather than shown a playback that never happened.
        Report(GENERIC_EXCEPTION, LEVEL_RETRY);
        return;
    }
    QByteArray native(m_lastTake.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i + BYTES_PER_SAMPLE <= m_lastTake.size(); i += BYTES_PER_SAMPLE)
        qToUnaligned(qFromBigEndian<quint32>(m_lastTake.constData() + i), native.data() + i);
    m_output = std::make_unique<Output>();
    m_output->buffer = std::make_unique<QBuffer>();
    m_output->buffer->setData(native);
    m_output->buffer->open(QIODevice::ReadOnly);
    m_output->sink = std::make_unique<QAudioSink>(device, format);
    QObject::connect(m_output->sink.get(), &QAudioSink::stateChanged, m_output->sink.get(), [this](QAudio::State state) {
        if (state != QAudio::IdleState)
            return;
        m_output->sink->stop();
        Report(PLAY_BACK_COMPLETE);
    });
    m_output->sink->start(m_output->buffer.get());
}

void RecordingContext::StopPlayback()
{
    if (m_output && m_output->sink)
    {
        QObject::disconnect(m_output->sink.get(), nullptr, nullptr, nullptr);
        m_output->sink->stop();
    }
    m_output.reset();
}

} // namespace platform
