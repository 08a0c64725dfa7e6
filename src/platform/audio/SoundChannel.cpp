#include "platform/audio/SoundChannel.h"

#include "platform/audio/AudioDevices.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace platform
{

namespace
{
constexpr qint64 MS_PER_SECOND = 1000;
constexpr qint64 MIN_LENGTH_MS = 1;

// Every channel alive, so that one call can silence them all.
std::vector<SoundChannel*>& Channels()
{
    static std::vector<SoundChannel*> s_channels;
    return s_channels;
}
} // namespace

struct SoundChannel::Output
{
    std::unique_ptr<AudioDevices::Playing> playing;
};

qint64 SoundChannel::Pcm::LengthMs() const
{
    if (sampleRate <= 0 || channels <= 0)
        return 0;
    const auto frames = static_cast<qint64>(samples.size()) / channels;
    return frames * MS_PER_SECOND / sampleRate;
}

SoundChannel::SoundChannel()
{
    Channels().push_back(this);
}

SoundChannel::~SoundChannel()
{
    CloseOutput();
    std::erase(Channels(), this);
}

void SoundChannel::Start(std::shared_ptr<const Pcm> pcm)
{
    if (m_bPlaying || m_bStopped || !pcm)
        return;
    m_bPlaying = true;
    // The clock, not the speaker, tells the end: the same with a device, without one, and under a test's clock.
    // At least a moment, so that a sound too short to hear cannot loop within one turn.
    m_end.Once(std::max<qint64>(MIN_LENGTH_MS, pcm->LengthMs()), [this] { End(); });

    QByteArray bytes(static_cast<qsizetype>(pcm->samples.size() * sizeof(float)), Qt::Uninitialized);
    std::memcpy(bytes.data(), pcm->samples.data(), static_cast<size_t>(bytes.size()));
    // A speaker that cannot take the sound as it is, or none, leaves it unheard; the channel still runs its course.
    m_output = std::make_unique<Output>();
    m_output->playing = AudioDevices::Get().Play(bytes, pcm->sampleRate, pcm->channels, {});
}

void SoundChannel::Stop()
{
    m_bStopped = true;
    m_bPlaying = false;
    m_end.Stop();
    CloseOutput();
}

void SoundChannel::End()
{
    m_bPlaying = false;
    m_bStopped = true;
    CloseOutput();
    // The listener may drop this channel.
    m_onSoundComplete.Emit();
}

void SoundChannel::CloseOutput()
{
    m_output.reset();
}

void SoundChannel::StopAllSounds()
{
    const auto channels = Channels();
    for (SoundChannel* channel : channels)
        if (std::find(Channels().begin(), Channels().end(), channel) != Channels().end())
            channel->Stop();
}

int SoundChannel::PlayingCount()
{
    return static_cast<int>(
        std::count_if(Channels().begin(), Channels().end(), [](const SoundChannel* c) { return c->IsPlaying(); }));
}

} // namespace platform
