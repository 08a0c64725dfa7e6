// A friend's card on its way to the screen and through its controls, against the server, with the voices, the card's
// details and the like answers spoilt at the proxy: the user is always told what went wrong and always has a way on
// or out. Also next, previous and stop through a card of several messages.

#include "ExperienceFixture.h"

#include "core/utilities/Controls.h"
#include "platform/audio/SoundChannel.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace
{
using recordamessage::SceneRenderer;
using recordamessage::SoundManager;

// The card's details with every solo message changed by `change`, which may drop it by returning false.
RecordingProxy::Rewrite ChangeMessages(std::function<bool(QJsonObject& message, int index)> change)
{
    return [change](const QByteArray& answer)
    {
        QJsonObject card = QJsonDocument::fromJson(answer).object();
        QJsonArray kept;
        int index = 0;
        for (const QJsonValue& value : card.value("sessionRecordings").toArray())
        {
            QJsonObject message = value.toObject();
            if (change(message, index++))
                kept << message;
        }
        card.insert("sessionRecordings", kept);
        return QJsonDocument(card).toJson(QJsonDocument::Compact);
    };
}

// A way of spoiling the answers of one action or path at the proxy.
struct Fault
{
    const char* fault;
    std::function<void(RecordingProxy&, const QString&)> spoil;
};
const Fault SERVER_ERROR{"a server error", [](RecordingProxy& proxy, const QString& name) { proxy.FailNext(name, 1); }};
Fault AnsweredWith(const char* fault, const QByteArray& answer)
{
    return {fault, [answer](RecordingProxy& proxy, const QString& name)
            { proxy.RewriteAnswers(name, [answer](const QByteArray&) { return answer; }); }};
}

class PlaybackRoad : public ExperienceFixture
{
protected:
    static constexpr double FIRST_TAKE_SECONDS = 0.4;
    static constexpr double TAKE_STEP_SECONDS = 0.1;

    // The friend's card with one further message of the friend's on each background given.
    int CardOfMessages(const std::vector<int>& moreBackgrounds)
    {
        const int ssid = MakeCardForPerson();
        // Takes of their own lengths: the server takes a post it has just answered for a re-send of it.
        double seconds = FIRST_TAKE_SECONDS;
        for (const int background : moreBackgrounds)
            FriendAddsAMessage(ssid, seconds += TAKE_STEP_SECONDS, background);
        return ssid;
    }
    const SceneRenderer& Scene() const { return *Experience()->Scene(); }
    bool BackOnTheCardList()
    {
        return WaitWithFrames([&] { return State() == FSMManager::DASHBOARD_STATE && Hub().Experience() == nullptr; });
    }
    int LikeFrame() const { return Control("LikeBtn")->CurrentFrame(); }
    void Unspoil(const QString& action)
    {
        m_proxy.RewriteAnswers(action, [](const QByteArray& answer) { return answer; });
    }
};
} // namespace

TEST_F(PlaybackRoad, AVoiceThatCannotBeHadIsLeftOutAndTheOthersPlay)
{
    const Fault faults[] = {SERVER_ERROR, AnsweredWith("an answer that is no sound", "<html>Not here</html>")};
    for (const auto& each : faults)
    {
        const int ssid = CardOfMessages({testassets::BACKGROUND_ROOM});
        each.spoil(m_proxy, VoicePaths(ssid).front());
        const qint64 opened = m_clock->NowMs();
        OpenCard(ssid);
        ASSERT_TRUE(WaitForControls()) << each.fault;
        EXPECT_LT(m_clock->NowMs() - opened, SoundManager::BATCH_STALL_MS) << each.fault << " ends the voice at once";
        EXPECT_FALSE(Overlays().IsLoadingScreenOpen()) << each.fault;
        EXPECT_TRUE(Notifies(SceneRenderer::MESSAGES_SKIPPED)) << each.fault;
        EXPECT_EQ(Scene().CountOfMessages(), 1) << each.fault;
        EXPECT_EQ(Sounds().FailedCount(), 1) << each.fault;

        TapNode(Control("ReplayBtn"));
        EXPECT_TRUE(Sounds().IsVoicePlaying()) << each.fault;
        // The one message that came is the whole card.
        ASSERT_TRUE(PlaysUntil(0)) << each.fault;
        m_stage->KeyDown(Qt::Key_Back, {});
        ASSERT_TRUE(BackOnTheCardList()) << each.fault;
    }
}

