#pragma once
// The experience's recorder: it starts and stops takes on the recording extension, plays the last take back to its
// author and turns the extension's reports into changes of the recording screen, through the controller, and into
// error notifications and analytics.

#include "platform/display/DisplayContainer.h"

#include <QBuffer>
#include <QString>

#include <memory>

namespace recordingcontrol
{
class MediaControl;
struct MediaEvent;
} // namespace recordingcontrol

namespace recordamessage
{

class MicManager : public platform::DisplayContainer
{
public:
    using Ptr = std::shared_ptr<MicManager>;

    inline static const QString NO_VOICE_INPUT =
        QStringLiteral("No voice input detected. Record louder OR check if your mic is in use by another app.");
    // A listen that the device cannot play is no failed recording: the take stays.
    inline static const QString TAKE_CANNOT_PLAY = QStringLiteral(
        "Sorry! Your message can't be played on this device, but it is kept. You can still continue or discard it.");
    inline static const QString EXCEPTION_RETRY = QStringLiteral("Oops! Something went wrong. Please retry.");
    inline static const QString EXCEPTION_RECORD_AGAIN =
        QStringLiteral("Oops! Something went wrong. Please record your message again.");
    inline static const QString EXCEPTION_UNKNOWN =
        QStringLiteral("Please report this to the developers using a screenshot. We will pay you with love!");

    // A recorder with its extension, or none and the reason in `error` when the extension cannot be had here.
    static Ptr Create(QString* error = nullptr);
    // Without the extension the recorder is made as one already de-initialised: every call is then harmless, and
    // CreationError() says why.
    MicManager();
    ~MicManager() override;

    const QString& CreationError() const { return m_strCreationError; }

    // The last take, read from its start.
    QBuffer& SoundByteArray();
    void StartRecording_ANE();
    void StopRecording_ANE();
    void PlaybackLastMessage();
    void StopPlayback();
    void DeInitialize();
    void AppMinimizedHandler();
    void AppMaximizedHandler();
    // Ends a running recording and leaves the take of an earlier stop as it was.
    void StopRecordingWithoutFetching();
    bool IsRecording() const { return m_bIsRecording; }
    bool IsSelfPlaybackOn() const { return m_bIsSelfPlaybackOn; }
    // The notice for an "Exception" report of the given level.
    static QString ExceptionText(const QString& level);

private:
    void OnMicInitialized(const recordingcontrol::MediaEvent& event);
    void OnMicNotFound(const recordingcontrol::MediaEvent& event);
    void OnMicMuted(const recordingcontrol::MediaEvent& event);
    void OnException(const recordingcontrol::MediaEvent& event);
    void OnPlaybackComplete(const recordingcontrol::MediaEvent& event);
    void Subscribe();
    void Unsubscribe();

    std::unique_ptr<recordingcontrol::MediaControl> m_mediaControl;
    QBuffer m_baMessageInput;
    bool m_bIsRecording = false;
    bool m_bIsSelfPlaybackOn = false;
    // From a start until its stop: an "Exception" in this time is about the recording, any other about a listen.
    bool m_bRecordingAsked = false;
    QString m_strCreationError;
};

} // namespace recordamessage
