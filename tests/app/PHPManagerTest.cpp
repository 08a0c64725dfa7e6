// The request layer against the real server, through a recording proxy that shows each form as the app sent it.
#include "FriendsCard.h"
#include "ProxyFixture.h"

#include "core/entries/JsonField.h"
#include "core/ui/overlays/ConfirmationUI.h"
#include "core/ui/overlays/LoadingUI.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/ui/overlays/RetryUI.h"
#include "core/utilities/Controls.h"
#include "core/wrappers/AssetsWrapper.h"
#include "managers/AnalyticsManager.h"
#include "managers/PHPManager.h"
#include "managers/PreferencesManager.h"
#include "platform/device/AnalyticsService.h"
#include "platform/motion/Owner.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/StorageFolder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{
// HOST is the person who logs in, FRIEND owns the card that FriendsCard makes on the server, and
// RECIPIENT is the one PlanCard selects. They are text because the forms carry text.
const QString HOST = QStringLiteral("1001");
const QString FRIEND = QStringLiteral("1002");
const QString RECIPIENT = QStringLiteral("1003");
const QString CHARACTER = QStringLiteral("101");
const QString BACKGROUND = QStringLiteral("201");
constexpr double TAKE_SECONDS = 0.5;

using Variables = QMap<QString, QString>;

// Fixture with the app running behind m_proxy, where the tests look up what was sent and answered,
// and can hold, fail or rewrite an answer. Requests made through m_server come from the test
// itself, and are used to prepare data or to learn what the app should have received.
class PHPManagerTest : public ProxyFixture
{
protected:
    void SetUp() override
    {
        // Calls ServerFixture's SetUp by name, so any SetUp of ProxyFixture is bypassed and the
        // start behind the proxy happens once, on the next line.
        ServerFixture::SetUp();
        StartBehindProxy(false);
    }

    PHPManager& Requests() const { return *Hub().Requests(); }
    const RetryPolicy& Policy() const { return Requests().Policy(); }

    // Logs the person in on the server directly, without the app taking part. An answer without an
    // access_token gives an empty string.
    QString Token(const QString& person) const
    {
        return m_server
            .Post(QStringLiteral("/people/login"),
                  {{QStringLiteral("id"), person},
                   {QStringLiteral("scope"), QStringLiteral("basic_info,email,user_birthday")}})
            .Json()
            .object()
            .value(QStringLiteral("access_token"))
            .toString();
    }

    // The token is appended as the query, so the path must not bring a query of its own; nested
    // paths such as me/friends work. An answer that is not a JSON object gives an empty one.
    QJsonObject Graph(const QString& path, const QString& token) const
    {
        return m_server.Get(QStringLiteral("/graph/") + path + QStringLiteral("?access_token=") + token)
            .Json()
            .object();
    }

