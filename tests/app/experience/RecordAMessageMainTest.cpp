// The experience's controller and its states, driven through the hub as the app drives them, against the server.

#include "ExperienceFixture.h"

namespace
{
const QString STATE_CHARACTER_SELECTION = QStringLiteral("State_CharacterSelection");
const QString STATE_RECORDING = QStringLiteral("State_Recording");
const QString STATE_PLAYBACK = QStringLiteral("State_Playback");
const QString TIMED_START = QStringLiteral("timed-start");
const QString TIMED_END = QStringLiteral("timed-end");
} // namespace

class RecordAMessageMainTest : public ExperienceFixture
{
};

TEST_F(RecordAMessageMainTest, ANewCardGoesFromTheAssetListToThePickerAndHandsItsTakeToPlanning)
{
    const QString snapshot = Store().PreviousDashboardData();
    OpenNewCard();
    // What the picker will find when it is made: the state before "initial", which is none.
    EXPECT_EQ(ExperienceState(), ExperienceStates::INITIAL_STATE);
    EXPECT_FALSE(Experience()->IsLastStatePlayBack());
    ASSERT_TRUE(WaitForExperienceState(ExperienceStates::CHARACTERSELECTION_STATE));
    EXPECT_EQ(m_proxy.Count("getsessiondetails"), 0);
    EXPECT_EQ(LastSent("getassetlist"), (RecordingProxy::Form{{"moodid", "101"}, {"action", "getassetlist"}}));
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    EXPECT_EQ(HeaderMode(), HeaderUI::CANCEL_MODE);
    EXPECT_TRUE(Experience()->Screens()->CharacterSelection());
    EXPECT_EQ(Experience()->RefAssetsWrapper(), Hub().AssetWrapper().get());
    EXPECT_FALSE(Hub().AssetWrapper()->AssetsList().empty());

    Experience()->OnCharacterSelectionComplete();
    ASSERT_EQ(ExperienceState(), ExperienceStates::RECORDAMESSAGE_STATE);
    EXPECT_FALSE(Experience()->Screens()->CharacterSelection());
    EXPECT_TRUE(Experience()->Screens()->Recording());
    ASSERT_TRUE(Experience()->Mic());
    const QByteArray take = QByteArray::fromBase64(MakeTake(0.25).toLatin1());
    GiveTake(take);

    Experience()->OnSubmitClicked();
    EXPECT_EQ(State(), FSMManager::CREATENEW_STATE);
    EXPECT_EQ(Hub().Experience(), nullptr);
    EXPECT_EQ(recordamessage::RecordAMessageMain::GetInstance(), nullptr);
    // The card record outlives the experience with the take in it; nothing was uploaded or written down.
    EXPECT_EQ(Store().CurrentSessionData()->SoundByteArray().data(), take);
    EXPECT_EQ(m_proxy.Count("handlevoicedata"), 0);
    EXPECT_EQ(Store().PreviousDashboardData(), snapshot);
    EXPECT_EQ(CountAnalytics(TIMED_START, STATE_RECORDING), 1);
    EXPECT_EQ(CountAnalytics(TIMED_END, STATE_RECORDING), 1);
    EXPECT_EQ(CountAnalytics(TIMED_END, STATE_CHARACTER_SELECTION), 1);
}

TEST_F(RecordAMessageMainTest, AFriendsCardLoadsUnderTheOverlayAndPlaysUnderItsName)
{
    const int ssid = MakeCardForPerson();
    HoldVoices(ssid);
    OpenCard(ssid);
    EXPECT_EQ(ExperienceState(), ExperienceStates::INITIAL_STATE);
    EXPECT_EQ(Experience()->Navigation()->PreviousState(), QString());
    ASSERT_TRUE(WaitForExperienceState(ExperienceStates::PLAYBACK_STATE));
    EXPECT_EQ(LastSent("getsessiondetails"),
              (RecordingProxy::Form{{"sessionid", QString::number(ssid)}, {"action", "getsessiondetails"}}));
    EXPECT_EQ(m_proxy.Count("getassetlist"), 1);
    EXPECT_EQ(Store().CurrentSessionData()->SessionID(), ssid);
    EXPECT_EQ(HeaderMode(), HeaderUI::INFO_MODE);
    ASSERT_TRUE(Experience()->Scene());
    EXPECT_FALSE(Experience()->HasPlaybackUIBeenShown());
    // The voices are still to come: the overlay stays until they are in.
    EXPECT_TRUE(Overlays().IsLoadingScreenOpen());
    EXPECT_EQ(CountAnalytics(TIMED_START, STATE_PLAYBACK), 1);
    // The hub has the mood's background sounds fetched once the batch is done.
    int sounds = 0;
    for (const auto& asset : Hub().AssetWrapper()->AssetsList())
        sounds += asset->AssetType() == QStringLiteral("Sound");
    EXPECT_GT(sounds, 0);
    EXPECT_EQ(Sounds().BackgroundSoundCount(), sounds);

    // The scene asked for the card's one voice as soon as it was built; it comes now.
    ASSERT_TRUE(WaitFor([&] { return m_proxy.HeldCount() == 1; }));
    m_proxy.Release();
    LoadVoicesAndShowControls();
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    EXPECT_TRUE(Experience()->Screens()->Playback());
    EXPECT_TRUE(Experience()->HasPlaybackUIBeenShown());
    // The controls lie above the scene.
    EXPECT_GT(Experience()->ChildIndex(Experience()->Screens()), Experience()->ChildIndex(Experience()->Scene()));
}

