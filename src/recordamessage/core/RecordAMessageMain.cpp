#include "recordamessage/core/RecordAMessageMain.h"
#include "recordamessage/core/SceneRenderer.h"
#include "recordamessage/managers/FSMManager.h"
#include "recordamessage/managers/MicManager.h"
#include "recordamessage/managers/PHPManager.h"
#include "recordamessage/managers/SoundManager.h"
#include "recordamessage/managers/UIManager.h"

namespace recordamessage
{

RecordAMessageMain::RecordAMessageMain()
{
}

RecordAMessageMain::~RecordAMessageMain() = default;

RecordAMessageMain* RecordAMessageMain::GetInstance()
{
    return s_instance;
}

void RecordAMessageMain::Init(int /*moodID*/, int /*sessionID*/)
{
}

void RecordAMessageMain::OnGameUpdate(int /*step*/)
{
}

void RecordAMessageMain::AppMinimizedHandler()
{
}

void RecordAMessageMain::AppMaximizedHandler()
{
}

void RecordAMessageMain::RetryPHPFailedFunction()
{
}

void RecordAMessageMain::CheckForStateToShiftTo(AssetsWrapper& /*assets*/)
{
}

void RecordAMessageMain::AnAssetHasBeenDownloaded(AssetEntry& /*asset*/)
{
}

void RecordAMessageMain::GivenAssetsDownloaded()
{
}

QString RecordAMessageMain::GetCurrentState() const
{
    return {};
}

void RecordAMessageMain::OnHardwareBackClicked()
{
}

void RecordAMessageMain::SwitchToInitialState()
{
}

void RecordAMessageMain::OnInitialDataReceived()
{
}

void RecordAMessageMain::GetAssetListData()
{
}

void RecordAMessageMain::OnRecievedAssetData()
{
}

void RecordAMessageMain::SwitchToCharacterSelectionState()
{
}

void RecordAMessageMain::OnCharacterSelectionComplete()
{
}

void RecordAMessageMain::OnEditCharacterBG()
{
}

bool RecordAMessageMain::IsLastStatePlayBack() const
{
    return false;
}

void RecordAMessageMain::StartRecording()
{
}

void RecordAMessageMain::StopRecording(bool /*unused*/)
{
}

void RecordAMessageMain::ShowStopButtonNow()
{
}

void RecordAMessageMain::RestartRecordingState()
{
}

void RecordAMessageMain::PlaybackLastMessage()
{
}

void RecordAMessageMain::OnPauseClicked()
{
}

void RecordAMessageMain::StopSelfPlayback()
{
}

void RecordAMessageMain::SelfPlaybackCompleted()
{
}

void RecordAMessageMain::OnSubmitClicked()
{
}

void RecordAMessageMain::SwitchToPlaybackState()
{
}

void RecordAMessageMain::ShowPlaybackUI()
{
}

void RecordAMessageMain::StopPlayback()
{
}

void RecordAMessageMain::GoToNextMessage()
{
}

void RecordAMessageMain::GoToPreviousMessage()
{
}

void RecordAMessageMain::ReplayPlayback(int /*index*/)
{
}

void RecordAMessageMain::ShowReplayPlaybackUI()
{
}

void RecordAMessageMain::ChangePlaybackUserName(const QString& /*name*/, const QString& /*fbid*/, int /*index*/)
{
}

void RecordAMessageMain::DonePlayingCurrentSound()
{
}

void RecordAMessageMain::RefreshClickedOnPlayback()
{
}

void RecordAMessageMain::OnLikeButtonClicked()
{
}

void RecordAMessageMain::OnUnlikeButtonClicked()
{
}

void RecordAMessageMain::OnLikingSessionDone()
{
}

void RecordAMessageMain::OnUnlikingSessionDone()
{
}

void RecordAMessageMain::CheckForSessionChanges()
{
}

void RecordAMessageMain::OnInitialStateEnter()
{
}

void RecordAMessageMain::OnInitialStateExit()
{
}

void RecordAMessageMain::OnCharacterSelectionStateEnter()
{
}

void RecordAMessageMain::OnCharacterSelectionStateExit()
{
}

void RecordAMessageMain::OnRecordMessageStateEnter()
{
}

void RecordAMessageMain::OnRecordMessageStateExit()
{
}

void RecordAMessageMain::OnPlaybackStateEnter()
{
}

void RecordAMessageMain::OnPlaybackStateExit()
{
}

void RecordAMessageMain::OnFinalStateEnter()
{
}

void RecordAMessageMain::OnFinalStateExit()
{
}

void RecordAMessageMain::OnRemovedFromStage()
{
}

void RecordAMessageMain::deinit()
{
}

} // namespace recordamessage
