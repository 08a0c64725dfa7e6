// The whole experience as a user goes through it, by taps on the offscreen stage against the real server: a
// friend's card reached by its code, played message after message and answered with a message of one's own, and a
// new card made for an occasion up to its planning. The voice comes from a sound file, on the test clock.

#include "ExperienceFixture.h"
#include "VoiceFile.h"

#include "core/ui/overlays/EnterCodeUI.h"
#include "core/ui/screens/DashboardUI.h"
#include "core/ui/screens/MainMenuUI.h"
#include "core/utilities/Controls.h"
#include "core/utilities/VerticalScrollerWithDefaultThrowProps.h"
#include "managers/AnalyticsManager.h"
#include "platform/audio/RecordingContext.h"
#include "recordamessage/core/ui/CharacterSelectionUI.h"
#include "recordamessage/core/ui/PlaybackUI.h"
#include "recordamessage/core/ui/RecordingUI.h"
#include "recordingcontrol/MediaControl.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using platform::MovieClip;
using recordamessage::RecordingUI;

const QString SECOND_FRIEND = QStringLiteral("1004");
constexpr qint64 MENU_SLIDE_MS = 400;
constexpr qint64 STRIP_SLIDE_MS = 700;
constexpr qint64 WINDOW_TWEEN_MS = 2000;
// The second friend's take; the first friend's is a second long.
constexpr double SECOND_TAKE_SECONDS = 0.6;
// How long the user speaks, and the voice in the sound file.
constexpr qint64 SPEAKING_MS = 2000;
constexpr double VOICE_SECONDS = 3;
constexpr double VOICE_LOUDNESS = 0.4;
constexpr double VOICE_PITCH_HZ = 180;
constexpr double SYLLABLES_PER_SECOND = 3;
// A take runs from the recorder's start report to the stop, give or take a slice of the file's delivery.
constexpr double TAKE_TOLERANCE_SECONDS = 0.1;

class CardJourney : public ExperienceFixture
{
protected:
    void SetUp() override
    {
        ExperienceFixture::SetUp();
        // A voice-like sound: a tone that rises and falls in loudness, three syllables a second.
        const int rate = platform::RecordingContext::SAMPLE_RATE;
        std::vector<float> voice(static_cast<size_t>(VOICE_SECONDS * rate));
        for (size_t i = 0; i < voice.size(); ++i)
        {
            const double t = static_cast<double>(i) / rate;
            voice[i] = static_cast<float>(VOICE_LOUDNESS * std::abs(std::sin(M_PI * SYLLABLES_PER_SECOND * t)) *
                                          std::sin(2 * M_PI * VOICE_PITCH_HZ * t));
        }
        const QString path = m_dir.filePath("voice.wav");
        ASSERT_TRUE(WriteVoiceFile(path, voice));
        ASSERT_TRUE(platform::RecordingContext::UseMicrophoneFile(path));
    }
    void TearDown() override
    {
        recordingcontrol::MediaControl::SetContextFactory({});
        platform::RecordingContext::UseMicrophoneFile({});
        ExperienceFixture::TearDown();
    }

    // The second friend joins the server, is invited to the card and adds a message to it, with the other pair.
    void SecondFriendAddsAMessage(int ssid)
    {
        const QString muid = m_server
                                 .Action("register", {{"fbuid", SECOND_FRIEND},
                                                      {"gender", "undefined"},
                                                      {"birthday", "01/01/1901"},
                                                      {"loggedinfrom", "app"}})
                                 .Json()
                                 .object()
                                 .value("muid")
                                 .toVariant()
                                 .toString();
        m_server.Action("addtoinviteelist", {{"ssid", QString::number(ssid)}, {"muid", muid}});
        const QString take = MakeTake(SECOND_TAKE_SECONDS);
        ASSERT_EQ(m_server
                      .Action("handlevoicedata", {{"ssid", QString::number(ssid)},
                                                  {"muid", muid},
                                                  {"char", QString::number(testassets::CHARACTER_STICK)},
                                                  {"bg", QString::number(testassets::BACKGROUND_ROOM)},
                                                  {"moodid", QString::number(testassets::MOOD_BIRTHDAY)},
                                                  {"wavbytearray", take},
                                                  {"recbytearraylength", QString::number(take.size())},
                                                  {"recordingtype", "solo"}})
                      .m_body,
                  "1");
    }

