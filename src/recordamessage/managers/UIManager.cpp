/*
 * Holds at most one screen of each kind, as a child in the display tree and as a pointer of its
 * own. Each Show method replaces the screen of its kind with a new one, and each Remove method
 * goes through Drop. The forwarding methods do nothing while their screen is absent, so the
 * controller can call them without asking first which screen is up.
 */
#include "recordamessage/managers/UIManager.h"
#include "recordamessage/core/ui/CharacterSelectionUI.h"
#include "recordamessage/core/ui/PlaybackUI.h"
#include "recordamessage/core/ui/RecordingUI.h"

#include <utility>

namespace recordamessage
{

namespace
{
// Removes a held screen, whose own teardown runs on its removal, and forgets it.
template <typename Screen> void Drop(std::shared_ptr<Screen>& screen)
{
    // The member is emptied before the removal, so code that runs during the screen's teardown and
    // asks this manager finds no screen. The local pointer keeps the screen alive until
    // RemoveFromParent has returned.
    if (const auto held = std::exchange(screen, nullptr))
        held->RemoveFromParent();
}
} // namespace

void UIManager::ShowCharacterSelectionUI(bool showBothTabs)
{
    // Without this, a second call would overwrite the pointer while the earlier screen was still a
    // child, out of reach of the Remove method.
    RemoveCharacterSelectionUI();
    m_characterSelectionUI = std::make_shared<CharacterSelectionUI>(showBothTabs);
    AddChild(m_characterSelectionUI);
}

void UIManager::RemoveCharacterSelectionUI()
{
    Drop(m_characterSelectionUI);
}

void UIManager::ShowRecordingUI()
{
    RemoveRecordingUI();
    m_recordUI = std::make_shared<RecordingUI>();
    AddChild(m_recordUI);
}

void UIManager::RemoveRecordingUI()
{
    Drop(m_recordUI);
}

void UIManager::ShowPlaybackUI()
{
    RemovePlaybackUI();
    m_playbackUI = std::make_shared<PlaybackUI>();
    AddChild(m_playbackUI);
}

void UIManager::RemovePlaybackUI()
{
    Drop(m_playbackUI);
}

void UIManager::OnGameUpdate(int step)
{
    // Two separate checks rather than a choice, since nothing here stops the recording and
    // playback screens from being held together; each then gets the step.
    if (m_recordUI)
        m_recordUI->OnGameUpdate(step);
    if (m_playbackUI)
        m_playbackUI->OnGameUpdate(step);
}

void UIManager::AnAssetHasBeenDownloaded(AssetEntry& asset)
{
    if (m_characterSelectionUI)
        m_characterSelectionUI->AnAssetHasBeenDownloaded(asset);
}

void UIManager::GivenAssetsDownloaded()
{
    if (m_characterSelectionUI)
        m_characterSelectionUI->GivenAssetsDownloaded();
}

void UIManager::ShowStopButtonNow()
{
    if (m_recordUI)
        m_recordUI->ShowStopButtonNow();
}

void UIManager::RestartRecordingState()
{
    if (m_recordUI)
        m_recordUI->RestartRecordingState();
}

void UIManager::SelfPlaybackCompleted()
{
    if (m_recordUI)
        m_recordUI->SelfPlaybackCompleted();
}

void UIManager::AppMinimizedHandler()
{
    if (m_recordUI)
        m_recordUI->AppMinimizedHandler();
}

void UIManager::AppMaximizedHandler()
{
    if (m_recordUI)
        m_recordUI->AppMaximizedHandler();
}

int UIManager::GetCurrentRecordingState() const
{
    // With no recording screen the answer is the same as for one that has not begun, so callers
    // need no special value for its absence.
    return m_recordUI ? m_recordUI->GetCurrentRecordingState() : RecordingUI::RECORD_START;
}

void UIManager::ShowReplayPlaybackUI()
{
    if (m_playbackUI)
        m_playbackUI->ShowReplayPlaybackUI();
}

void UIManager::OnSessionLiked()
{
    if (m_playbackUI)
        m_playbackUI->OnSessionLiked();
}

void UIManager::OnLikeRequestFailed()
{
    if (m_playbackUI)
        m_playbackUI->OnLikeRequestFailed();
}

void UIManager::OnSessionUnliked()
{
    if (m_playbackUI)
        m_playbackUI->OnSessionUnliked();
}

void UIManager::ChangePlaybackUserName(const QString& name, const QString& fbid, int index)
{
    if (m_playbackUI)
        m_playbackUI->SetUserName(name, fbid, index);
}

void UIManager::ShowRefreshMessage(const QString& text)
{
    if (m_playbackUI)
        m_playbackUI->ShowRefreshMessageTF(text);
}

void UIManager::TearDown()
{
    // Each removal does nothing for a screen that is not held, so this works with any mix of
    // screens, and afterwards all three pointers are null.
    RemoveCharacterSelectionUI();
    RemoveRecordingUI();
    RemovePlaybackUI();
}

} // namespace recordamessage
