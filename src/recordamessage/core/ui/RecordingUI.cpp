/*
 * Moves a screen through three states, RECORD_START, RECORD_STOP and RECORD_COMPLETE, around a
 * scene seen through an elliptical mask. Build finds the parts, measures and places them, masks
 * the scene, connects the taps and enters the first state; each step uses what the one before it
 * set up. EnterState decides what is shown, while the clock is run separately by the methods that
 * call it. A record tap only asks the controller to start; ShowStopButtonNow is what moves the
 * screen on and starts the count. The take then ends by a stop tap, by the limit in OnGameUpdate,
 * or by a return to the start state.
 */
#include "recordamessage/core/ui/RecordingUI.h"

#include "core/Game.h"
#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/entries/CharBGSelEntry.h"
#include "core/entries/SessionData.h"
#include "core/ui/Layout.h"
#include "core/utilities/Controls.h"
#include "managers/AnalyticsManager.h"
#include "managers/UtilitiesManager.h"
#include "recordamessage/core/RecordAMessageMain.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace recordamessage
{

namespace
{
constexpr double FULL_PERCENT = 100;
// Frame numbers: the first pair belongs to m_recordBtn, the second to m_playbackBtn.
constexpr int LOOK_RECORD = 1;
constexpr int LOOK_STOP = 2;
constexpr int LOOK_PLAY = 1;
constexpr int LOOK_PAUSE = 2;
constexpr int FIRST_PROGRESS_FRAME = 1;
constexpr int LAST_PROGRESS_FRAME = 100;
// Frame 1 of every asset animation is its rest pose; it plays from the frame after.
constexpr int REST_FRAME = 1;
constexpr int FIRST_MOVING_FRAME = 2;
const QString CHARACTER_ANIMATION = QStringLiteral("character");
const QString BACKGROUND_ANIMATION = QStringLiteral("background");

// May be null, so callers test the result and still carry out their own change of state without a
// controller.
RecordAMessageMain* Controller()
{
    return RecordAMessageMain::GetInstance();
}

AnalyticsManager* Analytics()
{
    return AnalyticsManager::GetInstance();
}

// Scales only; position is left to the caller. Scale first, then place, because the placing code
// works from the scaled bounds. Without a UtilitiesManager the node keeps its present scale.
void ScaleToHeight(DisplayObject& node, double fullHeight, double percent)
{
    if (auto* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(node, fullHeight, percent, false);
}

// The selected entry's clip, when the list has one at that place.
MovieClip::Ptr SelectedClip(const CharBGSelEntry::ListPtr& list, int index)
{
    // An index of -1 or one past the end gives null, as does an empty slot in the list; the caller
    // then shows the scene without that clip.
    if (!list || index < 0 || index >= static_cast<int>(list->size()))
        return nullptr;
    const auto& entry = list->at(static_cast<size_t>(index));
    return entry ? entry->AssetMovieClip() : nullptr;
}

void PlayInner(const MovieClip::Ptr& clip, const QString& name)
{
    if (const auto inner = clip ? clip->FindAs<MovieClip>(name) : nullptr)
        inner->GotoAndPlay(FIRST_MOVING_FRAME);
}

void RestInner(const MovieClip::Ptr& clip, const QString& name)
{
    if (const auto inner = clip ? clip->FindAs<MovieClip>(name) : nullptr)
        inner->GotoAndStop(REST_FRAME);
}
} // namespace

void RecordingUI::Build()
{
    m_recordMC = AddClip(QStringLiteral("RecordMC"));
    m_hint = controls::Part(m_recordMC, QStringLiteral("HintMC"));
    const auto gola = controls::Part(m_recordMC, QStringLiteral("CharGolaMC"));
    m_circleWhite = controls::Part(gola, QStringLiteral("CircleWhite"));
    m_editBtn = controls::Part(gola, QStringLiteral("EditBtn"));
    m_charBGHolder = controls::Part(gola, QStringLiteral("CharBGHolder"));
    m_bgHolder = controls::Part(m_charBGHolder, QStringLiteral("BGHolder"));
    m_charHolder = controls::Part(m_charBGHolder, QStringLiteral("CharHolder"));
    m_recordBtn = controls::Part(m_recordMC, QStringLiteral("RecordBtn"));
    m_progressBar = controls::Part(m_recordBtn, QStringLiteral("ProgressBar"));
    m_buttonHolder = controls::Part(m_recordMC, QStringLiteral("ButtonHolder"));
    m_playbackBtn = controls::Part(m_buttonHolder, QStringLiteral("PlaybackBtn"));
    m_discardBtn = controls::Part(m_buttonHolder, QStringLiteral("DiscardBtn"));
    m_saveBtn = controls::Part(m_recordMC, QStringLiteral("SaveBtn"));
    controls::SetText(m_saveBtn, QStringLiteral("SaveTextField"), CONTINUE_TEXT);
    // Later steps use these five without a test, so a missing one ends the build before any mask,
    // listener or state exists. The hint, edit, listen, discard and progress parts are optional
    // and are tested where they are used.
    if (!m_circleWhite || !m_charBGHolder || !m_recordBtn || !m_buttonHolder || !m_saveBtn)
        return;

    // The order matters: Layout measures m_windowCentre and m_windowSize, PutSceneInWindow draws
    // the mask from them, and EnterState animates that mask.
    Layout();
    PutSceneInWindow();
    ListenToControls();
    EnterState(RECORD_START);
}

void RecordingUI::Layout()
{
    const double width = FullWidth();
    const double height = FullHeight();
    const Main* hub = Main::GetInstance();
    const double top = hub ? hub->GetHeaderHeight() : 0;
    const auto below = [height](double percent) { return height * percent / FULL_PERCENT; };
    // The local origin is the middle of the screen's width, just under the header. Hence x = 0
    // below means centred, and y values count from the header's lower edge.
    m_recordMC->SetPosition(width / 2, top);

    if (m_hint)
    {
        ScaleToHeight(*m_hint, height, HINT_HEIGHT_PERCENT);
        const QRectF at = m_hint->BoundsIn(m_recordMC.get());
        layout::PlaceTopLeft(*m_hint, -at.width() / 2, below(HINT_TOP_PERCENT));
    }

    ScaleToHeight(*m_circleWhite, height, CIRCLE_HEIGHT_PERCENT);
    layout::PlaceCentre(*m_circleWhite, 0, below(CIRCLE_CENTRE_PERCENT));
    // Read after the circle is scaled and placed, since the mask and the edit button are both
    // derived from these bounds.
    const QRectF circle = m_circleWhite->BoundsIn(m_circleWhite->Parent());
    m_windowCentre = circle.center();
    m_windowSize = circle.size() * WINDOW_RATIO;

    if (m_editBtn)
    {
        ScaleToHeight(*m_editBtn, height, EDIT_HEIGHT_PERCENT);
        // With a circle 400 wide, the button's centre lies 0.7652 * 200 = 153 units left of the
        // middle, and likewise above it. On a round circle that diagonal is about 1.08 radii, just
        // outside the rim.
        layout::PlaceCentre(*m_editBtn, m_windowCentre.x() - EDIT_OFFSET_RATIO * circle.width() / 2,
                            m_windowCentre.y() - EDIT_OFFSET_RATIO * circle.height() / 2);
    }

    // The scene fills the space between the header and the CONTINUE bar, so that the opened window shows all of it.
    const double barHeight = below(CONTINUE_HEIGHT_PERCENT);
    // The scene is a picture only: neither the holder nor the clips put into it take taps.
    m_charBGHolder->SetMouseEnabled(false);
    m_charBGHolder->SetMouseChildren(false);
    // With a height of 960, a header of 96 and a bar of 76.8, the scene gets (960 - 96 - 76.8) /
    // 960 = 82 percent of the screen height.
    ScaleToHeight(*m_charBGHolder, height, (height - top - barHeight) / height * FULL_PERCENT);
    const QRectF scene = m_charBGHolder->BoundsIn(m_charBGHolder->Parent());
    layout::PlaceTopLeft(*m_charBGHolder, -scene.width() / 2, 0);

    ScaleToHeight(*m_recordBtn, height, RECORD_HEIGHT_PERCENT);
    layout::PlaceCentre(*m_recordBtn, 0, below(RECORD_CENTRE_PERCENT));
    ScaleToHeight(*m_buttonHolder, height, LISTEN_ROW_HEIGHT_PERCENT);
    layout::PlaceCentre(*m_buttonHolder, 0, below(RECORD_CENTRE_PERCENT));

    // The bar is stretched across the screen; its label keeps its proportions.
    if (const auto green = controls::Part(m_saveBtn, QStringLiteral("GreenMC")))
    {
        layout::Stretch(*green, width, barHeight);
        layout::PlaceTopLeft(*green, -width / 2, 0);
        if (const auto label = controls::Part(m_saveBtn, QStringLiteral("SaveTFMC")))
        {
            // The green part may be stretched differently in x and y; the label takes the vertical
            // factor for both, so its letters are not widened.
            label->SetScale(green->ScaleY());
            layout::PlaceCentre(*label, 0, barHeight / 2);
        }
    }
    // The header height is subtracted because the parent already starts below it. With the numbers
    // above, local y is 787.2, which is 883.2 on the screen, and the bar ends exactly at 960.
    m_saveBtn->SetPosition(0, height - top - barHeight);
}

// Shows the session's selected clips and cuts the holder to the window. Without a session the mask
// is still made, because the window tweens need it.
void RecordingUI::PutSceneInWindow()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    const SessionData::Ptr session = store ? store->CurrentSessionData() : nullptr;
    if (session)
    {
        m_background = SelectedClip(session->BackgroundList(), session->BackgroundSelectedID());
        m_character = SelectedClip(session->CharacterList(), session->CharacterSelectedID());
    }
    if (m_background && m_bgHolder)
    {
        // The clip itself is moved into the holder, not a copy, which is why TearDown has to take
        // it out again.
        m_bgHolder->AddChild(m_background);
        m_background->SetPosition(0, 0);
        PlayInner(m_background, BACKGROUND_ANIMATION);
    }
    if (m_character && m_charHolder)
    {
        m_charHolder->AddChild(m_character);
        m_character->SetPosition(0, 0);
        PlayInner(m_character, CHARACTER_ANIMATION);
    }

    m_golaMask = Shape::Create();
    m_golaMask->BeginFill(Qt::black);
    // Drawn around its own origin, so that changing the scale opens the window evenly from its
    // centre; scale 1 is the closed window.
    m_golaMask->DrawEllipse(-m_windowSize.width() / 2, -m_windowSize.height() / 2, m_windowSize.width(),
                            m_windowSize.height());
    m_golaMask->SetPosition(m_windowCentre.x(), m_windowCentre.y());
    // The mask joins the circle's parent because its centre and size were measured in that space.
    m_circleWhite->Parent()->AddChild(m_golaMask);
    m_charBGHolder->SetMask(m_golaMask);
}

void RecordingUI::ListenToControls()
{
    // One button serves both record and stop, so the state at the moment of the tap picks the
    // action. In RECORD_COMPLETE a tap does nothing.
    controls::OnClick(*this, m_recordBtn,
                      [this]
                      {
                          if (m_iState == RECORD_START)
                              OnRecordClicked();
                          else if (m_iState == RECORD_STOP)
                              OnStopClicked();
                      });
    controls::OnClick(*this, m_editBtn, [this] { OnEditClicked(); });
    controls::OnClick(*this, m_playbackBtn, [this] { OnListenClicked(); });
    controls::OnClick(*this, m_discardBtn, [this] { OnDiscardClicked(); });
    controls::OnRelease(*this, m_saveBtn, [this] { OnContinue(); });
}

void RecordingUI::SetActive(const DisplayObject::Ptr& control, bool active)
{
    if (!control)
        return;
    control->SetVisible(active);
    control->SetMouseEnabled(active);
}

// Sets the controls for a state and may be called again for the same one. It neither starts nor
// stops the clock, so callers must do that themselves. An unknown value is stored but changes
// nothing on the screen.
void RecordingUI::EnterState(int state)
{
    m_iState = state;
    switch (state)
    {
    case RECORD_START:
        SetActive(m_recordBtn, true);
        m_recordBtn->GotoAndStop(LOOK_RECORD);
        SetActive(m_editBtn, true);
        CloseWindow();
        FadeCircle(1);
        SetActive(m_buttonHolder, false);
        SetActive(m_saveBtn, false);
        break;
    case RECORD_STOP:
        SetActive(m_recordBtn, true);
        m_recordBtn->GotoAndStop(LOOK_STOP);
        // The window and circle are left as they are, since a take normally follows RECORD_START,
        // which has closed the one and shown the other.
        ShowProgress();
        SetActive(m_editBtn, false);
        SetActive(m_buttonHolder, false);
        SetActive(m_saveBtn, false);
        break;
    case RECORD_COMPLETE:
        SetActive(m_recordBtn, false);
        OpenWindow();
        FadeCircle(0);
        SetActive(m_buttonHolder, true);
        // A finished take is offered at rest, whatever the listen button showed for an earlier
        // one.
        ShowListenLook(false);
        SetActive(m_saveBtn, true);
        break;
    default:
        break;
    }
}

void RecordingUI::CloseWindow()
{
    // The running tween is ended first; otherwise opening and closing would both write the same
    // mask properties.
    Tweens::Instance().Kill(m_windowTween);
    m_windowTween = Tweens::Instance().To(
        m_golaMask, WINDOW_CLOSE_SECONDS,
        {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}, {Prop::X, m_windowCentre.x()}, {Prop::Y, m_windowCentre.y()}},
        Ease::QuadOut);
}