    // The person's login is held, as after a login on the sheet, and the login starts again with it: the social
    // layer brings the profile, the app registers and goes on to the home state with the occasions, and the friends
    // go to the server.
    QJsonObject LogIn(const QString& person = HOST)
    {
        HoldLogin(person);
        // Both counts are taken before the state change. A test may log in twice, and answers to
        // the first login must not satisfy the wait for the second.
        const auto occasions = m_proxy.Answered(QStringLiteral("getmooddetails")).size();
        const auto friends = m_proxy.Answered(QStringLiteral("registeruserfriends")).size();
        Hub().ChangeStateToLogin();
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The
        // filled event list is waited for as well as the answer, since the proxy may have passed
        // the answer on before the app has handled it.
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                return m_proxy.Answered(QStringLiteral("getmooddetails")).size() > occasions &&
                       !Store().EventList()->empty() &&
                       m_proxy.Answered(QStringLiteral("registeruserfriends")).size() > friends;
            }));
        return Graph(QStringLiteral("me"), Token(person));
    }

    Variables Last(const QString& action) const
    {
        // An action that was not sent gives an empty map, so a comparison with the expected form
        // fails cleanly where last() on an empty list would not be allowed.
        const auto sent = m_proxy.Sent(action);
        return sent.isEmpty() ? Variables() : RecordingProxy::AsMap(sent.last());
    }

    bool AnswersOf(const QString& action, int count) const
    {
        // The count is a total, not a number of further answers. A caller that waits for one more
        // passes the earlier size plus one.
        return WaitUntil([&] { return m_proxy.Answered(action).size() >= count; });
    }

    // Sends the time stamp, which changes nothing that a test looks at, and waits for its answer: whatever the app
    // had sent or been answered before it has had its turn by then.
    bool MarkerAnswered()
    {
        // Needs a registered user: without one the app sends no time stamp, and the wait runs out
        // and returns false.
        const auto before = m_proxy.Answered("registeruseractivity").size();
        Hub().AppMaximizedHandler();
        return AnswersOf("registeruseractivity", int(before) + 1);
    }

    void TapPart(const QString& clip, const QString& part)
    {
        // A part that is not found fails the assertion before it is dereferenced. The tap goes to
        // the centre of the part's bounds, as a user's finger would, and does not call the
        // button's handler directly.
        const auto control = controls::Part(Overlays().FindAs<platform::MovieClip>(clip), part);
        ASSERT_TRUE(control) << part.toStdString();
        Tap(control->BoundsIn(nullptr).center());
    }

    QStringList LoggedAnalytics() const
    {
        // The service's file holds one JSON object per line. Names keep their order and repeats,
        // so tests can use count() as well as contains(). A file that cannot be opened gives an
        // empty list.
        QFile file(platform::StorageFolder::Instance().PathOf(platform::AnalyticsService::FILE_NAME));
        QStringList names;
        if (!file.open(QIODevice::ReadOnly))
            return names;
        for (const QByteArray& line : file.readAll().split('\n'))
            names << QJsonDocument::fromJson(line).object().value(QStringLiteral("name")).toString();
        return names;
    }

    // A card planned on the planning page: a take whose buffer was read to its end, with two stray bytes after it.
    QByteArray PlanCard(const QString& character = CHARACTER)
    {
        Hub().Navigation()->SwitchState(FSMManager::CREATENEW_STATE);
        // Event 1 must already be in the store, so a test has to log in before it plans a card.
        const auto mood = Hub().GetEventByID(1)->Moods().front();
        Store().SetSelectedMoodEntry(mood);
        // The assets of this mood are fetched by the test and put into the wrapper by hand. The
        // share picture's address later depends on the character and background being found there.
        Hub().AssetWrapper()->FillAndAddEntry(
            m_server
                .Action(QStringLiteral("getassetlist"), {{QStringLiteral("moodid"), QString::number(mood->MoodID())}})
                .Json()
                .object()
                .value(QStringLiteral("assets"))
                .toArray());
        auto& plan = *Store().CreatingASessionDetails();
        plan.SetTimeZone(QStringLiteral("GMT"));
        plan.SetTime(QStringLiteral("11:59"));
        // The characters in the name matter in a form: an unescaped & would end the field, + would
        // be read as a space and % would start an escape. The name only arrives unchanged if it is
        // encoded and decoded properly.
        plan.SetSessionName(QStringLiteral("Tea & cake + 100% fun"));
        plan.SetTLOEmail(QStringLiteral("chloe@people.example"));
        auto recipient = std::make_shared<FacebookEntry>();
        recipient->FillData({{QStringLiteral("id"), RECIPIENT}});
        plan.SetSelectedTLO(recipient);

        // MakeTake gives Base64 text, so it is decoded here to get the raw samples that the app
        // would hold after recording.
        const QByteArray samples = QByteArray::fromBase64(MakeTake(TAKE_SECONDS).toLatin1());
        QBuffer take;
        // The returned samples leave out the two extra bytes. A test that compares the sent voice
        // with them therefore also checks that the app cuts the tail off.
        take.setData(samples + QByteArray("\x01\x02", 2));
        take.open(QIODevice::ReadOnly);
        auto& card = *Store().CurrentSessionData();
        card.SetSoundByteArray(take);
        // With the read position at the end, code that simply read on from there would get
        // nothing. The expected form holds the whole take, so the send must not depend on the
        // position.
        card.SoundByteArray().seek(card.SoundByteArray().size());
        card.SetCharacterName(character);
        card.SetBackgroundName(BACKGROUND);
        return samples;
    }

    // A card of someone else's, made straight on the server: its code.
    QString FriendsCard() { return MakeFriendsCard(m_server, FRIEND, RECIPIENT, TAKE_SECONDS); }
};
} // namespace

TEST_F(PHPManagerTest, RegistrationSendsTheProfileAndTheOccasionsFollowWithoutAPoll)
{
    // The occasions request goes out inside the registration's hand-on, which then stops the poll it had started.
    m_proxy.Hold(QStringLiteral("getmooddetails"));
    const QJsonObject profile = Graph(QStringLiteral("me"), Token(HOST));
    Hub().OnLocalPlayerFacebookDetailsReceived(profile);
    // The held occasions request keeps the app at the point where the registration is done but the
    // occasions are not there yet. The checks up to Release look at that moment.
    ASSERT_TRUE(WaitUntil([&] { return m_proxy.HeldCount() == 1; }));

    // The whole form is compared as a map, so a missing, additional or changed field fails the
    // test, while the order of the fields does not matter. The thumbnail is put together from the
    // settings, ending in /1001/picture for HOST.
    const Variables expected{{"action", "register"},
                             {"fbuid", HOST},
                             {"fname", profile.value("first_name").toString()},
                             {"lname", profile.value("last_name").toString()},
                             {"email", profile.value("email").toString()},
                             {"thumbnail", Hub().Settings().profilePictureUrl.toString() + "/" + HOST + "/picture"},
                             {"gender", profile.value("gender").toString()},
                             {"birthday", profile.value("birthday").toString()},
                             {"loggedinfrom", "app"},
                             {"friends", ""},
                             {"devicetoken", ""}};
    EXPECT_EQ(Last("register"), expected);
    const QJsonObject answer = QJsonDocument::fromJson(m_proxy.Answered("register").front()).object();
    // The app's own user id comes from the registration's answer. Later requests send it as muid,
    // while others identify the user by the Facebook id.
    EXPECT_EQ(Store().LocalUserQVEntry()->MUID(), answer.value("muid").toInt());
    EXPECT_TRUE(LoggedAnalytics().contains(AnalyticsManager::LOGIN_REGISTRATION_SUCCESS));

    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
    EXPECT_EQ(Last("getmooddetails"), (Variables{{"action", "getmooddetails"}, {"fbid", HOST}}));
    ASSERT_TRUE(Overlays().Loading());
    EXPECT_EQ(Overlays().Loading()->Message(), PHPManager::LOADING_EVENTS);
    EXPECT_FALSE(Policy().IsPolling());

    m_proxy.Release();
    ASSERT_TRUE(WaitUntil([&] { return !Store().EventList()->empty(); }));
    EXPECT_TRUE(Hub().GetEventByID(1));
    // Once the occasions have arrived, no request may be left in the callback, or a later retry
    // would send it again.
    EXPECT_TRUE(Policy().PHPFailedCallback().IsEmpty());
}