    // The side menu's code item, the code typed and sent.
    void EnterCode(const QString& code)
    {
        TapNode(Overlays().Header()->FindByName("MenuBtn"));
        Advance(MENU_SLIDE_MS);
        TapNode(m_document->MaaPanel()->Row("MenuCodeItem"));
        Advance(MENU_SLIDE_MS);
        ASSERT_TRUE(Overlays().IsEnterCodeUIOpen());
        const auto dialog = Overlays().FindAs<MovieClip>("EnterCodeMC");
        TapNode(controls::Text(dialog, "EnterCode"));
        m_stage->CommitText(code);
        TapNode(controls::Part(dialog, "EnterCodeBtn"));
    }

    QString AuthorShown() const { return controls::Text(Control("TFMC"), "Name")->Text(); }

    MovieClip::Ptr PickerPart(const QString& name) const
    {
        return Experience()->Screens()->CharacterSelection()->FindAs<MovieClip>(name);
    }
    // Page downloads and loads run until the picker's page in view of the strip has its clip.
    bool PageInViewLoaded(bool isCharacter)
    {
        return WaitFor(
            [&]
            {
                const auto& picker = *Experience()->Screens()->CharacterSelection();
                const auto& strip = isCharacter ? picker.CharactersScroller() : picker.BackgroundScroller();
                const auto& list = isCharacter ? Store().CurrentSessionData()->CharacterList()
                                               : Store().CurrentSessionData()->BackgroundList();
                return list && static_cast<int>(list->size()) > strip->GetCurrentIndex() && Hub().IsDownloadCompleted();
            });
    }
    // A quick swipe of the strip in use towards its next page, and the slide.
    void SwipeToNext()
    {
        const QPointF from(480, 600);
        const QPointF to = from - QPointF(200, 0);
        m_stage->PointerPress(from);
        Advance(FRAME_MS);
        m_stage->PointerMove(to);
        Advance(FRAME_MS);
        m_stage->PointerRelease(to);
        Advance(STRIP_SLIDE_MS);
    }
    // The confirm bar, pressed and released on it.
    void Confirm() { TapNode(PickerPart("CharSel_Save")); }
    // A new card for the birthday, from its row on the home screen through the picker's first pair to the recording
    // screen.
    void OpenTheRecordingScreenOfANewCard()
    {
        TapNode(Hub().Screens()->MainMenu()->EventScroller()->FindByName(QString::number(BIRTHDAY_EVENT)));
        ASSERT_TRUE(WaitForExperienceState(ExperienceStates::CHARACTERSELECTION_STATE));
        ASSERT_TRUE(PageInViewLoaded(true));
        Confirm();
        ASSERT_TRUE(PageInViewLoaded(false));
        Confirm();
        ASSERT_EQ(ExperienceState(), ExperienceStates::RECORDAMESSAGE_STATE);
    }

    RecordingUI& RecordingScreen() const { return *Experience()->Screens()->Recording(); }
    MovieClip::Ptr RecordingPart(const QString& name) const { return RecordingScreen().Art()->FindAs<MovieClip>(name); }
    // Record, speak, stop: the take as the file gave it.
    void RecordATake()
    {
        TapNode(RecordingPart("RecordBtn"));
        ASSERT_TRUE(
            WaitWithFrames([&] { return RecordingScreen().GetCurrentRecordingState() == RecordingUI::RECORD_STOP; }));
        Advance(SPEAKING_MS);
        EXPECT_EQ(RecordingScreen().GetCurrentRecordingState(), RecordingUI::RECORD_STOP);
        TapNode(RecordingPart("RecordBtn"));
        ASSERT_EQ(RecordingScreen().GetCurrentRecordingState(), RecordingUI::RECORD_COMPLETE);
        // The window opens on the whole scene before the user goes on.
        Advance(WINDOW_TWEEN_MS);
        ASSERT_TRUE(Showing(RecordingPart("SaveBtn")));
    }

    QTemporaryDir m_dir;
};
} // namespace