void RecordingUI::OpenWindow()
{
    Tweens::Instance().Kill(m_windowTween);
    // The mask lives in the circle's space, which is the screen's scale: twice the screen, measured there.
    const QTransform toStage = m_golaMask->Parent()->StageTransform();
    // The length of each transformed axis is its scale even when the parent is rotated. The tiny
    // minimum keeps the divisions below from dividing by zero.
    const double stageScaleX = std::max(1e-9, std::hypot(toStage.m11(), toStage.m12()));
    const double stageScaleY = std::max(1e-9, std::hypot(toStage.m21(), toStage.m22()));
    const double openWidth = WINDOW_OPEN_SCREENS * FullWidth() / stageScaleX;
    const double openHeight = WINDOW_OPEN_SCREENS * FullHeight() / stageScaleY;
    // The target is relative to the size the mask was drawn at. For a screen 640 wide, a stage
    // scale of 1 and a window 380 wide, ScaleX goes to 1280 / 380, about 3.37.
    m_windowTween = Tweens::Instance().To(m_golaMask, WINDOW_OPEN_SECONDS,
                                          {{Prop::ScaleX, openWidth / m_windowSize.width()},
                                           {Prop::ScaleY, openHeight / m_windowSize.height()},
                                           {Prop::X, m_windowCentre.x()},
                                           {Prop::Y, m_windowCentre.y()}},
                                          Ease::QuadOut);
}