TEST_F(PlaybackRoad, AtRestTheBandNamesTheAuthorOfTheFirstMessagePlayed)
{
    const int ssid = MakeCardForPerson();
    PersonAddsAMessage(ssid, FIRST_TAKE_SECONDS + TAKE_STEP_SECONDS);
    SERVER_ERROR.spoil(m_proxy, VoicePaths(ssid).front());
    OpenCard(ssid);
    ASSERT_TRUE(WaitForControls());
    const auto& messages = *Store().CurrentSessionData()->RecordingWrapper()->ListOfSoloRecordings();
    ASSERT_EQ(messages.size(), 2u);
    const auto named = [](const auto& message) { return (message->FirstName() + ' ' + message->LastName()).toUpper(); };
    ASSERT_NE(named(messages[0]), named(messages[1]));
    const auto shown = [&] { return controls::Text(Control("MessageNav"), "Name")->Text(); };
    // The friend's message is left out, so the person's is the first the card plays.
    EXPECT_EQ(shown(), named(messages[1]));
    TapNode(Control("ReplayBtn"));
    ASSERT_TRUE(PlaysUntil(0));
    EXPECT_EQ(shown(), named(messages[1]));
}

TEST_F(PlaybackRoad, WhenNoVoiceComesTheUserIsToldAndLandsOnTheCardList)
{
    const int ssid = CardOfMessages({});
    m_proxy.FailNext(VoicePaths(ssid).front(), 1);
    const qint64 opened = m_clock->NowMs();
    OpenCard(ssid);
    ASSERT_TRUE(BackOnTheCardList());
    EXPECT_LT(m_clock->NowMs() - opened, SoundManager::BATCH_STALL_MS) << "the failure itself ends the voice";
    EXPECT_TRUE(Notifies(SceneRenderer::VOICES_UNAVAILABLE));
}

TEST_F(PlaybackRoad, AVoiceBatchThatStandsStillIsGivenUpOnAfterItsTimeLimit)
{
    const int ssid = CardOfMessages({testassets::BACKGROUND_ROOM});
    const QStringList paths = VoicePaths(ssid);
    for (const QString& path : paths)
        m_proxy.Hold(path);
    OpenCard(ssid);
    ASSERT_TRUE(WaitForExperienceState(ExperienceStates::PLAYBACK_STATE));
    ASSERT_TRUE(
        WaitWithFrames([&] { return Experience()->Scene()->IsWaitingForVoices() && m_proxy.HeldCount() == 2; }));
    // One voice comes; the other never does.
    m_proxy.ReleaseOne();
    ASSERT_TRUE(WaitFor([&] { return Sounds().CompletedCount() == 1; }));
    Advance(SoundManager::BATCH_STALL_MS - 1);
    EXPECT_TRUE(Overlays().IsLoadingScreenOpen());
    Advance(1);
    // Given up on at once, not later by the request's own time limit.
    EXPECT_TRUE(WaitFor([&] { return Sounds().AllSoundsHaveBeenDownloaded(); }));
    EXPECT_EQ(Sounds().FailedCount(), 1);
    ASSERT_TRUE(WaitForControls());
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    EXPECT_TRUE(Notifies(SceneRenderer::MESSAGES_SKIPPED));
    EXPECT_EQ(Scene().CountOfMessages(), 1);
    m_proxy.Release();
}

