#pragma once
// The recording screen: the chosen pair animating in a round window, the record button with its seven-second
// limit, listen and discard for the finished take, CONTINUE to hand it on and the edit button back to the picker.

#include "core/ui/UIBase.h"

namespace recordamessage
{

class RecordingUI : public UIBase
{
public:
    using Ptr = std::shared_ptr<RecordingUI>;

    static constexpr int RECORD_START = 0;
    static constexpr int RECORD_STOP = 1;
    static constexpr int RECORD_COMPLETE = 2;
    static constexpr int MAX_RECORDING_TIME = 7000;

    void ShowStopButtonNow();
    void RestartRecordingState();
    void SelfPlaybackCompleted();
    int GetCurrentRecordingState() const { return m_iState; }
    void OnGameUpdate(int step);
    void AppMinimizedHandler();
    void AppMaximizedHandler();

protected:
    void Build() override;
    void TearDown() override;

private:
    int m_iState = RECORD_START;
};

} // namespace recordamessage
