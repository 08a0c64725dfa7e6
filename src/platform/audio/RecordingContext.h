#pragma once
// The voice recorder that a phone's own recording extension provides: called by name ("init",
// "StartingRecording", "StopRecording", "Getdata", "playback", "stopplayback"), it reports by status codes
// ("Micinitialize", "MicNotFound", "MicMuted", "Exception", "playbackComplete"). A take is mono, 22,050 Hz,
// big-endian 32-bit floats. The voice comes from the default microphone, or from a sound file for a machine
// without one; it is played back on the default speaker.

#include "platform/motion/Owner.h"
#include "platform/motion/Scheduler.h"
#include "platform/motion/Signal.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

namespace platform
{

class RecordingContext : public Owner
{
public:
    static constexpr int SAMPLE_RATE = 22050;
    static constexpr int BYTES_PER_SAMPLE = 4;
    inline static const QString MIC_INITIALIZED = QStringLiteral("Micinitialize");
    inline static const QString MIC_NOTFOUND = QStringLiteral("MicNotFound");
    inline static const QString MIC_MUTED = QStringLiteral("MicMuted");
    inline static const QString GENERIC_EXCEPTION = QStringLiteral("Exception");
    inline static const QString PLAY_BACK_COMPLETE = QStringLiteral("playbackComplete");

    // From now on every context takes its voice from this sound file instead of the microphone (empty: the
    // microphone again). The file is read whole and turned into the take's form.
    static bool UseMicrophoneFile(const QString& path, QString* error = nullptr);

    RecordingContext();
    ~RecordingContext() override;

    // Makes one of the extension's calls; only "Getdata" gives something back (the take, as bytes).
    QVariant Call(const QString& name);
    // A status code and its level.
    Signal<const QString&, const QString&> m_onStatus;

    bool IsRecording() const { return m_bRecording; }
    bool IsPlaying() const;

private:
    struct Input;
    struct Output;
    void StartRecording();
    void StopRecording();
    void StartPlayback();
    void StopPlayback();
    void Report(const QString& code, const QString& level = {});
    void Append(const float* samples, qsizetype count);

    QByteArray m_take;
    QByteArray m_lastTake;
    bool m_bRecording = false;
    bool m_bReportedStart = false;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<Output> m_output;
    Timer m_pending;
};

} // namespace platform
