#pragma once
// The playback controls over the scene: the message's author, Replay, Stop, Previous and Next, the like button
// with its count, Reply, Refresh with its notice of changes, and share.

#include "core/ui/UIBase.h"

namespace recordamessage
{

class PlaybackUI : public UIBase
{
public:
    using Ptr = std::shared_ptr<PlaybackUI>;

    void OnGameUpdate(int step);
    void ShowReplayPlaybackUI();
    void OnSessionLiked();
    void OnSessionUnliked();
    void SetUserName(const QString& name, const QString& fbid, int index);
    void ShowRefreshMessageTF(const QString& text);

protected:
    void Build() override;
    void TearDown() override;
};

} // namespace recordamessage