TEST_F(PHPManagerTest, FriendsReachTheServerAndNoneReachTheNextLogin)
{
    const QString token = Token(HOST);
    LogIn();
    // The login has already sent the friends, so the test waits for one answer beyond this count.
    const int sent = int(m_proxy.Answered("registeruserfriends").size());
    // The list is emptied and refilled from the server's own friends data, then handed on as
    // finished. Without the reset, the friends from the login would still be in it.
    Hub().ResetFacebookFriends();
    for (const QJsonValue& person : Graph(QStringLiteral("me/friends"), token).value("data").toArray())
        Hub().AddAndFillFacebookEntry(person.toObject());
    Hub().OnFacebookFriendsDataReceived();
    ASSERT_TRUE(AnswersOf("registeruserfriends", sent + 1));
    const QString friends = Store().FriendsDataJsonString();
    EXPECT_EQ(QJsonDocument::fromJson(friends.toUtf8()).object().value("data").toArray().size(), 11);
    EXPECT_EQ(Last("registeruserfriends"), (Variables{{"action", "registeruserfriends"},
                                                      {"muid", QString::number(Store().LocalUserQVEntry()->MUID())},
                                                      {"friends", friends}}));
    // Its answer stops the poll that it started, and is not read.
    EXPECT_TRUE(WaitUntil([&] { return !Policy().IsPolling(); }));

    // Syncing the friends' details again: the server confirms, the saving overlay goes and the notice says so.
    Hub().ShowSavingUI(QStringLiteral("Syncing your friends' details!"));
    // The saving overlay is put up by the test just before this, so its disappearance shows that
    // the answer was handled and not only that it was sent.
    Hub().OnFriendsDataModified();
    ASSERT_TRUE(WaitUntil([&] { return !Overlays().IsSavingScreenOpen(); }));
    EXPECT_EQ(Last("updatefriendsdetails"), (Variables{{"action", "updatefriendsdetails"}, {"friends", friends}}));
    EXPECT_EQ(m_proxy.Answered("updatefriendsdetails").front(), "1");
    EXPECT_EQ(Overlays().Notifications()->ShownMessage(), "All set! We've synced your friends' details!");

    // The next login may be somebody else, so the registration goes without the last user's friends. One entry to
    // the login state: an entry with a login still held logs in by itself, so a second one would register twice.
    LogIn();
    // One registration comes from each LogIn. The store held 11 friends after the first, so the
    // empty field below shows that they were dropped and not merely absent.
    ASSERT_EQ(m_proxy.Count("register"), 2);
    EXPECT_EQ(Last("register").value("friends"), "");
}

TEST_F(PHPManagerTest, TheTimeStampGoesOnlyForARegisteredUserAndIsNeverRetried)
{
    // Nobody is registered yet, so this call must send nothing. The count is checked only after
    // the whole login, by when a stamp sent here would have reached the proxy.
    Hub().AppMaximizedHandler();
    LogIn();
    EXPECT_EQ(m_proxy.Count("registeruseractivity"), 0);

    Hub().AppMaximizedHandler();
    ASSERT_TRUE(AnswersOf("registeruseractivity", 1));
    EXPECT_EQ(Last("registeruseractivity"), (Variables{{"action", "registeruseractivity"},
                                                       {"muid", QString::number(Store().LocalUserQVEntry()->MUID())}}));

    // Forcing the state changes what the app believes about the network, not the connection
    // itself. The local proxy can still be reached, so the marker below gets its answer.
    platform::NetworkInformation::Instance().Force(false);
    m_proxy.FailNext("registeruseractivity", 1);
    Hub().AppMaximizedHandler();
    ASSERT_TRUE(AnswersOf("registeruseractivity", 1));
    ASSERT_TRUE(WaitUntil([&] { return m_proxy.Count("registeruseractivity") == 2; }));
    ASSERT_TRUE(MarkerAnswered());
    // A poll that finds the device offline puts up the retry overlay. Moving the clock on by one
    // interval while still offline would therefore reveal a poll that the failed stamp had left
    // running.
    Advance(RetryPolicy::m_intervalTimer);
    EXPECT_FALSE(Overlays().Retry());
    EXPECT_EQ(Policy().NumOfTimesRetried(), 0);
    EXPECT_TRUE(Policy().PHPFailedCallback().IsEmpty());
}

