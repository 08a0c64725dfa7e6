#pragma once
// The playback scene: every solo message of the card as its author's background with the chosen character in
// front, loaded from the cached asset files, played message after message while each author's voice plays.

#include "core/ui/UIBase.h"

namespace recordamessage
{

class SceneRenderer : public UIBase
{
public:
    using Ptr = std::shared_ptr<SceneRenderer>;

    void PlayPlayback(int index);
    void CheckForChangingScene();
    void GoToNextMessage();
    void GoToPreviousPlayback();
    void StopPlayback();
    void AppMinimizedHandler();

protected:
    void Build() override;
    void TearDown() override;
};

} // namespace recordamessage
