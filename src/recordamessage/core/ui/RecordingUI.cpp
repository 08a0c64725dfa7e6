#include "recordamessage/core/ui/RecordingUI.h"

namespace recordamessage
{

void RecordingUI::ShowStopButtonNow()
{
}

void RecordingUI::RestartRecordingState()
{
}

void RecordingUI::SelfPlaybackCompleted()
{
}

void RecordingUI::OnGameUpdate(int /*step*/)
{
}

void RecordingUI::AppMinimizedHandler()
{
}

void RecordingUI::AppMaximizedHandler()
{
}

void RecordingUI::Build()
{
}

void RecordingUI::TearDown()
{
}

} // namespace recordamessage