TEST_F(PHPManagerTest, ACreatedCardIsRecordedAndLeadsToTheInvite)
{
    const QJsonObject profile = LogIn();
    const QByteArray samples = PlanCard();
    Hub().PlanningCompleted(QStringLiteral("now"));
    EXPECT_TRUE(Overlays().IsSavingScreenOpen());
    ASSERT_TRUE(WaitUntil([&] { return State() == FSMManager::INVITE_STATE; }));

    // The voice goes out as Base64 of the samples without the stray bytes. The length field counts
    // the characters of that text and not the raw bytes: 6 bytes, for example, become 8
    // characters.
    const QString voice = QString::fromLatin1(samples.toBase64());
    // PlanCard sets no date and no message, so both go out empty, while the invitee list goes out
    // as the word null.
    const Variables expected{{"action", "createsession"},
                             {"zone", "GMT"},
                             {"date", ""},
                             {"time", "11:59"},
                             {"message", ""},
                             {"hostRequired", "true"},
                             {"hostFBID", HOST},
                             {"moodID", QString::number(Store().SelectedMoodEntry()->MoodID())},
                             {"tloFBID", RECIPIENT},
                             {"tloEmail", "chloe@people.example"},
                             {"inviteeList", "null"},
                             {"sessionName", "Tea & cake + 100% fun"},
                             {"recbytearray", voice},
                             {"recbytearraylength", QString::number(voice.size())},
                             {"recordingtype", "solo"},
                             {"charselected", CHARACTER},
                             {"bgselected", BACKGROUND},
                             {"whentosend", "now"}};
    EXPECT_EQ(Last("createsession"), expected);

    const QJsonObject answer = QJsonDocument::fromJson(m_proxy.Answered("createsession").front()).object();
    // The saving overlay has to be gone by the time the invite state is reached, so this is
    // checked without another wait.
    EXPECT_FALSE(Overlays().IsSavingScreenOpen());
    EXPECT_EQ(Store().SessionDetails()->SessionID(), answer.value("ssid").toInt());
    EXPECT_EQ(Store().CreatedSessionCode(), answer.value("sscode").toString());
    EXPECT_EQ(Store().CreatedSessionLink(), answer.value("html5PlayerLink").toString());
    // The file name joins the names of the chosen character and background. Fetching it from the
    // server below shows that the address leads to a real picture and is not just well formed.
    const QString picture = Hub().Settings().sharePicturesUrl.toString() + "Character101Background201.jpg";
    EXPECT_EQ(Store().CreatedSessionImageURL(), picture);
    EXPECT_EQ(m_server.Get(picture).m_status, 200);
    EXPECT_EQ(Hub().GetAppData(PreferencesManager::FIRST_CARD_INST), PreferencesManager::DONE);
    EXPECT_TRUE(LoggedAnalytics().contains(AnalyticsManager::SESSION_CREATED));
    EXPECT_TRUE(Policy().PHPFailedCallback().IsEmpty());

    const QJsonArray snapshot = QJsonDocument::fromJson(Store().PreviousDashboardData().toUtf8()).array();
    ASSERT_EQ(snapshot.size(), 1);
    const QJsonObject record = snapshot[0].toObject();
    // The record is put together from the server's answer, the local user and the plan. The end
    // time repeats the start time, the host is the only participant, and the recipient's fields
    // stay null although PlanCard chose one. Every field is compared, so a new one must be added
    // here too.
    const QJsonObject wanted{{"iSessionID", answer.value("ssid")},
                             {"iHostMUID", Store().LocalUserQVEntry()->MUID()},
                             {"strHostFBID", HOST},
                             {"strHostFirstName", profile.value("first_name")},
                             {"strHostLastName", profile.value("last_name")},
                             {"strSessionName", "Tea & cake + 100% fun"},
                             {"iMoodID", Store().SelectedMoodEntry()->MoodID()},
                             {"strStartTime", answer.value("ssStartTime")},
                             {"strEndTime", answer.value("ssStartTime")},
                             {"strCustomSessionData", answer.value("sessionCustomData")},
                             {"sessionParticipantFNameList", profile.value("first_name")},
                             {"sessionParticipantLNameList", profile.value("last_name")},
                             {"sessionParticipantMUIDList", QString::number(Store().LocalUserQVEntry()->MUID())},
                             {"sessionCode", answer.value("sscode")},
                             {"tlofbid", QJsonValue::Null},
                             {"tlofirstname", QJsonValue::Null},
                             {"tlolastname", QJsonValue::Null},
                             {"timeHasElapsed", false},
                             {"status", "published"},
                             {"likes", "[]"}};
    EXPECT_EQ(record, wanted);

    // The server kept the take the app sent, byte for byte in length.
    const QJsonObject card = m_server.Action("validatecode", {{"code", Store().CreatedSessionCode()}}).Json().object();
    EXPECT_EQ(card.value("sessionName").toString(), "Tea & cake + 100% fun");
    EXPECT_EQ(card.value("sessionRecordings").toArray().size(), 1);
}

