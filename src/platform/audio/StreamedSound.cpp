/*
 * Turns downloaded bytes into one block of samples that its channels share. Load hands the answer
 * to Decode, or the message to Fail, and Decode may also be called directly with bytes. Channels
 * that Play makes before the samples exist wait in a list, which Decode starts and Fail empties.
 */
#include "platform/audio/StreamedSound.h"

#include "platform/audio/AudioDevices.h"
#include "platform/net/HttpClient.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcStreamedSound, "vr.audio.streamed")

namespace platform
{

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
    AudioDevices::Decoded decoded = AudioDevices::Get().DecodeBytes(bytes, MAX_DECODED_SECONDS);
    if (!decoded.error.isEmpty())
    {
        Fail(decoded.error);
        return false;
    }
    if (decoded.channels <= 0 || decoded.sampleRate <= 0 || decoded.samples.empty())
    {
        Fail(QStringLiteral("no sound in the answer"));
        return false;
    }
    auto pcm = std::make_shared<SoundChannel::Pcm>();
    pcm->samples = std::move(decoded.samples);
    pcm->channels = decoded.channels;
    pcm->sampleRate = decoded.sampleRate;
    m_pcm = std::move(pcm);
    // The list is emptied before any channel starts, so a second Decode finds none of these
    // channels in it.
    const auto waiting = std::exchange(m_waiting, {});
    // Only weak pointers wait here: a channel its caller has dropped is skipped, and one stopped
    // meanwhile ignores Start.
    for (const auto& weak : waiting)
        if (const auto channel = weak.lock())
            channel->Start(m_pcm);
    m_onComplete.Emit();
    return true;
}

// The flag is set and the list emptied before the signal, so a listener that calls Play gets a
// silent channel.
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
