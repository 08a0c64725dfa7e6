#pragma once
// The app on its offscreen stage with the recording extension's native side taking its voice from a sound file: a
// ramp whose every sample is different, so that a take can be checked sample by sample. The context that the
// extension makes is kept, so that a test can send a report as the native side would.

#include "ExperienceShellFixture.h"
#include "VoiceFile.h"

#include "platform/audio/RecordingContext.h"
#include "recordingcontrol/MediaControl.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <vector>

class RecorderFixture : public ExperienceShellFixture
{
protected:
    static constexpr int RATE = platform::RecordingContext::SAMPLE_RATE;
    static constexpr int BYTES = platform::RecordingContext::BYTES_PER_SAMPLE;
    static constexpr double VOICE_SECONDS = 3;

    void SetUp() override
    {
        ExperienceShellFixture::SetUp();
        m_voice.resize(static_cast<size_t>(VOICE_SECONDS * RATE));
        for (size_t i = 0; i < m_voice.size(); ++i)
            m_voice[i] = static_cast<float>(i) / static_cast<float>(m_voice.size());
        const QString path = m_dir.filePath("voice.wav");
        ASSERT_TRUE(WriteVoiceFile(path, m_voice));
        ASSERT_TRUE(platform::RecordingContext::UseMicrophoneFile(path));
        recordingcontrol::MediaControl::SetContextFactory(
            [this](const QString& id, const QString& type) -> std::unique_ptr<platform::RecordingContext>
            {
                if (id != recordingcontrol::MediaControl::EXTENSION_ID || !type.isEmpty())
                    return nullptr;
                auto context = std::make_unique<platform::RecordingContext>();
                m_context = context.get();
                return context;
            });
    }
    void TearDown() override
    {
        recordingcontrol::MediaControl::SetContextFactory({});
        platform::RecordingContext::UseMicrophoneFile({});
        ExperienceShellFixture::TearDown();
    }

    // A report of the native side, delivered as it delivers its own.
    void Report(const QString& code, const QString& level = {}) { m_context->m_onStatus.Emit(code, level); }
    static qsizetype BytesOf(qint64 ms) { return ms * RATE / 1000 * BYTES; }
    static float SampleAt(const QByteArray& take, qsizetype index)
    {
        const quint32 bits = qFromBigEndian<quint32>(take.constData() + index * BYTES);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    QTemporaryDir m_dir;
    std::vector<float> m_voice;
    platform::RecordingContext* m_context = nullptr;
};