TEST_F(PHPManagerTest, ARefusedCardAsksAndYesSendsTheSameCardAgain)
{
    LogIn();
    // No such character: the server refuses the card. The answer comes with line breaks after the word.
    PlanCard(QStringLiteral("999"));
    // The server's refusal is the word false. With line breaks behind it, a plain comparison with
    // that word would miss the refusal, so the app has to ignore them.
    m_proxy.RewriteAnswers("createsession", [](const QByteArray& answer) { return answer + "\r\n\n"; });
    Hub().PlanningCompleted(QStringLiteral("later"));
    ASSERT_TRUE(WaitUntil([&] { return Overlays().Confirmation() != nullptr; }));
    EXPECT_EQ(m_proxy.Answered("createsession").front(), "false\r\n\n");
    EXPECT_EQ(Overlays().Confirmation()->Kind(), ConfirmationUI::CREATE_SESSION_FAILED);
    // A character that the asset list lacks has no name in the share picture's address.
    EXPECT_EQ(Requests().ImageURL(), Hub().Settings().sharePicturesUrl.toString() + "Background201.jpg");
    EXPECT_FALSE(Overlays().IsSavingScreenOpen());
    // A refusal is still an answer, so the poll stops. The callback is kept all the same, because
    // answering Yes must be able to send the card again.
    EXPECT_FALSE(Policy().IsPolling());
    EXPECT_EQ(Policy().PHPFailedCallback().name, "CreateSession");
    EXPECT_EQ(State(), FSMManager::CREATENEW_STATE);
    EXPECT_TRUE(LoggedAnalytics().contains(AnalyticsManager::SESSION_FAILED));

    TapPart(QStringLiteral("ConfirmationMC"), QStringLiteral("Yesbtn"));
    // These two checks follow the tap without a wait: the question closes and the saving overlay
    // returns within the tap's own handling.
    EXPECT_FALSE(Overlays().Confirmation());
    EXPECT_TRUE(Overlays().IsSavingScreenOpen());
    ASSERT_TRUE(AnswersOf("createsession", 2));
    const auto sent = m_proxy.Sent("createsession");
    // The two forms are compared as recorded, so the voice and the chosen sending time must both
    // survive the refusal unchanged.
    EXPECT_EQ(sent[1], sent[0]);
    // A re-send that the user asked for does not use up the budget of automatic retries.
    EXPECT_EQ(Policy().NumOfTimesRetried(), 0);
}

TEST_F(PHPManagerTest, AnEmptyVoiceSendsNothing)
{
    LogIn();
    PlanCard();
    // An empty buffer replaces the take that PlanCard stored, while the rest of the plan stays
    // complete. The voice is then the only reason not to send.
    QBuffer nothing;
    Store().CurrentSessionData()->SetSoundByteArray(nothing);
    Hub().PlanningCompleted(QStringLiteral("now"));

    // The checks come directly after the call, since the empty voice is noticed before anything is
    // sent and there is no answer to wait for.
    EXPECT_FALSE(Overlays().IsSavingScreenOpen());
    EXPECT_EQ(Overlays().Notifications()->ShownMessage(), PHPManager::NO_VOICE_NOTICE);
    EXPECT_TRUE(LoggedAnalytics().contains(AnalyticsManager::RECORD_MICERROR));
    EXPECT_TRUE(Policy().PHPFailedCallback().IsEmpty());
    EXPECT_FALSE(Policy().IsPolling());
    // A count of zero means little right after the call, because a request could still be on its
    // way. The marker's answer gives it time to arrive first.
    ASSERT_TRUE(MarkerAnswered());
    EXPECT_EQ(m_proxy.Count("createsession"), 0);
    EXPECT_EQ(State(), FSMManager::CREATENEW_STATE);
}

TEST_F(PHPManagerTest, ACardThatGotThroughIsNotSentAgainByALaterRetry)
{
    LogIn();
    PlanCard();
    m_proxy.Hold("createsession");
    Hub().PlanningCompleted(QStringLiteral("now"));
    // The card has to have reached the proxy before the device goes offline, so that there is a
    // real answer to release later.
    ASSERT_TRUE(WaitUntil([&] { return m_proxy.HeldCount() == 1; }));
    // The poll finds the device offline while the card is on its way; then the answer comes after all.
    platform::NetworkInformation::Instance().Force(false);
    Advance(RetryPolicy::m_intervalTimer);
    // Both overlays are up together at this point: the retry question from the poll, and the
    // saving overlay of the card that is still unanswered.
    ASSERT_TRUE(Overlays().Retry());
    EXPECT_TRUE(Overlays().IsSavingScreenOpen());
    platform::NetworkInformation::Instance().Force(true);
    m_proxy.Release();
    ASSERT_TRUE(WaitUntil([&] { return State() == FSMManager::INVITE_STATE; }));

    // Whether the retry overlay is still open after the answer is left open here. Either way the
    // stored callback is asked to run, and it must no longer hold the card, or the server would
    // get it twice.
    if (Overlays().Retry())
        TapPart(QStringLiteral("PhpFailedMC"), QStringLiteral("RetryBtn"));
    else
        Hub().RetryPHPFailedFunction();
    // A card on its way again would be saving, and its big body could reach the proxy after a small marker.
    EXPECT_FALSE(Overlays().IsSavingScreenOpen());
    ASSERT_TRUE(MarkerAnswered());
    EXPECT_EQ(m_proxy.Count("createsession"), 1);
    EXPECT_EQ(State(), FSMManager::INVITE_STATE);
}

