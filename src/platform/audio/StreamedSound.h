#pragma once
// A compressed sound (MP3, or anything else libsndfile reads) fetched from a web address into memory and never
// stored, decoded once, and played from its start on a channel of its own as often as asked.

#include "platform/audio/SoundChannel.h"
#include "platform/motion/Owner.h"
#include "platform/motion/Signal.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

namespace platform
{

class HttpClient;

class StreamedSound : public Owner
{
public:
    using Ptr = std::shared_ptr<StreamedSound>;
    // A voice of seven seconds is far below this; a larger answer is no sound of ours.
    static constexpr qint64 MAX_DOWNLOAD_BYTES = 16 * 1024 * 1024;
    // What a decoded sound may last at most, so that a hostile file cannot fill the memory.
    static constexpr qint64 MAX_DECODED_SECONDS = 600;

    // The client fetches the sound; it must outlive every load started through it.
    explicit StreamedSound(HttpClient& client);
    ~StreamedSound() override;

    void Load(const QUrl& address);
    // Takes the compressed bytes as they would arrive; false (and the failure reported) when they are no sound.
    bool Decode(const QByteArray& bytes);

    bool IsLoaded() const { return m_pcm != nullptr; }
    bool HasFailed() const { return m_bFailed; }
    // The decoded length, by which a channel reports the end; 0 until loaded.
    qint64 LengthMs() const;

    // A new channel that plays the sound from its start. Asked before the load has ended, the channel starts when
    // it ends; after a failed load the channel stays silent and never reports an end.
    SoundChannel::Ptr Play();

    // The load ended well / the load failed, once each at most.
    Signal<> m_onComplete;
    Signal<const QString&> m_onIOError;

private:
    void Fail(const QString& message);

    HttpClient& m_client;
    std::shared_ptr<const SoundChannel::Pcm> m_pcm;
    bool m_bFailed = false;
    // Channels asked for before the sound was there.
    std::vector<std::weak_ptr<SoundChannel>> m_waiting;
};

} // namespace platform