void RecordingUI::FadeCircle(double to)
{
    Tweens::Instance().Kill(m_circleTween);
    m_circleTween = Tweens::Instance().To(m_circleWhite, CIRCLE_FADE_SECONDS, {{Prop::Alpha, to}}, Ease::QuadOut);
}

void RecordingUI::ShowStopButtonNow()
{
    if (!m_recordBtn)
        return;
    // EnterState draws the progress from the previous count; StartClock then sets the count to
    // zero and draws it again, so the new take begins with an empty bar.
    EnterState(RECORD_STOP);
    StartClock();
}

void RecordingUI::RestartRecordingState()
{
    if (!m_recordBtn)
        return;
    StopClock();
    EnterState(RECORD_START);
}

void RecordingUI::SelfPlaybackCompleted()
{
    ShowListenLook(false);
}

void RecordingUI::StartClock()
{
    // Despite its name this counts up, from 0 towards MAX_RECORDING_TIME.
    m_iTimeRemaining = 0;
    m_bStartTimer = true;
    m_stepHold = Game::HoldSteps();
    ShowProgress();
}

void RecordingUI::StopClock()
{
    // The count is kept, so TimeCounted still tells the length of the last take until the next
    // StartClock.
    m_bStartTimer = false;
    m_stepHold.reset();
}

