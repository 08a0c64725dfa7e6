#pragma once
// The speaker, the microphone and the sound decoder, as the app uses them. They live in a module of their own,
// loaded when a sound is first decoded, played or recorded: the libraries behind them take a few milliseconds and
// more than a megabyte to load, and a start that shows no sound needs none of them.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform
{

class AudioDevices
{
public:
    // Interleaved floats, or the reason there are none.
    struct Decoded
    {
        std::vector<float> samples;
        int channels = 0;
        int sampleRate = 0;
        QString error;
    };

    // A sound going to the speaker; it stops when this goes.
    class Playing
    {
    public:
        virtual ~Playing() = default;
        virtual bool IsActive() const = 0;
    };

    // The microphone, heard while this lives.
    class Listening
    {
    public:
        virtual ~Listening() = default;
    };

    enum class Heard
    {
        Listening,
        NoDevice,
        Failed,
    };
    using HeardFn = std::function<void(const std::vector<float>& interleaved, int channels, int sampleRate)>;

    // The module's devices, loaded on the first call; devices that fail every call when the module cannot load.
    static AudioDevices& Get();
    // Whether the module has been loaded in this run.
    static bool IsLoaded();

    virtual ~AudioDevices() = default;

    // A sound file's bytes as they arrived, up to the given length.
    virtual Decoded DecodeBytes(const QByteArray& bytes, qint64 maxSeconds) = 0;
    virtual Decoded DecodeFile(const QString& path) = 0;
    // Plays native floats on the default speaker; none when there is no speaker or it cannot take them. `idle`, when
    // given, is called once everything has been played.
    virtual std::unique_ptr<Playing> Play(const QByteArray& floats, int sampleRate, int channels,
                                          std::function<void()> idle) = 0;
    // Listens to the default microphone, mono floats at this rate where it can, else in its own form.
    virtual std::unique_ptr<Listening> Listen(int sampleRate, HeardFn heard, Heard& outcome) = 0;
};

} // namespace platform
