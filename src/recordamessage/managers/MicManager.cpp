/*
 * Puts the recording extension to work for the experience: commands go out through MediaControl,
 * and its status reports come back as signals handled here. A start counts as recording only once
 * MIC_INITIALIZED arrives; a stop then copies the recorded bytes into m_baMessageInput, where they
 * stay readable until the next fetch. Flags for a recording asked for and for a playback under way
 * decide what an exception or a minimised app leads to. Without the extension, or after
 * DeInitialize, m_mediaControl is null and the commands return early.
 */
#include "recordamessage/managers/MicManager.h"

#include "core/Main.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "managers/AnalyticsManager.h"
#include "recordamessage/core/RecordAMessageMain.h"
#include "recordingcontrol/MediaControl.h"

#include <cmath>

using recordingcontrol::MediaControl;
using recordingcontrol::MediaEvent;

namespace recordamessage
{

namespace
{
// The levels of an "Exception" report, by what the user can do about it.
constexpr int RETRY_LEVEL_FIRST = 1;
constexpr int RETRY_LEVEL_LAST = 7;
constexpr int RECORD_AGAIN_LEVEL_FIRST = 8;
constexpr int RECORD_AGAIN_LEVEL_LAST = 9;

void ShowError(const QString& text)
{
    if (Main* hub = Main::GetInstance())
        hub->ShowNotificationsUI(NotificationsUI::ERROR_ICON, text, true);
}

// The codes that Unsubscribe walks through. A report newly connected in Subscribe has to be listed
// here too, or its handler stays connected when the others are detached.
const std::vector<QString>& HandledCodes()
{
    static const std::vector<QString> s_codes = {MediaEvent::MIC_INITIALIZED, MediaEvent::MIC_NOTFOUND,
                                                 MediaEvent::MIC_MUTED, MediaEvent::GENRIC_EXCEPTION,
                                                 MediaEvent::PLAY_BACK_COMPLETE};
    return s_codes;
}
} // namespace

MicManager::Ptr MicManager::Create(QString* error)
{
    auto recorder = std::make_shared<MicManager>();
    if (recorder->CreationError().isEmpty())
        return recorder;
    if (error)
        *error = recorder->CreationError();
    return nullptr;
}

MicManager::MicManager()
{
    // Opened before the extension is tried, so that SoundByteArray can seek and give an empty take
    // even when creation fails.
    m_baMessageInput.open(QIODevice::ReadWrite);
    m_mediaControl = MediaControl::Create(&m_strCreationError);
    if (!m_mediaControl)
        return;
    m_mediaControl->init();
    Subscribe();
    m_bIsRecording = false;
    m_bIsSelfPlaybackOn = false;
}

MicManager::~MicManager() = default;

void MicManager::Subscribe()
{
    m_mediaControl->OnStatus(MediaEvent::MIC_INITIALIZED)
        .Connect(*this, [this](const MediaEvent& e) { OnMicInitialized(e); });
    m_mediaControl->OnStatus(MediaEvent::MIC_NOTFOUND)
        .Connect(*this, [this](const MediaEvent& e) { OnMicNotFound(e); });
    m_mediaControl->OnStatus(MediaEvent::MIC_MUTED).Connect(*this, [this](const MediaEvent& e) { OnMicMuted(e); });
    m_mediaControl->OnStatus(MediaEvent::GENRIC_EXCEPTION)
        .Connect(*this, [this](const MediaEvent& e) { OnException(e); });
    m_mediaControl->OnStatus(MediaEvent::PLAY_BACK_COMPLETE)
        .Connect(*this, [this](const MediaEvent& e) { OnPlaybackComplete(e); });
}

void MicManager::Unsubscribe()
{
    for (const QString& code : HandledCodes())
        m_mediaControl->OnStatus(code).DisconnectOwner(*this);
}

QBuffer& MicManager::SoundByteArray()
{
    m_baMessageInput.seek(0);
    return m_baMessageInput;
}

void MicManager::StartRecording_ANE()
{
    if (!m_mediaControl)
        return;
    // Set before the call, so that an exception reported while the start is still under way is put
    // down to the recording and not to a listen. m_bIsRecording waits for OnMicInitialized.
    m_bRecordingAsked = true;
    m_mediaControl->StartRecordingAndroid();
}

// Fetches even when nothing is recording, unlike StopRecordingWithoutFetching, and so replaces the
// held take with whatever the extension gives.
void MicManager::StopRecording_ANE()
{
    if (!m_mediaControl)
        return;
    m_mediaControl->StopRecordingAndroid();
    m_bIsRecording = false;
    m_bRecordingAsked = false;
    // No byte of an earlier take may survive into this one, whatever the fetch gives.
    m_baMessageInput.close();
    // QBuffer ignores setData while it is open, hence the close before this and the reopening
    // after the second setData.
    m_baMessageInput.setData(QByteArray());
    const QBuffer& fetched = m_mediaControl->getDataAndroid();
    m_baMessageInput.setData(fetched.data());
    m_baMessageInput.open(QIODevice::ReadWrite);
    m_baMessageInput.seek(0);
}

void MicManager::PlaybackLastMessage()
{
    if (!m_mediaControl)
        return;
    m_mediaControl->playBackAndroid();
    m_bIsSelfPlaybackOn = true;
}

void MicManager::StopPlayback()
{
    if (!m_mediaControl)
        return;
    m_mediaControl->AndroidStopPlayBack();
    m_bIsSelfPlaybackOn = false;
}

// The stop goes through StopRecording_ANE and so fetches as well; SoundByteArray can still be read
// afterwards. A second call finds no wrapper and only clears the flag.
void MicManager::DeInitialize()
{
    if (m_mediaControl)
    {
        StopRecording_ANE();
        StopPlayback();
        // Unsubscribed before the wrapper goes, so that a report still on its way reaches nobody.
        Unsubscribe();
        m_mediaControl.reset();
    }
    m_bIsRecording = false;
}

void MicManager::StopRecordingWithoutFetching()
{
    if (!m_mediaControl || !m_bIsRecording)
        return;
    m_mediaControl->StopRecordingAndroid();
    m_bIsRecording = false;
    m_bRecordingAsked = false;
}

// A running recording is ended without a fetch, so an earlier take survives the interruption.
void MicManager::AppMinimizedHandler()
{
    StopRecordingWithoutFetching();
    if (!m_mediaControl || !m_bIsSelfPlaybackOn)
        return;
    m_mediaControl->AndroidStopPlayBack();
    m_bIsSelfPlaybackOn = false;
    // The listen button must not wait for a completion that a stopped playback never sends.
    if (auto* experience = RecordAMessageMain::GetInstance())
        experience->SelfPlaybackCompleted();
}

void MicManager::AppMaximizedHandler() {}

QString MicManager::ExceptionText(const QString& level)
{
    // A fraction is cut off; a level that is no number counts as 0.
    bool isNumber = false;
    const double value = level.trimmed().toDouble(&isNumber);
    const double whole = isNumber && std::isfinite(value) ? std::trunc(value) : 0;
    if (whole >= RETRY_LEVEL_FIRST && whole <= RETRY_LEVEL_LAST)
        return EXCEPTION_RETRY;
    if (whole >= RECORD_AGAIN_LEVEL_FIRST && whole <= RECORD_AGAIN_LEVEL_LAST)
        return EXCEPTION_RECORD_AGAIN;
    return EXCEPTION_UNKNOWN;
}

// The microphone is now known to run, so the flag that StopRecordingWithoutFetching depends on is
// set here and not when the start is asked for.
void MicManager::OnMicInitialized(const MediaEvent& /*event*/)
{
    m_bIsRecording = true;
    if (auto* experience = RecordAMessageMain::GetInstance())
        experience->ShowStopButtonNow();
}

void MicManager::OnMicNotFound(const MediaEvent& /*event*/)
{
    m_bIsRecording = false;
    m_bRecordingAsked = false;
    ShowError(NO_VOICE_INPUT);
}

void MicManager::OnMicMuted(const MediaEvent& /*event*/) {}

// One report serves two situations, told apart by m_bRecordingAsked. When it is set, the recording
// is stopped, its screen restarted and the text chosen by level; when it is clear, only the listen
// ends and the level is not looked at.
void MicManager::OnException(const MediaEvent& event)
{
    if (!m_bRecordingAsked)
    {
        // Nothing was recording, so the take could not be played: the listen ends and the take stays.
        m_bIsSelfPlaybackOn = false;
        if (auto* experience = RecordAMessageMain::GetInstance())
            experience->SelfPlaybackCompleted();
        // Any exception of the extension is logged with the notice that the user is shown for it.
        if (auto* analytics = AnalyticsManager::GetInstance())
            analytics->MicError(TAKE_CANNOT_PLAY);
        if (Main* hub = Main::GetInstance())
            hub->ShowNotificationsUI(NotificationsUI::WARNING_ICON, TAKE_CANNOT_PLAY, true);
        return;
    }
    // Cleared before the controller is called, so that a start made from within
    // RestartRecordingState would keep the flag it sets.
    m_bRecordingAsked = false;
    const QString text = ExceptionText(event.data);
    if (m_mediaControl)
        m_mediaControl->StopRecordingAndroid();
    if (auto* experience = RecordAMessageMain::GetInstance())
        experience->RestartRecordingState();
    if (auto* analytics = AnalyticsManager::GetInstance())
        analytics->MicError(text);
    ShowError(text);
}

void MicManager::OnPlaybackComplete(const MediaEvent& /*event*/)
{
    if (auto* experience = RecordAMessageMain::GetInstance())
        experience->SelfPlaybackCompleted();
    m_bIsSelfPlaybackOn = false;
}

} // namespace recordamessage