void RecordingUI::ShowProgress()
{
    if (!m_progressBar)
        return;
    // Halves go up; no progress yet shows the first frame.
    const int percent =
        static_cast<int>(std::floor(static_cast<double>(m_iTimeRemaining) / MAX_RECORDING_TIME * FULL_PERCENT + 0.5));
    // Half of 7000 gives 50; a count of 0 gives 0 and is raised to frame 1; a last step that
    // overshoots to 7100 gives 101 and is held at 100.
    m_progressBar->GotoAndStop(std::clamp(percent, FIRST_PROGRESS_FRAME, LAST_PROGRESS_FRAME));
}

void RecordingUI::OnGameUpdate(int step)
{
    // Steps may arrive while the clock is off; they must not add to a finished take.
    if (!m_bStartTimer)
        return;
    // The limit is tested before the step is added. The step that reaches it only draws the full
    // bar, and the take ends on the following one.
    if (m_iTimeRemaining < MAX_RECORDING_TIME)
    {
        m_iTimeRemaining += step;
        ShowProgress();
        return;
    }
    // The limit ends the take as a stop tap would, but it is not the user's stop and is not logged as one.
    if (auto* controller = Controller())
        controller->StopRecording(false);
    StopClock();
    EnterState(RECORD_COMPLETE);
}

