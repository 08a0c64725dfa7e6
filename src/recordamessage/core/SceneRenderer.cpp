#include "recordamessage/core/SceneRenderer.h"

namespace recordamessage
{

void SceneRenderer::PlayPlayback(int /*index*/)
{
}

void SceneRenderer::CheckForChangingScene()
{
}

void SceneRenderer::GoToNextMessage()
{
}

void SceneRenderer::GoToPreviousPlayback()
{
}

void SceneRenderer::StopPlayback()
{
}

void SceneRenderer::AppMinimizedHandler()
{
}

void SceneRenderer::Build()
{
}

void SceneRenderer::TearDown()
{
}

} // namespace recordamessage
