#pragma once
// The experience's recorder: it starts and stops takes on the recording extension, plays the last take back to its
// author and turns the extension's reports into changes of the recording screen, through the controller.

#include "platform/display/DisplayContainer.h"

#include <QBuffer>

#include <memory>

namespace recordingcontrol
{
class MediaControl;
}

namespace recordamessage
{

class MicManager : public platform::DisplayContainer
{
public:
    using Ptr = std::shared_ptr<MicManager>;

    MicManager();
    ~MicManager() override;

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

private:
    std::unique_ptr<recordingcontrol::MediaControl> m_mediaControl;
    QBuffer m_baMessageInput;
    bool m_bIsRecording = false;
    bool m_bIsSelfPlaybackOn = false;
};

} // namespace recordamessage