TEST_F(RecordAMessageMainTest, ThePickerKnowsWhetherItCameFromPlaybackAndItsBackKeyReloadsTheCard)
{
    OpenCardInPlayback();
    LoadVoicesAndShowControls();
    const int playbackStarts = CountAnalytics(TIMED_START, STATE_PLAYBACK);

    // The previous state moves only once a change is complete, so what it says now is what the picker entered by
    // Reply will find.
    EXPECT_TRUE(Experience()->IsLastStatePlayBack());
    Experience()->SwitchToCharacterSelectionState();
    ASSERT_EQ(ExperienceState(), ExperienceStates::CHARACTERSELECTION_STATE);
    EXPECT_EQ(HeaderMode(), HeaderUI::CANCEL_MODE);
    EXPECT_FALSE(Experience()->Scene());
    EXPECT_FALSE(Experience()->HasPlaybackUIBeenShown());
    EXPECT_EQ(CountAnalytics(TIMED_END, STATE_PLAYBACK), 1);
    // Entered from playback, the picker asks for its instructions; they stay until the user closes them.
    EXPECT_TRUE(Overlays().IsCharSelInstOverlayUIOpen());

    // Asked again while it is shown, the picker is made anew; the machine is not asked to change.
    const auto picker = Experience()->Screens()->CharacterSelection();
    Experience()->SwitchToCharacterSelectionState();
    EXPECT_NE(Experience()->Screens()->CharacterSelection(), picker);
    EXPECT_EQ(CountAnalytics(TIMED_START, STATE_CHARACTER_SELECTION), 1);

    // Once the change is complete the previous state is "playback": a picker made again in place is no longer
    // taken for one entered by Reply.
    EXPECT_FALSE(Experience()->IsLastStatePlayBack());
    Experience()->OnCharacterSelectionComplete();
    EXPECT_EQ(Experience()->Navigation()->PreviousState(), ExperienceStates::CHARACTERSELECTION_STATE);
    EXPECT_FALSE(Experience()->IsLastStatePlayBack());
    Experience()->OnEditCharacterBG();
    ASSERT_EQ(ExperienceState(), ExperienceStates::CHARACTERSELECTION_STATE);

    // The key closes the instructions first and only then reaches the picker.
    Hub().OnHardwareBackClicked();
    EXPECT_FALSE(Overlays().IsCharSelInstOverlayUIOpen());
    EXPECT_EQ(ExperienceState(), ExperienceStates::CHARACTERSELECTION_STATE);
    Hub().OnHardwareBackClicked();
    EXPECT_EQ(ExperienceState(), ExperienceStates::INITIAL_STATE);
    ASSERT_TRUE(WaitForExperienceState(ExperienceStates::PLAYBACK_STATE));
    EXPECT_EQ(m_proxy.Count("getsessiondetails"), 2);
    EXPECT_EQ(CountAnalytics(TIMED_START, STATE_PLAYBACK), playbackStarts + 1);
}

TEST_F(RecordAMessageMainTest, BackOnTheRecordingScreenReturnsToThePickerAndOnANewCardsPickerToTheHomeScreen)
{
    OpenNewCard();
    ASSERT_TRUE(WaitForExperienceState(ExperienceStates::CHARACTERSELECTION_STATE));
    Experience()->OnCharacterSelectionComplete();
    // Nothing recorded yet: the key leads back to the picker.
    Hub().OnHardwareBackClicked();
    ASSERT_EQ(ExperienceState(), ExperienceStates::CHARACTERSELECTION_STATE);
    Hub().OnHardwareBackClicked();
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
    EXPECT_EQ(Hub().Experience(), nullptr);
}

TEST_F(RecordAMessageMainTest, BackInPlaybackOpensTheCardListAndTheTeardownWritesTheCardAndSilencesItsSounds)
{
    const int ssid = OpenCardInPlayback();
    LoadVoicesAndShowControls();
    Sounds().PlaySound(0);
    ASSERT_TRUE(Sounds().IsVoicePlaying());

    Hub().OnHardwareBackClicked();
    EXPECT_EQ(State(), FSMManager::DASHBOARD_STATE);
    EXPECT_EQ(Hub().Experience(), nullptr);
    EXPECT_EQ(platform::SoundChannel::PlayingCount(), 0);
    EXPECT_EQ(CountAnalytics(TIMED_END, STATE_PLAYBACK), 1);
    const QJsonObject record = SnapshotRecord(ssid);
    EXPECT_EQ(record.value("strSessionName").toString(), FRIENDS_CARD_NAME);
    EXPECT_EQ(record.value("sessionParticipantMUIDList").toString(), QString::number(m_iFriendMUID));
    EXPECT_EQ(record.value("status").toString(), SessionDetailsData::SESSION_STATUS_PUBLISHED);
}

