// The speaker, the microphone and the sound decoder on the desktop: Qt Multimedia and libsndfile, in a module that
// the app loads on first use.

#include "platform/audio/AudioDevices.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QMediaDevices>

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace
{
using platform::AudioDevices;

// Frames decoded per read.
constexpr sf_count_t CHUNK_FRAMES = 4096;

// libsndfile reads the downloaded bytes where they lie: nothing is written to a file.
struct MemoryFile
{
    // Held by reference, not copied: the bytes must outlive the open sound. DecodeBytes keeps to
    // this, since ReadAll closes the sound before it returns.
    const QByteArray& bytes;
    sf_count_t at = 0;
};

sf_count_t Length(void* user)
{
    return static_cast<MemoryFile*>(user)->bytes.size();
}

// The result is held within 0 and the size, so Read never starts outside the bytes. With 100
// bytes, -10 from the end gives 90, and 20 further from there gives 100, not 110.
sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t size = file->bytes.size();
    sf_count_t to = offset;
    if (whence == SEEK_CUR)
        to = file->at + offset;
    else if (whence == SEEK_END)
        to = size + offset;
    file->at = std::clamp<sf_count_t>(to, 0, size);
    return file->at;
}

sf_count_t Read(void* into, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    // A read near the end is cut short: at 90 of 100 bytes, a request for 20 gives 10, and the
    // next gives 0, which libsndfile takes as the end.
    const sf_count_t n = std::clamp<sf_count_t>(file->bytes.size() - file->at, 0, count);
    std::memcpy(into, file->bytes.constData() + file->at, static_cast<size_t>(n));
    file->at += n;
    return n;
}

// The table of callbacks has a place for writing, but sounds are opened with SFM_READ only, so
// this takes nothing.
sf_count_t Write(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t Tell(void* user)
{
    return static_cast<MemoryFile*>(user)->at;
}

// Reads an opened sound to its end or to the limit, and closes it.
AudioDevices::Decoded ReadAll(SNDFILE* sound, const SF_INFO& info, qint64 maxFrames)
{
    AudioDevices::Decoded decoded;
    decoded.channels = info.channels;
    decoded.sampleRate = info.samplerate;
    std::vector<float> chunk(static_cast<size_t>(CHUNK_FRAMES * std::max(info.channels, 1)));
    qint64 frames = 0;
    // The limit is tested between reads, so the result can pass it by less than one chunk: with a
    // limit of 5000 frames, a long sound gives 8192. A sound beyond the limit is cut without an
    // error.
    while (frames < maxFrames)
    {
        const sf_count_t got = sf_readf_float(sound, chunk.data(), CHUNK_FRAMES);
        if (got <= 0)
            break;
        // A frame holds one sample per channel, so 4096 stereo frames add 8192 floats.
        decoded.samples.insert(decoded.samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
        frames += got;
    }
    sf_close(sound);
    return decoded;
}

// Brings a device's sample to a float from -1 to just under 1; floats pass unchanged. An Int16 of
// 16384 gives 0.5, and a UInt8 of 128, the middle of its range, gives 0. The bytes are copied out
// with memcpy because p need not be aligned for the type.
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
        // The division is done in double, as a float cannot hold every 32-bit integer exactly.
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

QAudioFormat FloatFormat(int sampleRate, int channels)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Float);
    return format;
}

class Playing : public AudioDevices::Playing
{
public:
    Playing(const QAudioDevice& device, const QAudioFormat& format, const QByteArray& floats,
            std::function<void()> idle)
        : m_sink(device, format)
    {
        m_buffer.setData(floats);
        m_buffer.open(QIODevice::ReadOnly);
        if (idle)
            QObject::connect(&m_sink, &QAudioSink::stateChanged, &m_sink,
                             [this, idle = std::move(idle)](QAudio::State state)
                             {
                                 if (state != QAudio::IdleState)
                                     return;
                                 // Stopping changes the state again, but to one the test above
                                 // turns away, so idle is not called a second time from here.
                                 m_sink.stop();
                                 idle();
                             });
        m_sink.start(&m_buffer);
    }

    ~Playing() override
    {
        // Disconnected before the stop, so that no state change from a sink being destroyed
        // reaches the handler, and through it idle.
        QObject::disconnect(&m_sink, nullptr, nullptr, nullptr);
        m_sink.stop();
    }