TEST_F(CardJourney, AFriendsCardPlaysMessageAfterMessageAndTakesAReply)
{
    const int ssid = MakeCardForPerson();
    SecondFriendAddsAMessage(ssid);
    const QString code = m_server.Action("getsessiondetails", {{"sessionid", QString::number(ssid)}})
                             .Json()
                             .object()
                             .value("sessionCode")
                             .toString();
    ASSERT_FALSE(code.isEmpty());

    EnterCode(code);
    ASSERT_TRUE(WaitForControls());
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    EXPECT_EQ(HeaderMode(), HeaderUI::INFO_MODE);
    // At rest on the first message, its author shown.
    EXPECT_TRUE(AtRest());
    EXPECT_EQ(AuthorShown(), QStringLiteral("BEN OKAFOR"));

    TapNode(Control("ReplayBtn"));
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(Sounds().IsVoicePlaying());
    EXPECT_EQ(AuthorShown(), QStringLiteral("BEN OKAFOR"));
    ASSERT_TRUE(PlaysUntil(2));
    EXPECT_TRUE(Playing());
    EXPECT_EQ(AuthorShown(), QStringLiteral("DEV PATEL"));
    // The end: the "End" look again, with the first author, and silence.
    ASSERT_TRUE(PlaysUntil(0));
    EXPECT_EQ(AuthorShown(), QStringLiteral("BEN OKAFOR"));
    EXPECT_FALSE(Sounds().IsVoicePlaying());

    // Reply: the picker with its instructions, one tab.
    TapNode(Control("ReplyBtn"));
    ASSERT_EQ(ExperienceState(), ExperienceStates::CHARACTERSELECTION_STATE);
    ASSERT_TRUE(Overlays().IsCharSelInstOverlayUIOpen());
    TapNode(Overlays().FindByName("ClosePopupBtn"));
    ASSERT_FALSE(Overlays().IsCharSelInstOverlayUIOpen());
    ASSERT_TRUE(PageInViewLoaded(true));
    EXPECT_EQ(controls::Text(PickerPart("CharSel_Save"), "SaveTextField")->Text(),
              recordamessage::CharacterSelectionUI::NEXT_LABEL);

    SwipeToNext();
    const auto& picker = *Experience()->Screens()->CharacterSelection();
    ASSERT_EQ(picker.CharactersScroller()->GetCurrentIndex(), 1);
    ASSERT_TRUE(PageInViewLoaded(true));
    Confirm();
    EXPECT_EQ(controls::Text(PickerPart("CharSel_Save"), "SaveTextField")->Text(),
              recordamessage::CharacterSelectionUI::SAVE_LABEL);
    ASSERT_TRUE(PageInViewLoaded(false));
    Confirm();
    ASSERT_EQ(ExperienceState(), ExperienceStates::RECORDAMESSAGE_STATE);
    EXPECT_EQ(Store().CurrentSessionData()->CharacterSelectedID(), 1);

    RecordATake();
    TapNode(RecordingPart("SaveBtn"));
    EXPECT_TRUE(Notifies(QStringLiteral("Message saved!")));
    ASSERT_TRUE(WaitForControls());
    EXPECT_EQ(SoloCount(*Store().CurrentSessionData()), 3);
    // The reply went up with the second character and the person's own voice.
    const auto sent = RecordingProxy::AsMap(LastSent("handlevoicedata"));
    EXPECT_EQ(sent.value("char"), QString::number(testassets::CHARACTER_STICK));
    EXPECT_GT(sent.value("recbytearraylength").toInt(), 0);
    EXPECT_TRUE(AtRest());

    // Back from playback leads to the card list, which shows once its cards have come.
    m_stage->KeyDown(Qt::Key_Back, {});
    ASSERT_TRUE(WaitFor([&] { return Hub().Screens()->Dashboard() != nullptr && !Overlays().IsLoadingScreenOpen(); }));
    EXPECT_EQ(State(), FSMManager::DASHBOARD_STATE);
    EXPECT_EQ(Hub().Experience(), nullptr);
}

