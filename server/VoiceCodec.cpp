/*
 * Checks and decodes received takes, and encodes samples as MP3 in memory. DecodeTake tests the
 * text in stages and returns nothing at the first stage that fails. Encoding ends in the
 * three-argument EncodeMp3, where libsndfile reads, writes and seeks through the callbacks below.
 * Each call passes its own MemoryFile as their user pointer, so calls share no buffer or position.
 */
#include "VoiceCodec.h"

#include <QRegularExpression>
#include <algorithm>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <sndfile.h>

namespace
{
// libsndfile writes into memory through these callbacks.
struct MemoryFile
{
    QByteArray m_bytes;
    sf_count_t m_position = 0;
};

sf_count_t Length(void* user)
{
    return static_cast<MemoryFile*>(user)->m_bytes.size();
}

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = file->m_position;
    else if (whence == SEEK_END)
        base = file->m_bytes.size();
    const sf_count_t target = base + offset;
    // A negative target is refused with the position unchanged. One past the end is allowed: Read
    // then finds nothing there, and Write grows the buffer up to it.
    if (target < 0)
        return -1;
    file->m_position = target;
    return target;
}

sf_count_t Read(void* destination, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    // After a seek past the end the difference is negative; the clamp makes it a read of 0 bytes.
    const sf_count_t available = qMax<sf_count_t>(0, file->m_bytes.size() - file->m_position);
    const sf_count_t taken = qMin(count, available);
    std::memcpy(destination, file->m_bytes.constData() + file->m_position, size_t(taken));
    file->m_position += taken;
    return taken;
}

sf_count_t Write(const void* source, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    // The buffer grows but never shrinks, so going back to rewrite a header keeps what follows.
    // With 100 bytes held, 20 written at position 10 end at 30 and the size stays 100.
    const sf_count_t end = file->m_position + count;
    if (end > file->m_bytes.size())
        file->m_bytes.resize(qsizetype(end));
    std::memcpy(file->m_bytes.data() + file->m_position, source, size_t(count));
    file->m_position = end;
    return count;
}

sf_count_t Tell(void* user)
{
    return static_cast<MemoryFile*>(user)->m_position;
}

bool IsStandardBase64(const QString& text)
{
    constexpr int quantum = 4;
    static const QRegularExpression alphabet(QStringLiteral("^[A-Za-z0-9+/]*={0,2}$"));
    return text.size() % quantum == 0 && alphabet.match(text).hasMatch();
}
} // namespace

std::optional<QVector<float>> VoiceCodec::DecodeTake(const QString& base64, const QString& declaredLength)
{
    bool ok = false;
    const qint64 declared = declaredLength.trimmed().toLongLong(&ok);
    // The stated length counts Base64 characters, not decoded bytes.
    if (!ok || declared != base64.size() || base64.isEmpty() || !IsStandardBase64(base64))
        return std::nullopt;
    const auto result = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& decoded = result.decoded;
    // The limit is 8 * 22050 * 4 = 705,600 bytes.
    if (!result || decoded.isEmpty() || decoded.size() % BYTES_PER_SAMPLE != 0 || decoded.size() > MAX_TAKE_BYTES)
        return std::nullopt;
    QVector<float> samples(decoded.size() / BYTES_PER_SAMPLE);
    const auto* bytes = reinterpret_cast<const uchar*>(decoded.constData());
    for (qsizetype i = 0; i < samples.size(); ++i)
    {
        // The bytes 3F 80 00 00 become the number 0x3F800000, whose bits are the float 1.0.
        // Copying the bits avoids reading an integer through a float pointer.
        const quint32 bits = qFromBigEndian<quint32>(bytes + i * BYTES_PER_SAMPLE);
        float sample = 0;
        std::memcpy(&sample, &bits, sizeof(sample));
        // Clamping would let a NaN through, so values that are not finite become silence first.
        samples[i] = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    }
    return samples;
}

std::optional<QByteArray> VoiceCodec::EncodeMp3(const QVector<float>& samples)
{
    return EncodeMp3(samples, SAMPLE_RATE, 1);
}

std::optional<QByteArray> VoiceCodec::EncodeMp3(const QVector<float>& interleaved, int sampleRate, int channels)
{
    MemoryFile file;
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sound)
        return std::nullopt;
    // A frame is one sample for each channel: 44,100 values in two channels are 22,050 frames.
    const sf_count_t frames = interleaved.size() / channels;
    const bool written = sf_writef_float(sound, interleaved.constData(), frames) == frames;
    // Closing comes first in the test because it flushes the encoder's last data into the buffer
    // and must happen even after a failed write.
    if (sf_close(sound) != 0 || !written || file.m_bytes.isEmpty())
        return std::nullopt;
    return file.m_bytes;
}