    bool IsActive() const override { return m_sink.state() == QAudio::ActiveState; }

private:
    // Declared before the sink so that it is destroyed after it: the sink reads from this buffer
    // while it plays.
    QBuffer m_buffer;
    QAudioSink m_sink;
};

class Listening : public AudioDevices::Listening
{
public:
    Listening(const QAudioDevice& device, const QAudioFormat& format) : m_format(format), m_source(device, format) {}

    ~Listening() override { m_source.stop(); }

    bool Start(AudioDevices::HeardFn heard)
    {
        QIODevice* stream = m_source.start();
        if (!stream)
            return false;
        // The source owns the stream and is also the context of the connection, so the handler
        // goes when the source does.
        QObject::connect(stream, &QIODevice::readyRead, &m_source,
                         [this, stream, heard = std::move(heard)]
                         {
                             const QByteArray bytes = stream->readAll();
                             const int sampleBytes = m_format.bytesPerSample();
                             if (sampleBytes <= 0)
                                 return;
                             // The division drops a sample that is not whole: 10 bytes of 4-byte
                             // samples give 2 floats.
                             std::vector<float> interleaved(static_cast<size_t>(bytes.size() / sampleBytes));
                             for (size_t i = 0; i < interleaved.size(); ++i)
                                 interleaved[i] = ReadSample(bytes.constData() + i * static_cast<size_t>(sampleBytes),
                                                             m_format.sampleFormat());
                             // The form told is the one the device was opened with, which may
                             // differ from the one asked of Listen.
                             heard(interleaved, m_format.channelCount(), m_format.sampleRate());
                         });
        return true;
    }

private:
    QAudioFormat m_format;
    QAudioSource m_source;
};

class Devices : public AudioDevices
{
public:
    Decoded DecodeBytes(const QByteArray& bytes, qint64 maxSeconds) override
    {
        MemoryFile file{bytes};
        SF_VIRTUAL_IO io{&Length, &Seek, &Read, &Write, &Tell};
        // Zeroed because libsndfile expects the format field to be 0 when it opens a sound for
        // reading.
        SF_INFO info{};
        SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
        // With no handle to ask, a null argument makes sf_strerror give the reason for the last
        // failed open.
        if (!sound)
            return {{}, 0, 0, QString::fromUtf8(sf_strerror(nullptr))};
        // Seconds become frames at the sound's own rate: 600 s at 44,100 Hz is 26,460,000 frames.
        return ReadAll(sound, info, maxSeconds * std::max(info.samplerate, 1));
    }

    Decoded DecodeFile(const QString& path) override
    {
        SF_INFO info{};
        SNDFILE* sound = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
        if (!sound)
            return {{}, 0, 0, QString::fromUtf8(sf_strerror(nullptr))};
        // The limit is the frame count in the file's own header, so a local file is read whole,
        // however long.
        return ReadAll(sound, info, info.frames);
    }

    std::unique_ptr<AudioDevices::Playing> Play(const QByteArray& floats, int sampleRate, int channels,
                                                std::function<void()> idle) override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        const QAudioFormat format = FloatFormat(sampleRate, channels);
        // Nothing is converted for the speaker: a rate or channel count it does not take as floats
        // ends here with null.
        if (device.isNull() || !device.isFormatSupported(format))
            return nullptr;
        // The leading :: picks the class of this file; within Devices the plain name means the
        // abstract one from AudioDevices.
        return std::make_unique<::Playing>(device, format, floats, std::move(idle));
    }

    std::unique_ptr<AudioDevices::Listening> Listen(int sampleRate, HeardFn heard, Heard& outcome) override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull())
        {
            outcome = Heard::NoDevice;
            return nullptr;
        }
        QAudioFormat format = FloatFormat(sampleRate, 1);
        // The fallback may be, say, 16-bit stereo at another rate. ReadSample still makes floats
        // of it, but mixing and resampling are left to the receiver of heard.
        if (!device.isFormatSupported(format))
            format = device.preferredFormat();
        auto listening = std::make_unique<::Listening>(device, format);
        if (!listening->Start(std::move(heard)))
        {
            outcome = Heard::Failed;
            return nullptr;
        }
        outcome = Heard::Listening;
        return listening;
    }
};
} // namespace

// The C linkage keeps the name unmangled, so the loader can find it by its plain text; name and
// signature must match what AudioDevices.cpp resolves. The caller owns the object returned.
extern "C" Q_DECL_EXPORT AudioDevices* VrMakeAudioDevices()
{
    return new Devices;
}
