#include "recordamessage/core/ui/PlaybackUI.h"

namespace recordamessage
{

void PlaybackUI::OnGameUpdate(int /*step*/)
{
}

void PlaybackUI::ShowReplayPlaybackUI()
{
}

void PlaybackUI::OnSessionLiked()
{
}

void PlaybackUI::OnSessionUnliked()
{
}

void PlaybackUI::SetUserName(const QString& /*name*/, const QString& /*fbid*/, int /*index*/)
{
}

void PlaybackUI::ShowRefreshMessageTF(const QString& /*text*/)
{
}

void PlaybackUI::Build()
{
}

void PlaybackUI::TearDown()
{
}

} // namespace recordamessage
