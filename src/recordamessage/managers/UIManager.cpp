#include "recordamessage/managers/UIManager.h"
#include "recordamessage/core/ui/CharacterSelectionUI.h"
#include "recordamessage/core/ui/PlaybackUI.h"
#include "recordamessage/core/ui/RecordingUI.h"

namespace recordamessage
{

void UIManager::ShowCharacterSelectionUI(bool /*showBothTabs*/)
{
}

void UIManager::RemoveCharacterSelectionUI()
{
}

void UIManager::ShowRecordingUI()
{
}

void UIManager::RemoveRecordingUI()
{
}

void UIManager::ShowPlaybackUI()
{
}

void UIManager::RemovePlaybackUI()
{
}

void UIManager::OnGameUpdate(int /*step*/)
{
}

void UIManager::AnAssetHasBeenDownloaded(AssetEntry& /*asset*/)
{
}

void UIManager::GivenAssetsDownloaded()
{
}

void UIManager::ShowStopButtonNow()
{
}

void UIManager::RestartRecordingState()
{
}

void UIManager::SelfPlaybackCompleted()
{
}

void UIManager::AppMinimizedHandler()
{
}

void UIManager::AppMaximizedHandler()
{
}

int UIManager::GetCurrentRecordingState() const
{
    return 0;
}

void UIManager::ShowReplayPlaybackUI()
{
}

void UIManager::OnSessionLiked()
{
}

void UIManager::OnSessionUnliked()
{
}

void UIManager::ChangePlaybackUserName(const QString& /*name*/, const QString& /*fbid*/, int /*index*/)
{
}

void UIManager::ShowRefreshMessage(const QString& /*text*/)
{
}

void UIManager::TearDown()
{
}

} // namespace recordamessage
