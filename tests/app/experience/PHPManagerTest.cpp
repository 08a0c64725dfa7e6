// The experience's requests: the voice upload, likes and the retry policy, as the server and the proxy see them.

#include "ExperienceFixture.h"

#include "core/ui/overlays/ConfirmationUI.h"
#include "core/ui/overlays/RetryUI.h"
#include "core/utilities/RetryPolicy.h"
#include "managers/PHPManager.h"

// Drives the experience's server requests from the user's side and checks each at three points:
// the form the proxy recorded, the answer that came back, and what the store, overlays, notices
// and analytics then show. Each test opens a card first, since the uploads and likes act on the
// current session in the store. The upload tests then go through RecordAReply, which leaves the
// experience ready for OnSubmitClicked. Faults are set at the proxy before the action that should
// meet them, and a rewritten answer stays in force for later requests of that action.
class ExperiencePHPManagerTest : public ExperienceFixture
{
protected:
    // Reply to the card: a pair chosen, the recording step entered and a take of this length ready.
    QByteArray RecordAReply(double seconds)
    {
        Experience()->SwitchToCharacterSelectionState();
        const SessionData::Ptr card = Store().CurrentSessionData();
        card->SetCharacterName(QString::number(testassets::CHARACTER_STICK));
        card->SetBackgroundName(QString::number(testassets::BACKGROUND_ROOM));
        Experience()->OnCharacterSelectionComplete();
        // The take is made as base64 text but handed over as raw bytes. The same bytes are
        // returned so that a test can encode them again and compare them with the upload.
        const QByteArray take = QByteArray::fromBase64(MakeTake(seconds).toLatin1());
        GiveTake(take);
        return take;
    }
};

TEST_F(ExperiencePHPManagerTest, ASavedReplyIsAnnouncedAndTheCardReloadsWithIt)
{
    const int ssid = OpenCardInPlayback();
    LoadVoicesAndShowControls();
    const QByteArray take = RecordAReply(0.5);

    Experience()->OnSubmitClicked();
    EXPECT_TRUE(Overlays().IsSavingScreenOpen());
    ASSERT_TRUE(WaitForAnswers("handlevoicedata", 1));
    // The length field counts the characters of the base64 text, not the bytes of sound: 3000 raw
    // bytes would be sent as 4000 characters with recbytearraylength 4000.
    const QString voice = QString::fromLatin1(take.toBase64());
    EXPECT_EQ(LastSent("handlevoicedata"),
              (RecordingProxy::Form{{"ssid", QString::number(ssid)},
                                    {"muid", QString::number(Store().LocalUserQVEntry()->MUID())},
                                    {"char", QString::number(testassets::CHARACTER_STICK)},
                                    {"bg", QString::number(testassets::BACKGROUND_ROOM)},
                                    {"moodid", QString::number(testassets::MOOD_BIRTHDAY)},
                                    {"wavbytearray", voice},
                                    {"recbytearraylength", QString::number(voice.size())},
                                    {"recordingtype", "solo"},
                                    {"action", "handlevoicedata"}}));
    EXPECT_TRUE(Notifies(recordamessage::PHPManager::MESSAGE_SAVED));
    ASSERT_TRUE(WaitForExperienceState(ExperienceStates::PLAYBACK_STATE));
    // The message the card opened with plus the reply just saved.
    EXPECT_EQ(SoloCount(*Store().CurrentSessionData()), 2);
    EXPECT_EQ(CountAnalytics("event", "Record_UploadSuccessful"), 1);
    // The reload replaced the card record: the next reply starts with the picker's first tab.
    EXPECT_EQ(Store().CurrentSessionData()->BackgroundSelectedID(), -1);
}

TEST_F(ExperiencePHPManagerTest, ARefusedUploadAsksToSaveAgainAndAnEmptyTakeIsNeverSent)
{
    OpenCardInPlayback();
    LoadVoicesAndShowControls();
    RecordAReply(0.5);
    // The refusal is wrapped in spaces and line breaks, so it is only recognised if the answer is
    // trimmed before it is compared.
    m_proxy.RewriteAnswers("handlevoicedata", [](const QByteArray&) { return QByteArray(" \r\nfalse\n "); });

    Experience()->OnSubmitClicked();
    ASSERT_TRUE(WaitForAnswers("handlevoicedata", 1));
    ASSERT_TRUE(WaitFor([&] { return Overlays().Confirmation() != nullptr; }));
    EXPECT_EQ(Overlays().Confirmation()->Kind(), ConfirmationUI::VOICE_UPLOAD_FAILED);
    EXPECT_FALSE(Overlays().IsSavingScreenOpen());
    EXPECT_EQ(ExperienceState(), ExperienceStates::RECORDAMESSAGE_STATE);
    EXPECT_EQ(CountAnalytics("event", "Record_UploadFailed"), 1);
    EXPECT_EQ(CountAnalytics("event", "Record_UploadSuccessful"), 0);

    // Yes sends the same take again.
    Hub().RetryPHPFailedFunction();
    ASSERT_TRUE(WaitForAnswers("handlevoicedata", 2));
    // The whole forms are compared, so the resend must carry the same voice, card and choices as
    // the first upload.
    EXPECT_EQ(m_proxy.Sent("handlevoicedata")[1], m_proxy.Sent("handlevoicedata")[0]);

    GiveTake(QByteArray());
    // Remembers which request a retry would run. An empty take must leave that slot alone, so the
    // name is compared again after the submit.
    const RetryPolicy::Request slot = Requests().Policy().PHPFailedCallback();
    Experience()->OnSubmitClicked();
    // A count that must stay at 2 gives nothing to wait for, so work already due is run before it
    // is checked.
    Advance(0);
    EXPECT_EQ(m_proxy.Count("handlevoicedata"), 2);
    EXPECT_FALSE(Overlays().IsSavingScreenOpen());
    EXPECT_TRUE(Notifies(::PHPManager::NO_VOICE_NOTICE));
    EXPECT_EQ(CountAnalytics("error", "Record_MicError"), 1);
    EXPECT_EQ(Requests().Policy().PHPFailedCallback().name, slot.name);
}