TEST_F(RecordAMessageMainTest, RefreshRebuildsPlaybackInPlaceWithTheNewMessages)
{
    const int ssid = OpenCardInPlayback();
    LoadVoicesAndShowControls();
    const auto scene = Experience()->Scene();
    // Held, so that the new scene cannot be made where the old one was and pass for it.
    const auto heldScene = scene->weak_from_this();
    FriendAddsAMessage(ssid);

    Experience()->RefreshClickedOnPlayback();
    EXPECT_EQ(LoadingText(), QStringLiteral("Refreshing your card"));
    ASSERT_TRUE(WaitFor([&] { return Experience()->Scene() && Experience()->Scene() != scene; }));
    EXPECT_EQ(ExperienceState(), ExperienceStates::PLAYBACK_STATE);
    EXPECT_EQ(SoloCount(*Store().CurrentSessionData()), 2);
    EXPECT_FALSE(Experience()->HasPlaybackUIBeenShown());
    EXPECT_FALSE(Experience()->Screens()->Playback());
    EXPECT_EQ(CountAnalytics(TIMED_START, STATE_PLAYBACK), 1);
    EXPECT_EQ(CountAnalytics(TIMED_END, STATE_PLAYBACK), 0);

    // The rebuild left the previous state alone: Reply still comes from playback.
    EXPECT_TRUE(Experience()->IsLastStatePlayBack());
}

TEST_F(RecordAMessageMainTest, ResumeChecksTheCardOnlyInPlaybackWithTheControlsShown)
{
    const int ssid = OpenCardInPlayback();
    Experience()->AppMaximizedHandler();
    LoadVoicesAndShowControls();
    FriendAddsAMessage(ssid);
    EXPECT_EQ(m_proxy.Count("getsessiondetails"), 1);

    Experience()->AppMaximizedHandler();
    ASSERT_TRUE(WaitForAnswers("getsessiondetails", 2));
    ASSERT_TRUE(WaitFor([&] { return SoloCount(*Store().CurrentSessionDataToCheckAgainst()) == 2; }));
    // The copy is never merged into the card shown.
    EXPECT_EQ(SoloCount(*Store().CurrentSessionData()), 1);
    EXPECT_EQ(LastSent("getsessiondetails"),
              (RecordingProxy::Form{{"sessionid", QString::number(ssid)}, {"action", "getsessiondetails"}}));

    Experience()->SwitchToCharacterSelectionState();
    Experience()->AppMaximizedHandler();
    Advance(0);
    EXPECT_EQ(m_proxy.Count("getsessiondetails"), 2);
}

TEST_F(RecordAMessageMainTest, ATeardownWhileTheCardLoadsLogsNoStateAndItsLateAnswerTouchesNothing)
{
    const int ssid = MakeCardForPerson();
    m_proxy.Hold("getsessiondetails");
    OpenCard(ssid);
    ASSERT_TRUE(WaitFor([&] { return m_proxy.HeldCount() == 1; }));
    Hub().RemoveLoadingUI();
    Hub().ChangeStateToDashboard();
    EXPECT_EQ(Hub().Experience(), nullptr);
    m_proxy.Release();
    ASSERT_TRUE(WaitForAnswers("getsessiondetails", 1));
    Advance(10000);
    EXPECT_EQ(Store().CurrentSessionData()->SessionID(), -1);
    EXPECT_EQ(m_proxy.Count("getassetlist"), 0);
    for (const QString& state : {STATE_CHARACTER_SELECTION, STATE_RECORDING, STATE_PLAYBACK})
        EXPECT_EQ(CountAnalytics(TIMED_END, state), 0) << state.toStdString();
}

TEST_F(RecordAMessageMainTest, ACardTheServerDoesNotKnowLiftsTheOverlayAndTheBackKeyLeadsToTheCardList)
{
    OpenCard(999999);
    ASSERT_TRUE(WaitForAnswers("getsessiondetails", 1));
    ASSERT_TRUE(WaitFor([&] { return !Overlays().IsLoadingScreenOpen(); }));
    EXPECT_EQ(ExperienceState(), ExperienceStates::INITIAL_STATE);
    EXPECT_TRUE(Notifies(recordamessage::PHPManager::CARD_UNAVAILABLE));
    EXPECT_EQ(m_proxy.Count("getassetlist"), 0);
    Hub().OnHardwareBackClicked();
    EXPECT_EQ(State(), FSMManager::DASHBOARD_STATE);
    // Nothing was loaded, so nothing is written down.
    EXPECT_TRUE(SnapshotRecord(-1).isEmpty());
    EXPECT_TRUE(SnapshotRecord(999999).isEmpty());
}
