#pragma once
// A sound file in the take's own form (mono, the recorder's rate, 32-bit floats), for the recorder to take its voice
// from in place of a microphone.

#include "platform/audio/RecordingContext.h"

#include <QString>

#include <sndfile.h>

#include <vector>

inline bool WriteVoiceFile(const QString& path, const std::vector<float>& samples)
{
    SF_INFO info{};
    info.samplerate = platform::RecordingContext::SAMPLE_RATE;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const auto written = sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    return written == static_cast<sf_count_t>(samples.size());
}
