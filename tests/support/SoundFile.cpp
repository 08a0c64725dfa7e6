/*
 * Writes interleaved float samples to a sound file through libsndfile.
 */
#include "SoundFile.h"

#include <sndfile.h>

#include <cstdio>

namespace testsupport
{
bool WriteSoundFile(const QString& path, int format, int sampleRate, int channels,
                    const std::vector<float>& interleaved)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (!file)
    {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), sf_strerror(nullptr));
        return false;
    }
    // Samples short of a whole frame are left out: five in two channels make two frames.
    const auto frames = static_cast<sf_count_t>(interleaved.size() / static_cast<size_t>(channels));
    const bool written = sf_writef_float(file, interleaved.data(), frames) == frames;
    // The close comes first in the condition, so the file is closed even after a short write.
    return sf_close(file) == 0 && written;
}
} // namespace testsupport