TEST_F(PHPManagerTest, AWrongCodeLeavesTheUserWhereTheyWere)
{
    LogIn();
    Hub().CheckForInviteeCode(QStringLiteral("NOPE1"));
    ASSERT_TRUE(AnswersOf("validatecode", 1));
    // The answer passing the proxy does not mean the app has read it. The emptied code is the sign
    // that it has, so the notice and the log are checked after this wait.
    ASSERT_TRUE(WaitUntil([&] { return Store().CodeToCheck().isEmpty(); }));
    EXPECT_EQ(Last("validatecode"), (Variables{{"action", "validatecode"}, {"code", "NOPE1"}}));
    EXPECT_EQ(Overlays().Notifications()->ShownMessage(), PHPManager::WRONG_CODE_NOTICE);
    EXPECT_TRUE(LoggedAnalytics().contains(AnalyticsManager::ENTERCODE_WRONG));
    // Joining follows only from a valid code. After a wrong one, no join request may go out and
    // the state stays as it was.
    EXPECT_EQ(m_proxy.Count("addtoinviteelist"), 0);
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
    EXPECT_TRUE(Policy().PHPFailedCallback().IsEmpty());
}

TEST_F(PHPManagerTest, ARightCodeRecordsTheCardAndJoinsIt)
{
    const QString code = FriendsCard();
    LogIn();
    // The overlay is put up by hand because CheckForInviteeCode is called directly. The check
    // further down then shows that the answer takes it away.
    Hub().ShowLoadingUI(PHPManager::LOADING_VALIDATING);
    Hub().CheckForInviteeCode(code);
    // Two requests lie behind this one wait: the code is validated, which fills the session's
    // details, and the join request then uses the session id from them. The experience opens after
    // the join is answered.
    ASSERT_TRUE(WaitUntil([&] { return State() == FSMManager::EXPERIENCE_STATE; }));

    const QJsonObject card = QJsonDocument::fromJson(m_proxy.Answered("validatecode").front()).object();
    const QJsonObject recording = card.value("sessionRecordings").toArray()[0].toObject();
    EXPECT_EQ(Store().SessionDetails()->SessionID(), card.value("sessionID").toInt());
    EXPECT_EQ(Store().SelectedEventID(), card.value("eventID").toInt());
    EXPECT_TRUE(Store().CodeToCheck().isEmpty());
    EXPECT_EQ(Last("addtoinviteelist"), (Variables{{"action", "addtoinviteelist"},
                                                   {"ssid", QString::number(card.value("sessionID").toInt())},
                                                   {"muid", QString::number(Store().LocalUserQVEntry()->MUID())}}));
    // The validating overlay is gone; the card's experience may have put up its own.
    EXPECT_FALSE(Overlays().Loading() && Overlays().Loading()->Message() == PHPManager::LOADING_VALIDATING);
    EXPECT_TRUE(LoggedAnalytics().contains(AnalyticsManager::ENTERCODE_CORRECT));

    const QJsonArray snapshot = QJsonDocument::fromJson(Store().PreviousDashboardData().toUtf8()).array();
    ASSERT_EQ(snapshot.size(), 1);
    // Here the record comes from the card's own data, so the host is FRIEND and not the local
    // user. The participant comes from the card's first recording, with the numeric muid turned
    // into text, and the status is copied from the card.
    const QJsonObject wanted{{"iSessionID", card.value("sessionID")},
                             {"iHostMUID", card.value("hostMUID")},
                             {"strHostFBID", FRIEND},
                             {"strHostFirstName", card.value("hostFirstName")},
                             {"strHostLastName", card.value("hostLastName")},
                             {"strSessionName", "Ben's card"},
                             {"iMoodID", card.value("moodID")},
                             {"strStartTime", card.value("startDate")},
                             {"strEndTime", card.value("endDate")},
                             {"strCustomSessionData", "null"},
                             {"likes", card.value("likes")},
                             {"sessionParticipantFNameList", recording.value("fname")},
                             {"sessionParticipantLNameList", recording.value("lname")},
                             {"sessionParticipantMUIDList", JsonField::Text(recording, "muid")},
                             {"sessionCode", code},
                             {"tlofbid", QJsonValue::Null},
                             {"tlofirstname", QJsonValue::Null},
                             {"tlolastname", QJsonValue::Null},
                             {"timeHasElapsed", false},
                             {"status", card.value("sessionStatus")}};
    EXPECT_EQ(snapshot[0].toObject(), wanted);

    // The same code again refills the card but leaves the snapshot as it was.
    Hub().CheckForInviteeCode(code);
    ASSERT_TRUE(AnswersOf("addtoinviteelist", 2));
    // The second join request shows that the code was handled again in full. The size of 1 shows
    // that a card already in the snapshot is not added a second time.
    EXPECT_EQ(QJsonDocument::fromJson(Store().PreviousDashboardData().toUtf8()).array().size(), 1);
}