TEST_F(PlaybackRoad, MessagesThatCannotBeShownAreLeftOutAndACardWithNoneSaysSo)
{
    const struct
    {
        const char* card;
        RecordingProxy::Rewrite details;
        int shown;
        QString notice;
    } cards[] = {
        {"a character not among the mood's assets",
         ChangeMessages(
             [](QJsonObject& message, int index)
             {
                 if (index == 1)
                     message.insert("charID", "999");
                 return true;
             }),
         2, SceneRenderer::MESSAGES_SKIPPED},
        {"group messages only",
         ChangeMessages(
             [](QJsonObject& message, int)
             {
                 message.insert("rectype", "group");
                 return true;
             }),
         0, SceneRenderer::NOTHING_TO_PLAY},
        {"no messages", ChangeMessages([](QJsonObject&, int) { return false; }), 0, SceneRenderer::NOTHING_TO_PLAY},
    };
    for (const auto& each : cards)
    {
        const int ssid = CardOfMessages({testassets::BACKGROUND_ROOM, testassets::BACKGROUND_SKY});
        m_proxy.RewriteAnswers("getsessiondetails", each.details);
        OpenCard(ssid);
        ASSERT_TRUE(WaitForControls()) << each.card;
        EXPECT_FALSE(Overlays().IsLoadingScreenOpen()) << each.card;
        EXPECT_TRUE(Notifies(each.notice)) << each.card;
        EXPECT_EQ(Scene().CountOfMessages(), each.shown) << each.card;
        // Replay on a card with nothing to play ends at once; Reply and the back key lead on.
        TapNode(Control("ReplayBtn"));
        EXPECT_EQ(AtRest(), each.shown == 0) << each.card;
        m_stage->KeyDown(Qt::Key_Back, {});
        ASSERT_TRUE(BackOnTheCardList()) << each.card;
        Unspoil("getsessiondetails");
    }
}

TEST_F(PlaybackRoad, EachMessagePlaysTheLoopOfItsOwnBackground)
{
    // Message 2's background is not among the mood's assets, so the message is left out; the room and the sky each
    // have a loop of their own.
    const int ssid =
        CardOfMessages({testassets::BACKGROUND_SKY, testassets::BACKGROUND_ROOM, testassets::BACKGROUND_SKY});
    m_proxy.RewriteAnswers("getsessiondetails", ChangeMessages(
                                                    [](QJsonObject& message, int index)
                                                    {
                                                        if (index == 1)
                                                            message.insert("bgID", "998");
                                                        return true;
                                                    }));
    OpenCard(ssid);
    ASSERT_TRUE(WaitForControls());
    ASSERT_EQ(Scene().CountOfMessages(), 3);
    TapNode(Control("ReplayBtn"));
    // The loop that plays is the one that the message's own background id finds.
    const auto loopOf = [&](int background)
    {
        const auto playing = Sounds().CurrentBGSound();
        Sounds().PlayBGSound(QString::number(background));
        return playing == Sounds().CurrentBGSound() ? playing : nullptr;
    };
    ASSERT_TRUE(PlaysUntil(2));
    ASSERT_TRUE(WaitFor([&] { return Sounds().IsBGSoundPlaying(); }));
    const auto room = loopOf(testassets::BACKGROUND_ROOM);
    EXPECT_TRUE(room) << "message 2 plays the room's loop";
    ASSERT_TRUE(PlaysUntil(3));
    const auto sky = loopOf(testassets::BACKGROUND_SKY);
    EXPECT_TRUE(sky) << "message 3 plays the sky's loop";
    EXPECT_NE(room, sky);
}