TEST_F(CardJourney, ANewCardForAnOccasionGoesFromThePickerThroughTheRecordingToPlanning)
{
    const auto row = Hub().Screens()->MainMenu()->EventScroller()->FindByName(QString::number(BIRTHDAY_EVENT));
    TapNode(row);
    ASSERT_TRUE(WaitForExperienceState(ExperienceStates::CHARACTERSELECTION_STATE));
    EXPECT_FALSE(Overlays().IsCharSelInstOverlayUIOpen());
    ASSERT_TRUE(PageInViewLoaded(true));
    Confirm();
    ASSERT_TRUE(PageInViewLoaded(false));
    Confirm();
    ASSERT_EQ(ExperienceState(), ExperienceStates::RECORDAMESSAGE_STATE);

    RecordATake();
    TapNode(RecordingPart("SaveBtn"));
    EXPECT_EQ(State(), FSMManager::CREATENEW_STATE);
    EXPECT_EQ(Hub().Experience(), nullptr);
    // Nothing went up: the take waits in the card record for the plan.
    EXPECT_EQ(m_proxy.Count("handlevoicedata"), 0);
    const double seconds = static_cast<double>(Store().CurrentSessionData()->SoundByteArray().size()) /
                           platform::RecordingContext::BYTES_PER_SAMPLE / platform::RecordingContext::SAMPLE_RATE;
    EXPECT_NEAR(seconds, SPEAKING_MS / 1000.0, TAKE_TOLERANCE_SECONDS);
}

TEST_F(CardJourney, AListenThatTheDeviceCannotPlayKeepsTheTakeAndContinueHandsItOn)
{
    platform::RecordingContext* recorder = nullptr;
    recordingcontrol::MediaControl::SetContextFactory(
        [&](const QString&, const QString&)
        {
            auto context = std::make_unique<platform::RecordingContext>();
            recorder = context.get();
            return context;
        });
    ASSERT_NO_FATAL_FAILURE(OpenTheRecordingScreenOfANewCard());
    RecordATake();
    const QByteArray take = Experience()->Mic()->SoundByteArray().data();
    ASSERT_FALSE(take.isEmpty());

    // Without an output, or with one that refuses the take's form, the native side reports an exception; a machine
    // with a speaker is told the same, as a phone whose output refuses it would be.
    TapNode(RecordingPart("PlaybackBtn"));
    ASSERT_TRUE(recorder);
    recorder->m_onStatus.Emit(platform::RecordingContext::GENERIC_EXCEPTION, QStringLiteral("1"));
    EXPECT_TRUE(Notifies(recordamessage::MicManager::TAKE_CANNOT_PLAY));
    const auto errors = AnalyticsLines();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const QJsonObject& line)
                            {
                                return line["kind"] == QStringLiteral("error") &&
                                       line["name"] == AnalyticsManager::RECORD_MICERROR &&
                                       line["params"]["message"] == recordamessage::MicManager::TAKE_CANNOT_PLAY;
                            }))
        << "logged as the extension's exception, with the notice shown";
    Advance(0);
    EXPECT_EQ(RecordingScreen().GetCurrentRecordingState(), RecordingUI::RECORD_COMPLETE);
    EXPECT_EQ(RecordingPart("PlaybackBtn")->CurrentFrame(), 1) << "ready for another listen";
    EXPECT_TRUE(Showing(RecordingPart("DiscardBtn")));
    ASSERT_TRUE(Showing(RecordingPart("SaveBtn")));

    TapNode(RecordingPart("SaveBtn"));
    EXPECT_EQ(State(), FSMManager::CREATENEW_STATE);
    EXPECT_EQ(Store().CurrentSessionData()->SoundByteArray().data(), take);
}

TEST_F(CardJourney, TheBackgroundSilencesAPlayingCardAndTheReturnTellsTheServerAndLooksForNewMessages)
{
    OpenCard(MakeCardForPerson());
    ASSERT_TRUE(WaitForControls());
    TapNode(Control("ReplayBtn"));
    ASSERT_TRUE(Playing());
    ASSERT_TRUE(Sounds().IsVoicePlaying());
    const int checks = m_proxy.Count("getsessiondetails");
    const int stamps = m_proxy.Count("registeruseractivity");

    platform::Application::Instance().Deactivate();
    EXPECT_FALSE(Sounds().IsVoicePlaying());
    EXPECT_TRUE(AtRest());

    platform::Application::Instance().Activate();
    ASSERT_TRUE(WaitForAnswers("registeruseractivity", stamps + 1));
    EXPECT_EQ(RecordingProxy::AsMap(LastSent("registeruseractivity")).value("muid"),
              QString::number(Store().LocalUserQVEntry()->MUID()));
    // The card asks again whether anybody has added to it meanwhile.
    ASSERT_TRUE(WaitForAnswers("getsessiondetails", checks + 1));
    EXPECT_EQ(ExperienceState(), ExperienceStates::PLAYBACK_STATE);
}