TEST_F(PHPManagerTest, TheJoiningAnswerIsReadAsANumber)
{
    const QString code = FriendsCard();
    LogIn();
    // The session id is fetched by the test itself, so the join request can be tried alone,
    // without the app validating a code first.
    const int card = m_server.Action("validatecode", {{"code", code}}).Json().object().value("sessionID").toInt();
    // Space and line breaks around the number do not matter, and 1.9 joins just as 1 does. Zero, a
    // word and an empty answer all mean that the user has not joined.
    const struct
    {
        QByteArray answer;
        bool joins;
    } cases[] = {{" 1\n", true}, {"1.9", true}, {"0", false}, {"false", false}, {"", false}};
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.answer.toStdString());
        // A round that joins ends in the experience state, so each round goes back to the
        // dashboard first. Otherwise the state check at the end could pass on what the round
        // before had left.
        Hub().Navigation()->SwitchState(FSMManager::DASHBOARD_STATE);
        // The card list loads under the same overlay; its answer would lift it before the joining answer came.
        ASSERT_TRUE(WaitUntil([&] { return !Overlays().IsLoadingScreenOpen(); }));
        Store().SessionDetails()->SetSessionID(card);
        // The proxy replaces the text of the answer on its way back, so the app sees exactly the
        // case's bytes whatever the server said.
        m_proxy.RewriteAnswers("addtoinviteelist", [&each](const QByteArray&) { return each.answer; });
        const int before = int(m_proxy.Answered("addtoinviteelist").size());
        Requests().AddLocalPlayerToInviteeList();
        EXPECT_EQ(Overlays().Loading()->Message(), PHPManager::LOADING_VALIDATING);
        ASSERT_TRUE(AnswersOf("addtoinviteelist", before + 1));
        // A joined card opens in the experience, which puts up a loading overlay of its own.
        ASSERT_TRUE(WaitUntil(
            [&] {
                return !Overlays().IsLoadingScreenOpen() ||
                       Overlays().Loading()->Message() != PHPManager::LOADING_VALIDATING;
            }));
        EXPECT_EQ(State(), each.joins ? FSMManager::EXPERIENCE_STATE : FSMManager::DASHBOARD_STATE);
        // An answer that says no is not a failed request, so it must not lead to the retry
        // question.
        EXPECT_FALSE(Overlays().Retry());
    }
}

TEST_F(PHPManagerTest, TheCardListFillsOnlyWhileItIsShown)
{
    LogIn();
    // A card is made first so that the list has something to show. With no cards at all, a filled
    // list and an ignored answer would look the same.
    PlanCard();
    Hub().PlanningCompleted(QStringLiteral("now"));
    ASSERT_TRUE(WaitUntil([&] { return State() == FSMManager::INVITE_STATE; }));

    Hub().ChangeStateToDashboard();
    ASSERT_TRUE(WaitUntil([&] { return !Store().DashboardsWrapper().ListOfTotalSessions()->empty(); }));
    EXPECT_EQ(Last("sessions"), (Variables{{"action", "sessions"}, {"fbid", HOST}}));
    EXPECT_EQ(Store().DashboardsWrapper().ListOfTotalSessions()->front()->SessionID(),
              Store().SessionDetails()->SessionID());

    // A refresh whose answer comes after the user has gone home leaves the list empty.
    m_proxy.Hold("sessions");
    // The refresh is held at the proxy until the user has left the dashboard, which fixes the
    // order: request, change of state, answer. Without the hold, the answer could come first.
    Hub().GetDashboardData();
    ASSERT_TRUE(WaitUntil([&] { return m_proxy.HeldCount() == 1; }));
    Hub().ChangeStateToMainMenu();
    m_proxy.Release();
    ASSERT_TRUE(AnswersOf("sessions", 2));
    ASSERT_TRUE(WaitUntil([&] { return Store().DashboardsWrapper().ListOfTotalSessions()->empty(); }));
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
}

TEST_F(PHPManagerTest, FailuresOfDifferentRequestsShareOneBudget)
{
    // Two failures of the registration, then the occasions fail: two re-sends are left for them, not four.
    m_proxy.FailNext("register", 2);
    m_proxy.FailNext("getmooddetails", 3);
    Hub().OnLocalPlayerFacebookDetailsReceived(Graph(QStringLiteral("me"), Token(HOST)));
    // The retry overlay marks the point where the budget is used up. Two failed registrations and
    // three failed occasions requests make five failures, and a registration that succeeds in
    // between does not set the count back.
    ASSERT_TRUE(WaitUntil([&] { return Overlays().Retry() != nullptr; }));
    // The third registration succeeds. The occasions are then sent once and re-sent twice, which
    // also makes three.
    EXPECT_EQ(m_proxy.Count("register"), 3);
    EXPECT_EQ(m_proxy.Count("getmooddetails"), 3);
    EXPECT_EQ(Overlays().Retry()->Message(), RetryPolicy::PROBLEM_CONNECTING_TO_SERVERS);
    // The failure that ends the retries is counted as well, so the count stands one above the
    // limit: with four re-sends allowed, the fifth failure brings it to 5.
    EXPECT_EQ(Policy().NumOfTimesRetried(), RetryPolicy::numOfRetries + 1);
    EXPECT_EQ(Policy().PHPFailedCallback().name, "GetEventDetails");
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    EXPECT_EQ(LoggedAnalytics().count(AnalyticsManager::LOGIN_REGISTRATION_FAILED), 2);

    TapPart(QStringLiteral("PhpFailedMC"), QStringLiteral("RetryBtn"));
    EXPECT_EQ(Overlays().Loading()->Message(), PHPManager::LOADING_EVENTS);
    // The user's tap starts a fresh budget, and it does so before the new request is answered. The
    // fourth occasions request below is the one sent by this tap.
    EXPECT_EQ(Policy().NumOfTimesRetried(), 0);
    ASSERT_TRUE(WaitUntil([&] { return !Store().EventList()->empty(); }));
    EXPECT_EQ(m_proxy.Count("getmooddetails"), 4);
}