TEST_F(PlaybackRoad, NextPreviousAndStopMoveThroughACardOfThreeMessages)
{
    const int ssid = CardOfMessages({testassets::BACKGROUND_ROOM, testassets::BACKGROUND_SKY});
    OpenCard(ssid);
    ASSERT_TRUE(WaitForControls());
    ASSERT_EQ(Scene().CountOfMessages(), 3);
    TapNode(Control("ReplayBtn"));
    ASSERT_EQ(Scene().PlayingNumber(), 1);

    // Each step plays its message from the start, with its voice; previous on the first ends the card.
    const struct
    {
        const char* control;
        int playing;
    } steps[] = {{"NextMessage", 2}, {"NextMessage", 3}, {"PrevMessage", 2}, {"PrevMessage", 1}};
    for (const auto& step : steps)
    {
        TapNode(Control(step.control));
        EXPECT_EQ(Scene().PlayingNumber(), step.playing) << step.control << " to " << step.playing;
        EXPECT_TRUE(Playing());
        EXPECT_TRUE(Sounds().IsVoicePlaying());
    }
    TapNode(Control("PrevMessage"));
    EXPECT_TRUE(AtRest());
    EXPECT_FALSE(Sounds().IsVoicePlaying());

    // Next on the last message ends the card too.
    TapNode(Control("ReplayBtn"));
    TapNode(Control("NextMessage"));
    TapNode(Control("NextMessage"));
    ASSERT_EQ(Scene().PlayingNumber(), 3);
    TapNode(Control("NextMessage"));
    EXPECT_TRUE(AtRest());

    // Stop on message 3, whose sky loop plays, ends the voice and the loop.
    TapNode(Control("ReplayBtn"));
    TapNode(Control("NextMessage"));
    TapNode(Control("NextMessage"));
    ASSERT_TRUE(WaitFor([&] { return Sounds().IsBGSoundPlaying(); }));
    TapNode(Control("StopBtn"));
    EXPECT_TRUE(AtRest());
    EXPECT_EQ(platform::SoundChannel::PlayingCount(), 0);
}

TEST_F(PlaybackRoad, ALikeOrUnlikeThatFailsIsToldAndTheHeartTakesTapsAgain)
{
    const Fault faults[] = {SERVER_ERROR, AnsweredWith("a refusal", "false")};
    OpenCard(CardOfMessages({}));
    ASSERT_TRUE(WaitForControls());
    for (const auto& each : faults)
    {
        each.spoil(m_proxy, "likesession");
        ASSERT_EQ(LikeFrame(), 1) << each.fault;
        TapNode(Control("LikeBtn"));
        EXPECT_EQ(LikeFrame(), 2) << each.fault;
        EXPECT_TRUE(Notifies(recordamessage::RecordAMessageMain::LIKE_FAILED)) << each.fault;
        EXPECT_EQ(LikeFrame(), 1) << each.fault;
        EXPECT_TRUE(Store().CurrentSessionData()->SessionLikeData().empty()) << each.fault;
        Unspoil("likesession");

        // Tapped again, the like goes through; taking it back can fail the same way.
        TapNode(Control("LikeBtn"));
        ASSERT_TRUE(WaitFor([&] { return Store().CurrentSessionData()->SessionLikeData().size() == 1; }));
        EXPECT_EQ(LikeFrame(), 2) << each.fault;
        each.spoil(m_proxy, "unlikesession");
        TapNode(Control("LikeBtn"));
        EXPECT_EQ(LikeFrame(), 1) << each.fault;
        EXPECT_TRUE(Notifies(recordamessage::RecordAMessageMain::UNLIKE_FAILED)) << each.fault;
        EXPECT_EQ(LikeFrame(), 2) << each.fault;
        EXPECT_EQ(controls::Text(Control("LikeCounter"), "LikesCounter")->Text(), "1 Likes") << each.fault;
        Unspoil("unlikesession");
        TapNode(Control("LikeBtn"));
        ASSERT_TRUE(WaitFor([&] { return Store().CurrentSessionData()->SessionLikeData().empty(); }));
        EXPECT_EQ(LikeFrame(), 1) << each.fault;
    }
}
