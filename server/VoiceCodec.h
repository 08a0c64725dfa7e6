// Turns a take as the app sends it (Base64 of big-endian 32-bit floats, mono, 22,050 Hz) into checked samples and MP3.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

class VoiceCodec
{
public:
    static constexpr int SAMPLE_RATE = 22050;
    static constexpr int BYTES_PER_SAMPLE = 4;
    static constexpr int MAX_SECONDS = 8;
    static constexpr qint64 MAX_TAKE_BYTES = qint64(MAX_SECONDS) * SAMPLE_RATE * BYTES_PER_SAMPLE;

    // The take's samples when the text is standard Base64 of the stated length, of whole floats, 8 s at most.
    static std::optional<QVector<float>> DecodeTake(const QString& base64, const QString& declaredLength);
    // One MP3 file of the samples (mono, 22,050 Hz); nothing when the encoder fails.
    static std::optional<QByteArray> EncodeMp3(const QVector<float>& samples);
    // Any sound at any rate and channel count, for the background loops.
    static std::optional<QByteArray> EncodeMp3(const QVector<float>& interleaved, int sampleRate, int channels);
};