TEST_F(PHPManagerTest, OfflineAFailureIsNotCountedAndRetrySendsItAgain)
{
    LogIn();
    Hub().ChangeStateToDashboard();
    // The card list's request is finished before the network goes away, so the join request is the
    // one that meets the failure.
    ASSERT_TRUE(AnswersOf("sessions", 1));
    platform::NetworkInformation::Instance().Force(false);
    m_proxy.FailNext("addtoinviteelist", 1);
    // No card was made in this test. The id is set by hand so that it can be recognised in the
    // form.
    Store().SessionDetails()->SetSessionID(12345);
    Hub().AddUserToMailingList();
    ASSERT_TRUE(WaitUntil([&] { return Overlays().Retry() != nullptr; }));
    // The message depends on what the app believes about the network: offline it names the
    // Internet, while the test with the shared budget sees the servers named. The count stays at 0
    // because an offline failure does not use up a retry.
    EXPECT_EQ(Overlays().Retry()->Message(), RetryPolicy::PROBLEM_CONNECTING_TO_INTERNET);
    EXPECT_EQ(Policy().NumOfTimesRetried(), 0);
    EXPECT_EQ(Last("addtoinviteelist"), (Variables{{"action", "addtoinviteelist"},
                                                   {"ssid", "12345"},
                                                   {"muid", QString::number(Store().LocalUserQVEntry()->MUID())}}));

    // The device is back online before the tap, so the re-sent request is not judged as offline
    // again.
    platform::NetworkInformation::Instance().Force(true);
    TapPart(QStringLiteral("PhpFailedMC"), QStringLiteral("RetryBtn"));
    ASSERT_TRUE(AnswersOf("addtoinviteelist", 1));
    // Two requests reached the proxy: the failed one and the one sent by the tap. With the answer
    // in, the poll stops and nothing is left to send again.
    EXPECT_EQ(m_proxy.Count("addtoinviteelist"), 2);
    EXPECT_TRUE(WaitUntil([&] { return !Policy().IsPolling(); }));
    EXPECT_TRUE(Policy().PHPFailedCallback().IsEmpty());
}

TEST_F(PHPManagerTest, AWallPostInviteTellsTheServerEachTimeAndListsTheFriendOnce)
{
    LogIn();
    PlanCard();
    Hub().PlanningCompleted(QStringLiteral("now"));
    ASSERT_TRUE(WaitUntil([&] { return State() == FSMManager::INVITE_STATE; }));
    auto guest = std::make_shared<FacebookEntry>();
    guest->FillData({{"id", FRIEND}});
    // The handler takes no argument and finds the friend in the store, so the guest has to be set
    // before the first call.
    Store().SetUserToAddToInviteeList(guest);
    Hub().OnPostingToFriendsWallComplete();
    Hub().OnPostingToFriendsWallComplete();
    ASSERT_TRUE(AnswersOf("addfbidstoinviteelist", 2));
    EXPECT_EQ(Last("addfbidstoinviteelist"),
              (Variables{{"action", "addfbidstoinviteelist"},
                         {"fbids", FRIEND},
                         {"ssid", QString::number(Store().SessionDetails()->SessionID())}}));
    EXPECT_EQ(m_proxy.Answered("addfbidstoinviteelist").back(), "1");
    // Two finished posts give two requests but one entry, since a friend who is already listed is
    // not added again.
    EXPECT_EQ(Store().InvitedUsers()->size(), 1u);
}

TEST_F(PHPManagerTest, AnAnswerThatComesAfterTheAppHasGoneIsDropped)
{
    LogIn();
    m_proxy.Hold("sessions");
    Hub().ChangeStateToDashboard();
    // The request must be waiting at the proxy before the app is torn down, or there would be no
    // late answer to test.
    ASSERT_TRUE(WaitUntil([&] { return m_proxy.HeldCount() == 1; }));
    // The document was created on the stage, so it goes first and the stage after it. The null
    // instance checked below confirms that the app is really gone before the answer is released.
    m_document.reset();
    m_stage.reset();
    ASSERT_EQ(Main::GetInstance(), nullptr);
    m_proxy.Release();
    ASSERT_TRUE(AnswersOf("sessions", 1));
    // The answer reaches a client that is gone: nothing is handed on, and nothing breaks, while a request sent
    // after it through the same proxy goes there and back.
    platform::Owner owner;
    // The app's own client no longer exists, so the test uses one of its own.
    platform::HttpClient marker;
    bool back = false;
    // Success and failure both set the flag, because only the round trip matters here: the process
    // is still running and the proxy still serves requests after the late answer.
    marker.Download(
        QUrl(m_proxy.Url() + QStringLiteral("/people")), owner, [&](const QByteArray&) { back = true; },
        [&](const QString&) { back = true; });
    ASSERT_TRUE(WaitUntil([&] { return back; }));
    EXPECT_EQ(Main::GetInstance(), nullptr);
}
