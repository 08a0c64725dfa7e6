#pragma once
// The recording screen: the chosen pair animating in a round window, the record button with its seven-second
// limit, listen and discard for the finished take, CONTINUE to hand it on and the edit button back to the picker.
// It never drives the recorder itself: every action goes to the controller, and the recorder's reports come back
// through the controller.

#include "core/ui/UIBase.h"
#include "platform/motion/Tweens.h"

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
    inline static const QString CONTINUE_TEXT = QStringLiteral("CONTINUE");

    // Layout, in percent of the full screen height.
    static constexpr double HINT_HEIGHT_PERCENT = 9.37;
    static constexpr double HINT_TOP_PERCENT = 2.11;
    static constexpr double CIRCLE_HEIGHT_PERCENT = 41.55;
    static constexpr double CIRCLE_CENTRE_PERCENT = 34;
    static constexpr double EDIT_HEIGHT_PERCENT = 4.4;
    static constexpr double RECORD_HEIGHT_PERCENT = 20.21;
    static constexpr double RECORD_CENTRE_PERCENT = 67.25;
    static constexpr double LISTEN_ROW_HEIGHT_PERCENT = 14.52;
    static constexpr double CONTINUE_HEIGHT_PERCENT = 8;
    // The edit button sits up and to the left of the circle's centre, by this share of its half sizes.
    static constexpr double EDIT_OFFSET_RATIO = 0.7652;
    // The window is this share of the white circle's size.
    static constexpr double WINDOW_RATIO = 0.95;
    // Opened up, the window is this many screens wide and tall, so that the whole scene shows.
    static constexpr double WINDOW_OPEN_SCREENS = 2;
    static constexpr double WINDOW_CLOSE_SECONDS = 1;
    static constexpr double WINDOW_OPEN_SECONDS = 2;
    static constexpr double CIRCLE_FADE_SECONDS = 1;

    void ShowStopButtonNow();
    void RestartRecordingState();
    void SelfPlaybackCompleted();
    int GetCurrentRecordingState() const { return m_iState; }
    void OnGameUpdate(int step);
    void AppMinimizedHandler();
    void AppMaximizedHandler();

    // For tests and for the holder: the time counted since the recorder started, and whether it counts.
    int TimeCounted() const { return m_iTimeRemaining; }
    bool IsClockRunning() const { return m_bStartTimer; }
    const platform::MovieClip::Ptr& Art() const { return m_recordMC; }
    const platform::Shape::Ptr& Window() const { return m_golaMask; }

protected:
    void Build() override;
    void TearDown() override;

private:
    void Layout();
    void PutSceneInWindow();
    void ListenToControls();
    void EnterState(int state);
    void StartClock();
    void StopClock();
    void ShowProgress();
    void ShowListenLook(bool listening);
    void OnRecordClicked();
    void OnStopClicked();
    void OnListenClicked();
    void OnDiscardClicked();
    void OnContinue();
    void OnEditClicked();
    void CloseWindow();
    void OpenWindow();
    void FadeCircle(double to);
    // Shown and taking taps, or neither.
    static void SetActive(const platform::DisplayObject::Ptr& control, bool active);

    int m_iState = RECORD_START;
    int m_iTimeRemaining = 0;
    bool m_bStartTimer = false;
    // The take is counted in fixed steps, which run only while somebody holds them.
    std::shared_ptr<const void> m_stepHold;
    bool m_bListening = false;

    platform::MovieClip::Ptr m_recordMC;
    platform::MovieClip::Ptr m_hint;
    platform::MovieClip::Ptr m_circleWhite;
    platform::MovieClip::Ptr m_editBtn;
    platform::MovieClip::Ptr m_charBGHolder;
    platform::MovieClip::Ptr m_bgHolder;
    platform::MovieClip::Ptr m_charHolder;
    platform::MovieClip::Ptr m_recordBtn;
    platform::MovieClip::Ptr m_progressBar;
    platform::MovieClip::Ptr m_buttonHolder;
    platform::MovieClip::Ptr m_playbackBtn;
    platform::MovieClip::Ptr m_discardBtn;
    platform::MovieClip::Ptr m_saveBtn;
    platform::Shape::Ptr m_golaMask;
    // The window's resting place and size, in the circle's space.
    QPointF m_windowCentre;
    QSizeF m_windowSize;

    // Borrowed from the card record: shown here while the screen lives, handed back at rest.
    platform::MovieClip::Ptr m_character;
    platform::MovieClip::Ptr m_background;

    platform::Tweens::Id m_windowTween = 0;
    platform::Tweens::Id m_circleTween = 0;
};

} // namespace recordamessage
