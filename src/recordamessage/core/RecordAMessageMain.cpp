#include "recordamessage/core/RecordAMessageMain.h"
#include "recordamessage/core/SceneRenderer.h"
#include "recordamessage/managers/FSMManager.h"
#include "recordamessage/managers/MicManager.h"
#include "recordamessage/managers/PHPManager.h"
#include "recordamessage/managers/SoundManager.h"
#include "recordamessage/managers/UIManager.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/entries/EventEntry.h"
#include "core/ui/header/HeaderUI.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/wrappers/AssetsWrapper.h"

#include <utility>

namespace recordamessage
{

namespace
{
const QString REFRESHING = QStringLiteral("Refreshing your card");
const QString NEW_MESSAGE = QStringLiteral("New Message!");
const QString NEW_LIKES = QStringLiteral("New Likes!");
// The recording screen's start step: nothing recorded, or a start the extension has not confirmed yet.
constexpr int RECORD_START = 0;
constexpr int NO_SELECTION = -1;

VozuRedaruv& Store()
{
    return *VozuRedaruv::GetInstance();
}
} // namespace

RecordAMessageMain::RecordAMessageMain() : m_soundManager(std::make_unique<SoundManager>())
{
    s_instance = this;
}

RecordAMessageMain::~RecordAMessageMain()
{
    if (s_instance == this)
        s_instance = nullptr;
}

RecordAMessageMain* RecordAMessageMain::GetInstance()
{
    return s_instance;
}

void RecordAMessageMain::Init(int /*moodID*/, int sessionID)
{
    // Every request takes its mood from the hub's selected mood, which is this one.
    m_iSSID = sessionID;
    m_uiManager = std::make_shared<UIManager>();
    AddChildAt(m_uiManager, 0);
    m_phpManager = std::make_unique<PHPManager>();
    m_fsmManager = std::make_unique<FSMManager>();
    // Enters "initial" at once, which starts the load.
    m_fsmManager->InitializeFSM();
    m_bTeardownArmed = true;
}

void RecordAMessageMain::OnGameUpdate(int step)
{
    if (m_uiManager)
        m_uiManager->OnGameUpdate(step);
}

void RecordAMessageMain::AppMinimizedHandler()
{
    if (m_micManager)
        m_micManager->AppMinimizedHandler();
    if (m_uiManager)
        m_uiManager->AppMinimizedHandler();
    if (m_sceneRenderer)
    {
        m_sceneRenderer->AppMinimizedHandler();
        if (m_uiManager)
            m_uiManager->ShowReplayPlaybackUI();
    }
}

void RecordAMessageMain::AppMaximizedHandler()
{
    if (m_micManager)
        m_micManager->AppMaximizedHandler();
    if (m_uiManager)
        m_uiManager->AppMaximizedHandler();
    Main* hub = Main::GetInstance();
    if (GetCurrentState() != FSMManager::PLAYBACK_STATE || !m_bHasPlaybackUIBeenShown || !hub ||
        hub->IsSharePanelOpen() || !m_phpManager)
        return;
    m_phpManager->GetCurrentSessionDataForSessionChanges();
}

void RecordAMessageMain::RetryPHPFailedFunction()
{
    if (m_phpManager)
        m_phpManager->RetryPHPFailedFunction();
}

void RecordAMessageMain::CheckForStateToShiftTo(AssetsWrapper& assets)
{
    const Main* hub = Main::GetInstance();
    if (hub && hub->AssetWrapper().get() == &assets)
        m_refAssetsWrapper = hub->AssetWrapper();
    else
        m_refAssetsWrapper = std::shared_ptr<AssetsWrapper>(std::shared_ptr<AssetsWrapper>(), &assets);
    if (m_iSSID == Main::NEW_CARD)
    {
        if (Main* mutableHub = Main::GetInstance())
            mutableHub->RemoveLoadingUI();
        SwitchToCharacterSelectionState();
        return;
    }
    if (GetCurrentState() != FSMManager::PLAYBACK_STATE)
    {
        // The loading overlay stays: the sound player lifts it once every voice is in.
        SwitchToPlaybackState();
        return;
    }
    // A refresh rebuilds playback in place: no state change, so neither analytics nor the previous state move.
    OnPlaybackStateExit();
    OnPlaybackStateEnter();
}

void RecordAMessageMain::AnAssetHasBeenDownloaded(AssetEntry& asset)
{
    if (m_uiManager && GetCurrentState() == FSMManager::CHARACTERSELECTION_STATE)
        m_uiManager->AnAssetHasBeenDownloaded(asset);
}

void RecordAMessageMain::GivenAssetsDownloaded()
{
    if (m_uiManager && GetCurrentState() == FSMManager::CHARACTERSELECTION_STATE)
        m_uiManager->GivenAssetsDownloaded();
}

QString RecordAMessageMain::GetCurrentState() const
{
    return m_fsmManager ? m_fsmManager->CurrentState() : QString();
}

void RecordAMessageMain::OnHardwareBackClicked()
{
    // The hub's switches below remove and drop this experience while it is still answering the key.
    const auto keepAlive = shared_from_this();
    Main* hub = Main::GetInstance();
    if (!hub || !m_fsmManager)
        return;
    if (hub->IsInfoPanelOpen())
        return hub->TweenToExitInfoPanel();
    const QString state = GetCurrentState();
    if (state == FSMManager::PLAYBACK_STATE)
        return hub->ChangeStateToDashboard();
    if (state == FSMManager::CHARACTERSELECTION_STATE)
    {
        if (m_iSSID != Main::NEW_CARD)
            return SwitchToInitialState();
        return hub->ChangeStateToMainMenu();
    }
    if (state == FSMManager::RECORDAMESSAGE_STATE)
    {
        if (!m_uiManager || m_uiManager->GetCurrentRecordingState() == RECORD_START)
            return OnEditCharacterBG();
        if (m_micManager && m_micManager->IsRecording())
            m_micManager->StopRecordingWithoutFetching();
        m_uiManager->RestartRecordingState();
        if (m_micManager)
            m_micManager->StopPlayback();
        return;
    }
    // A card the server refused leaves nothing to show here: the key leads to the card list.
    if (state == FSMManager::INITIAL_STATE && m_phpManager && m_phpManager->WasCardRefused())
        hub->ChangeStateToDashboard();
}

void RecordAMessageMain::SwitchToInitialState()
{
    if (m_fsmManager)
        m_fsmManager->SwitchState(FSMManager::INITIAL_STATE);
}

void RecordAMessageMain::OnInitialDataReceived()
{
    GetAssetListData();
}

void RecordAMessageMain::GetAssetListData()
{
    if (m_phpManager)
        m_phpManager->GetAssetList();
}

void RecordAMessageMain::OnRecievedAssetData()
{
    Main* hub = Main::GetInstance();
    if (!hub)
        return;
    if (m_iSSID == Main::NEW_CARD)
        return CheckForStateToShiftTo(*hub->AssetWrapper());
    // The hub fetches what the card's messages use, then comes back through CheckForStateToShiftTo.
    hub->CheckForAssetsToBeDownloaded(m_iSSID);
}

QString RecordAMessageMain::CharacterSelectionTitle() const
{
    if (m_iSSID != Main::NEW_CARD)
        return Store().CurrentSessionData()->SessionName();
    const Main* hub = Main::GetInstance();
    const auto event = hub ? hub->GetEventByID(Store().SelectedEventID()) : nullptr;
    return event ? event->EventName() : QString();
}

void RecordAMessageMain::ShowPicker()
{
    // Both tabs when a pair was saved earlier in this card record.
    if (m_uiManager)
        m_uiManager->ShowCharacterSelectionUI(Store().CurrentSessionData()->BackgroundSelectedID() != NO_SELECTION);
}

void RecordAMessageMain::SwitchToCharacterSelectionState()
{
    if (Main* hub = Main::GetInstance())
        hub->ShowHeader(HeaderUI::CANCEL_MODE, CharacterSelectionTitle());
    if (!m_fsmManager)
        return;
    // The machine refuses a change to the state it is in: a picker asked for again is made anew here.
    if (GetCurrentState() == FSMManager::CHARACTERSELECTION_STATE)
        return ShowPicker();
    m_fsmManager->SwitchState(FSMManager::CHARACTERSELECTION_STATE);
}

void RecordAMessageMain::OnCharacterSelectionComplete()
{
    if (m_fsmManager)
        m_fsmManager->SwitchState(FSMManager::RECORDAMESSAGE_STATE);
}

void RecordAMessageMain::OnEditCharacterBG()
{
    if (m_fsmManager)
        m_fsmManager->SwitchState(FSMManager::CHARACTERSELECTION_STATE);
}

bool RecordAMessageMain::IsLastStatePlayBack() const
{
    // Playback is entered only from "initial": while the picker is being entered, the state before the one being
    // left is "initial" exactly when the picker comes after playback.
    return m_fsmManager && m_fsmManager->PreviousState() == FSMManager::INITIAL_STATE;
}

void RecordAMessageMain::StartRecording()
{
    if (m_micManager)
        m_micManager->StartRecording_ANE();
}

void RecordAMessageMain::StopRecording(bool /*unused*/)
{
    if (m_micManager)
        m_micManager->StopRecording_ANE();
}

void RecordAMessageMain::ShowStopButtonNow()
{
    if (m_uiManager)
        m_uiManager->ShowStopButtonNow();
}

void RecordAMessageMain::RestartRecordingState()
{
    if (m_uiManager)
        m_uiManager->RestartRecordingState();
}

void RecordAMessageMain::PlaybackLastMessage()
{
    if (m_micManager)
        m_micManager->PlaybackLastMessage();
}

void RecordAMessageMain::OnPauseClicked()
{
    if (m_micManager)
        m_micManager->StopPlayback();
}

void RecordAMessageMain::StopSelfPlayback()
{
    if (m_micManager)
        m_micManager->StopPlayback();
}

void RecordAMessageMain::SelfPlaybackCompleted()
{
    if (m_uiManager)
        m_uiManager->SelfPlaybackCompleted();
}

void RecordAMessageMain::OnSubmitClicked()
{
    // Going to the planning page removes and drops this experience on the way.
    const auto keepAlive = shared_from_this();
    const SessionData::Ptr card = Store().CurrentSessionData();
    QBuffer none;
    card->SetSoundByteArray(m_micManager ? m_micManager->SoundByteArray() : none);
    if (card->SessionID() != Main::NEW_CARD)
    {
        if (m_phpManager)
            m_phpManager->SendVoiceData();
        return;
    }
    // The card record outlives the experience: planning and the card's creation read the take and the pair there.
    if (Main* hub = Main::GetInstance())
        hub->ShowPlanPage();
}

void RecordAMessageMain::SwitchToPlaybackState()
{
    if (m_fsmManager)
        m_fsmManager->SwitchState(FSMManager::PLAYBACK_STATE);
}

void RecordAMessageMain::ShowPlaybackUI()
{
    if (!m_uiManager)
        return;
    // The controls lie above the scene.
    BringToFront(m_uiManager.get());
    m_uiManager->ShowPlaybackUI();
    m_bHasPlaybackUIBeenShown = true;
}

void RecordAMessageMain::StopPlayback()
{
    if (m_sceneRenderer)
        m_sceneRenderer->StopPlayback();
}

void RecordAMessageMain::GoToNextMessage()
{
    if (m_sceneRenderer)
        m_sceneRenderer->GoToNextMessage();
}

void RecordAMessageMain::GoToPreviousMessage()
{
    if (m_sceneRenderer)
        m_sceneRenderer->GoToPreviousPlayback();
}

void RecordAMessageMain::ReplayPlayback(int index)
{
    if (m_sceneRenderer)
        m_sceneRenderer->PlayPlayback(index);
}

void RecordAMessageMain::ShowReplayPlaybackUI()
{
    if (m_uiManager)
        m_uiManager->ShowReplayPlaybackUI();
}

void RecordAMessageMain::ChangePlaybackUserName(const QString& name, const QString& fbid, int index)
{
    if (m_uiManager)
        m_uiManager->ChangePlaybackUserName(name, fbid, index);
}

void RecordAMessageMain::DonePlayingCurrentSound()
{
    if (m_sceneRenderer)
        m_sceneRenderer->CheckForChangingScene();
}

void RecordAMessageMain::RefreshClickedOnPlayback()
{
    if (Main* hub = Main::GetInstance())
        hub->ShowLoadingUI(REFRESHING);
    if (m_phpManager)
        m_phpManager->GetInitialData();
}

void RecordAMessageMain::OnLikeButtonClicked()
{
    if (m_phpManager)
        m_phpManager->OnLikedASession();
}

void RecordAMessageMain::OnUnlikeButtonClicked()
{
    if (m_phpManager)
        m_phpManager->OnUnlikedASession();
}

void RecordAMessageMain::OnLikingSessionDone()
{
    if (m_uiManager)
        m_uiManager->OnSessionLiked();
}

void RecordAMessageMain::OnUnlikingSessionDone()
{
    if (m_uiManager)
        m_uiManager->OnSessionUnliked();
}

void RecordAMessageMain::OnLikeRequestFailed(bool wasLike)
{
    if (m_uiManager)
        m_uiManager->OnLikeRequestFailed();
    if (Main* hub = Main::GetInstance())
        hub->ShowNotificationsUI(NotificationsUI::ERROR_ICON, wasLike ? LIKE_FAILED : UNLIKE_FAILED, true);
}

void RecordAMessageMain::CheckForSessionChanges()
{
    const SessionData& shown = *Store().CurrentSessionData();
    const SessionData& fetched = *Store().CurrentSessionDataToCheckAgainst();
    // The copy is never merged into the card shown: Refresh shows the changes.
    if (shown.RecordingWrapper()->ListOfSoloRecordings()->size() !=
        fetched.RecordingWrapper()->ListOfSoloRecordings()->size())
    {
        if (m_uiManager)
            m_uiManager->ShowRefreshMessage(NEW_MESSAGE);
        return;
    }
    if (shown.SessionLikeData().size() < fetched.SessionLikeData().size() && m_uiManager)
        m_uiManager->ShowRefreshMessage(NEW_LIKES);
}

void RecordAMessageMain::OnInitialStateEnter()
{
    if (Main* hub = Main::GetInstance())
        hub->ShowLoadingUI(PHPManager::LOADING_FUN_STUFF);
    if (m_phpManager)
        m_phpManager->GetInitialData();
}

void RecordAMessageMain::OnInitialStateExit() {}

void RecordAMessageMain::OnCharacterSelectionStateEnter()
{
    ShowPicker();
}

void RecordAMessageMain::OnCharacterSelectionStateExit()
{
    // A page batch that was running no longer blocks the next picker's.
    if (Main* hub = Main::GetInstance())
        hub->ResetDownloadingBoolean();
    if (m_uiManager)
        m_uiManager->RemoveCharacterSelectionUI();
    m_soundManager->StopCurrentBGSound();
}

void RecordAMessageMain::OnRecordMessageStateEnter()
{
    if (Main* hub = Main::GetInstance())
        hub->ShowHeader(HeaderUI::CANCEL_MODE, CharacterSelectionTitle());
    m_micManager = std::make_shared<MicManager>();
    if (m_uiManager)
        m_uiManager->ShowRecordingUI();
}

void RecordAMessageMain::OnRecordMessageStateExit()
{
    if (m_uiManager)
        m_uiManager->RemoveRecordingUI();
    if (m_micManager)
        m_micManager->DeInitialize();
}

void RecordAMessageMain::OnPlaybackStateEnter()
{
    if (m_sceneRenderer)
        RemoveChild(m_sceneRenderer.get());
    m_bHasPlaybackUIBeenShown = false;
    m_sceneRenderer = std::make_shared<SceneRenderer>();
    AddChild(m_sceneRenderer);
    if (Main* hub = Main::GetInstance())
        hub->ShowHeader(HeaderUI::INFO_MODE, Store().CurrentSessionData()->SessionName());
}

void RecordAMessageMain::OnPlaybackStateExit()
{
    if (m_uiManager)
    {
        m_bHasPlaybackUIBeenShown = false;
        m_uiManager->RemovePlaybackUI();
    }
    m_soundManager->StopAllSounds();
    m_soundManager->ResetData();
    if (const auto scene = std::exchange(m_sceneRenderer, nullptr))
        RemoveChild(scene.get());
}

void RecordAMessageMain::OnFinalStateEnter()
{
    m_soundManager->StopAllSounds();
}

void RecordAMessageMain::OnFinalStateExit() {}

void RecordAMessageMain::OnRemovedFromStage()
{
    if (m_bTeardownArmed)
        deinit();
    IExperience::OnRemovedFromStage();
}

void RecordAMessageMain::deinit()
{
    m_bTeardownArmed = false;
    // The current state's exit cleans up the picker, the recording step or playback.
    if (m_fsmManager)
        m_fsmManager->SwitchState(FSMManager::FINAL_STATE);
    // Dropping the request manager silences whatever it still waits for: nothing of this experience is touched
    // by a late answer.
    m_phpManager.reset();
    if (const auto screens = std::exchange(m_uiManager, nullptr))
        RemoveChild(screens.get());
    if (m_micManager)
        m_micManager->DeInitialize();
    Main* hub = Main::GetInstance();
    if (!hub)
        return;
    // Only a card that was loaded: before its details came, the record is the empty one the hub made.
    const SessionData::Ptr card = Store().CurrentSessionData();
    if (m_iSSID != Main::NEW_CARD && card->SessionID() == m_iSSID)
        hub->AddSessionToPrevDBData(*card);
    hub->ResetAllCardCreatingInstructionsUI();
}

} // namespace recordamessage