void RecordingUI::AppMinimizedHandler()
{
    // Only a take being counted is dropped. A finished one stays in RECORD_COMPLETE and can still
    // be heard, discarded or handed on.
    if (!m_bStartTimer)
        return;
    StopClock();
    EnterState(RECORD_START);
}

void RecordingUI::AppMaximizedHandler() {}

void RecordingUI::ShowListenLook(bool listening)
{
    m_bListening = listening;
    if (m_playbackBtn)
        m_playbackBtn->GotoAndStop(listening ? LOOK_PAUSE : LOOK_PLAY);
}

// Leaves the state and the clock alone; ShowStopButtonNow changes them later.
void RecordingUI::OnRecordClicked()
{
    // The screen waits in its start state until the recorder says the microphone really records.
    if (auto* analytics = Analytics())
        analytics->OnRecordClicked();
    if (auto* controller = Controller())
        controller->StartRecording();
}

void RecordingUI::OnStopClicked()
{
    if (auto* controller = Controller())
        controller->StopRecording(false);
    StopClock();
    EnterState(RECORD_COMPLETE);
    if (auto* analytics = Analytics())
        analytics->RecordStopClicked();
}

void RecordingUI::OnListenClicked()
{
    if (m_bListening)
    {
        ShowListenLook(false);
        if (auto* controller = Controller())
            controller->OnPauseClicked();
        return;
    }
    // The look changes before playback is requested, so that a SelfPlaybackCompleted arriving
    // during that call has the last word and the button does not stay on pause.
    ShowListenLook(true);
    if (auto* analytics = Analytics())
        analytics->OnSelfPlayBackClicked();
    if (auto* controller = Controller())
        controller->PlaybackLastMessage();
}

void RecordingUI::OnDiscardClicked()
{
    // Listening may still be going on, so it is stopped before the take is given up. The listen
    // button's look is reset when the next take completes.
    if (auto* controller = Controller())
        controller->StopSelfPlayback();
    if (auto* analytics = Analytics())
        analytics->OnDiscardedRecordedMessage();
    EnterState(RECORD_START);
}

// Stops listening before the take is submitted. The state stays RECORD_COMPLETE; what follows is
// up to the controller.
void RecordingUI::OnContinue()
{
    if (auto* controller = Controller())
        controller->StopSelfPlayback();
    if (auto* analytics = Analytics())
        analytics->OnSaveRecordingClicked();
    if (auto* controller = Controller())
        controller->OnSubmitClicked();
}

void RecordingUI::OnEditClicked()
{
    // The pair can be changed only before a take, so a click that arrives in another state is
    // ignored.
    if (m_iState != RECORD_START)
        return;
    if (auto* analytics = Analytics())
        analytics->OnEditCharacterBtnClicked();
    if (auto* controller = Controller())
        controller->OnEditCharacterBG();
}

void RecordingUI::TearDown()
{
    // The card record keeps both clips for the picker: they go back at rest and off this screen.
    RestInner(m_character, CHARACTER_ANIMATION);
    // Both clips are rested and detached before the pointers are dropped, as these are the only
    // handles used here to reach them.
    RestInner(m_background, BACKGROUND_ANIMATION);
    if (m_character)
        m_character->RemoveFromParent();
    if (m_background)
        m_background->RemoveFromParent();
    m_character.reset();
    m_background.reset();
    // Gives back the step hold too, in case the screen closes in the middle of a take.
    StopClock();
    // The tweens are ended before the mask is taken off and released, so none goes on changing a
    // part of a closed screen.
    Tweens::Instance().Kill(m_windowTween);
    Tweens::Instance().Kill(m_circleTween);
    if (m_charBGHolder)
        m_charBGHolder->SetMask(nullptr);
    m_recordMC.reset();
    m_golaMask.reset();
}

} // namespace recordamessage
