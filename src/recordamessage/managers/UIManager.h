#pragma once
// The holder of the experience's screens: the picker, the recording screen and the playback controls. It makes
// and removes them when the controller asks and passes the controller's calls on to the screen that is held.

#include "core/ui/UIBase.h"

#include <QString>

#include <memory>

class AssetEntry;

namespace recordamessage
{

class CharacterSelectionUI;
class RecordingUI;
class PlaybackUI;

class UIManager : public UIBase
{
public:
    using Ptr = std::shared_ptr<UIManager>;

    void ShowCharacterSelectionUI(bool showBothTabs);
    void RemoveCharacterSelectionUI();
    void ShowRecordingUI();
    void RemoveRecordingUI();
    void ShowPlaybackUI();
    void RemovePlaybackUI();

    void OnGameUpdate(int step);
    void AnAssetHasBeenDownloaded(AssetEntry& asset);
    void GivenAssetsDownloaded();
    void ShowStopButtonNow();
    void RestartRecordingState();
    void SelfPlaybackCompleted();
    void AppMinimizedHandler();
    void AppMaximizedHandler();
    int GetCurrentRecordingState() const;
    void ShowReplayPlaybackUI();
    void OnSessionLiked();
    void OnLikeRequestFailed();
    void OnSessionUnliked();
    void ChangePlaybackUserName(const QString& name, const QString& fbid, int index);
    void ShowRefreshMessage(const QString& text);

    const std::shared_ptr<CharacterSelectionUI>& CharacterSelection() const { return m_characterSelectionUI; }
    const std::shared_ptr<RecordingUI>& Recording() const { return m_recordUI; }
    const std::shared_ptr<PlaybackUI>& Playback() const { return m_playbackUI; }

protected:
    void Build() override {}
    void TearDown() override;

private:
    std::shared_ptr<CharacterSelectionUI> m_characterSelectionUI;
    std::shared_ptr<RecordingUI> m_recordUI;
    std::shared_ptr<PlaybackUI> m_playbackUI;
};

} // namespace recordamessage
