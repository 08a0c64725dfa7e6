#pragma once
// The record-a-message experience: picking a character and a background, recording a voice message and playing a
// card back. The hub makes one each time the app enters "experience" for such a mood and removes it on leaving;
// every screen and manager of the experience acts through the one constructed last, reached by GetInstance().

#include "core/IExperience.h"

#include <QString>

#include <memory>

class AssetsWrapper;
class AssetEntry;

namespace recordamessage
{

class FSMManager;
class PHPManager;
class UIManager;
class SoundManager;
class MicManager;
class SceneRenderer;

class RecordAMessageMain : public IExperience
{
public:
    using Ptr = std::shared_ptr<RecordAMessageMain>;
    inline static const QString LIKE_FAILED = QStringLiteral("Sorry! Your like could not be saved. Please try again.");
    inline static const QString UNLIKE_FAILED =
        QStringLiteral("Sorry! Your like could not be taken back. Please try again.");

    RecordAMessageMain();
    ~RecordAMessageMain() override;
    static RecordAMessageMain* GetInstance();

    // The contract the hub calls.
    void Init(int moodID, int sessionID) override;
    void OnGameUpdate(int step) override;
    void AppMinimizedHandler() override;
    void AppMaximizedHandler() override;
    void RetryPHPFailedFunction() override;
    void CheckForStateToShiftTo(AssetsWrapper& assets) override;
    void AnAssetHasBeenDownloaded(AssetEntry& asset) override;
    void GivenAssetsDownloaded() override;
    QString GetCurrentState() const override;
    void OnHardwareBackClicked() override;

    // The card id the experience was opened with; -1 for a new card.
    int SSID() const { return m_iSSID; }
    // The asset list of the last finished batch; the scene finds each message's files in it.
    AssetsWrapper* RefAssetsWrapper() const { return m_refAssetsWrapper.get(); }

    // Loading.
    void SwitchToInitialState();
    void OnInitialDataReceived();
    void GetAssetListData();
    void OnRecievedAssetData();

    // Picker and recording.
    void SwitchToCharacterSelectionState();
    void OnCharacterSelectionComplete();
    void OnEditCharacterBG();
    bool IsLastStatePlayBack() const;
    void StartRecording();
    void StopRecording(bool unused);
    void ShowStopButtonNow();
    void RestartRecordingState();
    void PlaybackLastMessage();
    void OnPauseClicked();
    void StopSelfPlayback();
    void SelfPlaybackCompleted();
    void OnSubmitClicked();

    // Playback.
    void SwitchToPlaybackState();
    void ShowPlaybackUI();
    void StopPlayback();
    void GoToNextMessage();
    void GoToPreviousMessage();
    void ReplayPlayback(int index);
    void ShowReplayPlaybackUI();
    void ChangePlaybackUserName(const QString& name, const QString& fbid, int index);
    void DonePlayingCurrentSound();
    void RefreshClickedOnPlayback();
    void OnLikeButtonClicked();
    void OnUnlikeButtonClicked();
    void OnLikingSessionDone();
    void OnUnlikingSessionDone();
    // A like (or, with false, an unlike) that failed or was refused: the user is told and may tap again.
    void OnLikeRequestFailed(bool wasLike);
    void CheckForSessionChanges();

    // The states' actions, run by the experience's state machine.
    void OnInitialStateEnter();
    void OnInitialStateExit();
    void OnCharacterSelectionStateEnter();
    void OnCharacterSelectionStateExit();
    void OnRecordMessageStateEnter();
    void OnRecordMessageStateExit();
    void OnPlaybackStateEnter();
    void OnPlaybackStateExit();
    void OnFinalStateEnter();
    void OnFinalStateExit();

    // Parts, for the screens and for tests.
    FSMManager* Navigation() const { return m_fsmManager.get(); }
    PHPManager* Requests() const { return m_phpManager.get(); }
    UIManager* Screens() const { return m_uiManager.get(); }
    SoundManager* Sounds() const { return m_soundManager.get(); }
    MicManager* Mic() const { return m_micManager.get(); }
    SceneRenderer* Scene() const { return m_sceneRenderer.get(); }
    bool HasPlaybackUIBeenShown() const { return m_bHasPlaybackUIBeenShown; }

protected:
    void OnRemovedFromStage() override;

private:
    void deinit();
    // The header's title in the picker and the recording step: the card's name, or the occasion's for a new card.
    QString CharacterSelectionTitle() const;
    void ShowPicker();

    inline static RecordAMessageMain* s_instance = nullptr;
    int m_iSSID = -1;
    std::unique_ptr<FSMManager> m_fsmManager;
    std::unique_ptr<PHPManager> m_phpManager;
    std::shared_ptr<UIManager> m_uiManager;
    std::shared_ptr<MicManager> m_micManager;
    std::shared_ptr<SceneRenderer> m_sceneRenderer;
    std::unique_ptr<SoundManager> m_soundManager;
    // Held, so that a list the hub replaces meanwhile stays whole for the scene that reads it.
    std::shared_ptr<AssetsWrapper> m_refAssetsWrapper;
    bool m_bHasPlaybackUIBeenShown = false;
    // From the end of Init until the removal from the display, which tears the experience down once.
    bool m_bTeardownArmed = false;
};

} // namespace recordamessage
