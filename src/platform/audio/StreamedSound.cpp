#include "platform/audio/StreamedSound.h"

#include "platform/net/HttpClient.h"

#include <QLoggingCategory>

#include <sndfile.h>

#include <algorithm>
#include <cstring>

Q_LOGGING_CATEGORY(lcStreamedSound, "vr.audio.streamed")

namespace platform
{

namespace
{
// Frames decoded per read.
constexpr sf_count_t CHUNK_FRAMES = 4096;

// libsndfile reads the downloaded bytes where they lie: nothing is written to a file.
struct MemoryFile
{
    const QByteArray& bytes;
    sf_count_t at = 0;
};

sf_count_t Length(void* user)
{
    return static_cast<MemoryFile*>(user)->bytes.size();
}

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
    const sf_count_t n = std::clamp<sf_count_t>(file->bytes.size() - file->at, 0, count);
    std::memcpy(into, file->bytes.constData() + file->at, static_cast<size_t>(n));
    file->at += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t Tell(void* user)
{
    return static_cast<MemoryFile*>(user)->at;
}
} // namespace

StreamedSound::StreamedSound(HttpClient& client) : m_client(client) {}

StreamedSound::~StreamedSound() = default;

void StreamedSound::Load(const QUrl& address)
{
    if (!HttpClient::IsWebAddress(address))
        return Fail(QStringLiteral("not a web address: %1").arg(address.toString()));
    m_client.Download(
        address, *this, [this](const QByteArray& bytes) { Decode(bytes); },
        [this](const QString& message) { Fail(message); }, MAX_DOWNLOAD_BYTES);
}

bool StreamedSound::Decode(const QByteArray& bytes)
{
    MemoryFile file{bytes};
    SF_VIRTUAL_IO io{&Length, &Seek, &Read, &Write, &Tell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sound)
    {
        Fail(QString::fromUtf8(sf_strerror(nullptr)));
        return false;
    }
    auto pcm = std::make_shared<SoundChannel::Pcm>();
    pcm->channels = info.channels;
    pcm->sampleRate = info.samplerate;
    const qint64 maxFrames = MAX_DECODED_SECONDS * std::max(info.samplerate, 1);
    std::vector<float> chunk(static_cast<size_t>(CHUNK_FRAMES * std::max(info.channels, 1)));
    qint64 frames = 0;
    while (frames < maxFrames)
    {
        const sf_count_t got = sf_readf_float(sound, chunk.data(), CHUNK_FRAMES);
        if (got <= 0)
            break;
        pcm->samples.insert(pcm->samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
        frames += got;
    }
    sf_close(sound);
    if (info.channels <= 0 || info.samplerate <= 0 || pcm->samples.empty())
    {
        Fail(QStringLiteral("no sound in the answer"));
        return false;
    }
    m_pcm = std::move(pcm);
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto& weak : waiting)
        if (const auto channel = weak.lock())
            channel->Start(m_pcm);
    m_onComplete.Emit();
    return true;
}

void StreamedSound::Fail(const QString& message)
{
    qCWarning(lcStreamedSound) << "a sound could not be loaded:" << message;
    m_bFailed = true;
    m_waiting.clear();
    m_onIOError.Emit(message);
}

qint64 StreamedSound::LengthMs() const
{
    return m_pcm ? m_pcm->LengthMs() : 0;
}

SoundChannel::Ptr StreamedSound::Play()
{
    auto channel = std::make_shared<SoundChannel>();
    if (m_pcm)
        channel->Start(m_pcm);
    else if (!m_bFailed)
        m_waiting.push_back(channel);
    return channel;
}

} // namespace platform
