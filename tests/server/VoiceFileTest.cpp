// A message is served as the MP3 of exactly the take that was sent: its length, its rate and its loudness.
#include "ServerTest.h"

#include <QTemporaryFile>
#include <cmath>
#include <sndfile.h>
#include <vector>

TEST_F(ServerTest, VoiceIsTheTakeAsMp3)
{
    Register(HOST);
    const qint64 ssid = IdOf(CreateCard(HOST).Json().object(), "ssid");
    const QString url = Details(ssid)
                            .value(QStringLiteral("sessionRecordings"))
                            .toArray()[0]
                            .toObject()
                            .value(QStringLiteral("url"))
                            .toString();
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(m_server.Get(url).m_body);
    file.close();

    SF_INFO info{};
    SNDFILE* sound = sf_open(file.fileName().toLocal8Bit().constData(), SFM_READ, &info);
    ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.samplerate, 22050);
    EXPECT_EQ(info.channels, 1);
    std::vector<float> samples(size_t(info.frames));
    sf_readf_float(sound, samples.data(), info.frames);
    sf_close(sound);
    // The encoder may pad a frame or so at either end.
    constexpr double padding = 0.1;
    EXPECT_NEAR(double(info.frames) / info.samplerate, TAKE_SECONDS, padding);
    double energy = 0;
    for (float sample : samples)
        energy += double(sample) * sample;
    // The take is a sine of amplitude 0.3: read with the wrong byte order it would be noise at full scale.
    const double rms = std::sqrt(energy / double(samples.size()));
    EXPECT_NEAR(rms, 0.3 / std::sqrt(2.0), 0.03);
}
