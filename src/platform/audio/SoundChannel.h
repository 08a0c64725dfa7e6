#pragma once
// One playing of a decoded sound: it goes to the default speaker when there is one, and its end is told by the
// app's clock after the sound's length, with or without a speaker, so a test hears nothing and waits for nothing.
// A stopped channel reports no end. StopAllSounds stops every channel of the app at once.

#include "platform/motion/Owner.h"
#include "platform/motion/Scheduler.h"
#include "platform/motion/Signal.h"

#include <memory>
#include <vector>

namespace platform
{

class SoundChannel : public Owner
{
public:
    using Ptr = std::shared_ptr<SoundChannel>;

    // Decoded samples, interleaved floats.
    struct Pcm
    {
        std::vector<float> samples;
        int channels = 1;
        int sampleRate = 0;
        qint64 LengthMs() const;
    };

    SoundChannel();
    ~SoundChannel() override;
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Plays from the start; a channel plays once.
    void Start(std::shared_ptr<const Pcm> pcm);
    void Stop();
    bool IsPlaying() const { return m_bPlaying; }
    bool IsStopped() const { return m_bStopped; }

    // The sound played to its end.
    Signal<> m_onSoundComplete;

    // Every channel that plays or waits to play stops, without an end report.
    static void StopAllSounds();
    static int PlayingCount();

private:
    struct Output;
    void End();
    void CloseOutput();

    bool m_bPlaying = false;
    bool m_bStopped = false;
    Timer m_end;
    std::unique_ptr<Output> m_output;
};

} // namespace platform