TEST_F(CardJourney, TheBackgroundDropsATakeUnderWayAndTheClockEndsTheNextAtItsLimit)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheRecordingScreenOfANewCard());

    TapNode(RecordingPart("RecordBtn"));
    ASSERT_TRUE(
        WaitWithFrames([&] { return RecordingScreen().GetCurrentRecordingState() == RecordingUI::RECORD_STOP; }));
    Advance(SPEAKING_MS);
    platform::Application::Instance().Deactivate();
    EXPECT_FALSE(Experience()->Mic()->IsRecording());
    EXPECT_EQ(RecordingScreen().GetCurrentRecordingState(), RecordingUI::RECORD_START);
    EXPECT_EQ(Experience()->Mic()->SoundByteArray().size(), 0);
    platform::Application::Instance().Activate();

    // Nobody taps stop: the take ends by itself when the screen's clock reaches seven seconds.
    TapNode(RecordingPart("RecordBtn"));
    ASSERT_TRUE(
        WaitWithFrames([&] { return RecordingScreen().GetCurrentRecordingState() == RecordingUI::RECORD_STOP; }));
    const qint64 started = m_clock->NowMs();
    ASSERT_TRUE(
        WaitWithFrames([&] { return RecordingScreen().GetCurrentRecordingState() == RecordingUI::RECORD_COMPLETE; }));
    // Seen on frames: each end of the wait is up to a frame late, and the screen's clock moves on frames too.
    EXPECT_NEAR(double(m_clock->NowMs() - started), RecordingUI::MAX_RECORDING_TIME, 3 * FRAME_MS);
    EXPECT_FALSE(Experience()->Mic()->IsRecording());
    EXPECT_GT(Experience()->Mic()->SoundByteArray().size(), 0);
}

namespace
{
// How many nodes of this kind stand on the stage.
template <typename Kind> int CountOnStage(const platform::DisplayContainer& node)
{
    int count = 0;
    for (const auto& child : node.Children())
    {
        count += std::dynamic_pointer_cast<Kind>(child) != nullptr;
        if (const auto container = std::dynamic_pointer_cast<platform::DisplayContainer>(child))
            count += CountOnStage<Kind>(*container);
    }
    return count;
}
} // namespace

TEST_F(CardJourney, ACardOpenedByItsCodeWhileAnotherPlaysTakesItsPlaceWhole)
{
    const int playing = MakeCardForPerson();
    const int next = MakeCardForPerson();
    const QString code = m_server.Action("getsessiondetails", {{"sessionid", QString::number(next)}})
                             .Json()
                             .object()
                             .value("sessionCode")
                             .toString();
    OpenCard(playing);
    ASSERT_TRUE(WaitForControls());
    TapNode(Control("ReplayBtn"));
    ASSERT_TRUE(Sounds().IsVoicePlaying());
    const std::weak_ptr<IExperience> first = Hub().Experience();

    Hub().CheckForInviteeCode(code);
    ASSERT_TRUE(WaitWithFrames(
        [&]
        {
            return Experience() && Experience() != first.lock().get() && Experience()->HasPlaybackUIBeenShown() &&
                   Store().CurrentSessionData()->SessionID() == next;
        }));
    // The first card is gone with its sound, its scene and its controls; the new one waits at rest.
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(CountOnStage<recordamessage::PlaybackUI>(*m_stage), 1);
    EXPECT_EQ(CountOnStage<recordamessage::SceneRenderer>(*m_stage), 1);
    EXPECT_FALSE(Sounds().IsVoicePlaying());
    EXPECT_TRUE(AtRest());
}