TEST_F(ExperiencePHPManagerTest, AFailingServerGetsFourResendsThenTheDialogAndRetryStartsTheCountAfresh)
{
    const int ssid = MakeCardForPerson();
    // Five failures use up the first request and its four resends. With only four, the last resend
    // would succeed and the dialog would not open.
    m_proxy.FailNext("getsessiondetails", 5);
    OpenCard(ssid);
    ASSERT_TRUE(WaitFor([&] { return Overlays().Retry() != nullptr; }));
    EXPECT_EQ(m_proxy.Count("getsessiondetails"), 5);
    EXPECT_EQ(Overlays().Retry()->Message(), RetryPolicy::PROBLEM_CONNECTING_TO_SERVERS);
    EXPECT_TRUE(Overlays().IsLoadingScreenOpen());

    Hub().RetryPHPFailedFunction();
    // Checked before the retried request is answered, so it is the retry itself that clears the
    // count, not the later success.
    EXPECT_EQ(Requests().Policy().NumOfTimesRetried(), 0);
    ASSERT_TRUE(WaitForExperienceState(ExperienceStates::PLAYBACK_STATE));
    EXPECT_EQ(m_proxy.Count("getsessiondetails"), 6);

    // Offline, the dialog comes at once and the count stays.
    m_proxy.FailNext("getsessiondetails", 1);
    platform::NetworkInformation::Instance().Force(false);
    Experience()->RefreshClickedOnPlayback();
    ASSERT_TRUE(WaitFor([&] { return Overlays().Retry() != nullptr; }));
    EXPECT_EQ(Overlays().Retry()->Message(), RetryPolicy::PROBLEM_CONNECTING_TO_INTERNET);
    // Six requests came before, so 7 means the refresh went out once and was not resent.
    EXPECT_EQ(m_proxy.Count("getsessiondetails"), 7);
    EXPECT_EQ(Requests().Policy().NumOfTimesRetried(), 0);
}

TEST_F(ExperiencePHPManagerTest, ALikeAddsOneRecordWithTheNewEndDateAndAnUnlikeTakesItAway)
{
    const int ssid = OpenCardInPlayback();
    LoadVoicesAndShowControls();
    const auto& user = *Store().LocalUserFBEntry();

    Experience()->OnLikeButtonClicked();
    ASSERT_TRUE(WaitForAnswers("likesession", 1));
    EXPECT_EQ(LastSent("likesession"), (RecordingProxy::Form{{"fbid", user.FBID()},
                                                             {"ssid", QString::number(ssid)},
                                                             {"fname", user.FirstName()},
                                                             {"lname", user.LastName()},
                                                             {"action", "likesession"}}));
    // The proxy having answered does not mean the client has handled the answer, so the store is
    // waited for separately.
    ASSERT_TRUE(WaitFor([&] { return Store().CurrentSessionData()->SessionLikeData().size() == 1; }));
    // The body of the answer to a like is the card's new end date itself. It must match both the
    // client's session and the server's own record.
    const QString endDate = QString::fromUtf8(m_proxy.Answered("likesession").front());
    EXPECT_EQ(Store().CurrentSessionData()->SessionLikeData().front()->FBID(), user.FBID());
    EXPECT_EQ(Store().CurrentSessionData()->EndDate(), endDate);
    EXPECT_EQ(SnapshotRecord(ssid).value("strEndTime").toString(), endDate);

    Experience()->OnUnlikeButtonClicked();
    ASSERT_TRUE(WaitForAnswers("unlikesession", 1));
    EXPECT_EQ(
        LastSent("unlikesession"),
        (RecordingProxy::Form{{"fbid", user.FBID()}, {"ssid", QString::number(ssid)}, {"action", "unlikesession"}}));
    ASSERT_TRUE(WaitFor([&] { return Store().CurrentSessionData()->SessionLikeData().empty(); }));

    // A refused like is no end date.
    m_proxy.RewriteAnswers("likesession", [](const QByteArray&) { return QByteArray("false"); });
    Experience()->OnLikeButtonClicked();
    ASSERT_TRUE(WaitForAnswers("likesession", 2));
    // Lets the client handle the refusal first; otherwise the checks below could pass merely
    // because nothing had happened yet.
    Advance(0);
    EXPECT_TRUE(Store().CurrentSessionData()->SessionLikeData().empty());
    // Still the date from the first like: neither the unlike nor the text "false" has replaced it.
    EXPECT_EQ(Store().CurrentSessionData()->EndDate(), endDate);
}
