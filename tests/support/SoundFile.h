#pragma once
// Writes sound files for the tests that hand the app a voice: a format of libsndfile's, a rate, and interleaved
// samples.

#include <QString>

#include <vector>

namespace testsupport
{
// False, with the reason on the test's output, when the file cannot be written.
bool WriteSoundFile(const QString& path, int format, int sampleRate, int channels,
                    const std::vector<float>& interleaved);
} // namespace testsupport
