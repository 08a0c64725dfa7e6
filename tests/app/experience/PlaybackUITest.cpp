// The playback controls over a card of three messages: the two looks, the author of each message with their
// picture, liking and taking a like back, the likes list, the change notice and the analytics of the taps.
#include "PlaybackFixture.h"

#include "core/ui/share/SharePanelUI.h"
#include "core/utilities/Controls.h"
#include "platform/display/TextField.h"
#include "recordamessage/core/ui/PlaybackUI.h"

using recordamessage::PlaybackUI;
using namespace platform;

namespace
{
// SetUp puts up the default card but doesn't make the screen. A test that needs other likes calls
// SetThreeMessageCard again and only then Build, since the screen opens with the likes the card
// holds at that moment.
class PlaybackUITest : public PlaybackFixture
{
protected:
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        SetThreeMessageCard();
    }
    void Build() { m_screen = Show<PlaybackUI>(); }

    // Looks the control up afresh by name inside the "PlaybackMC" child, so Build must have run.
    MovieClip::Ptr Part(const QString& name) const
    {
        return controls::Part(m_screen->ChildAs<MovieClip>(QStringLiteral("PlaybackMC")), name);
    }
    // A field that isn't found reads as an empty string, so a comparison with real text fails
    // instead of crashing.
    QString TextOf(const QString& field) const
    {
        const auto text = controls::Text(m_screen->ChildAs<MovieClip>(QStringLiteral("PlaybackMC")), field);
        return text ? text->Text() : QString();
    }
    // Whether a real tap at the control's centre lands on it.
    bool Takes(const QString& name) const
    {
        // The control is dereferenced unchecked, so the name must exist on the screen.
        const auto control = Part(name);
        // The hit may be a drawing nested in the control, so the loop climbs the parents until it
        // meets the control. Another object lying on top leads up a different chain and gives
        // false.
        const DisplayObject* hit = m_stage->HitTarget(control->BoundsIn(nullptr).center());
        for (; hit; hit = hit->Parent())
            if (hit == control.get())
                return control->IsShown();
        return false;
    }
    void TapPart(const QString& name) { TapOn(Part(name)); }
    // Reads the rows in child order whether or not the list is open. The scroller is a direct
    // child of the screen, not of "PlaybackMC", so Part can't reach it.
    std::vector<QString> ListedNames() const
    {
        std::vector<QString> names;
        for (const auto& child : m_screen->Children())
            if (const auto list = std::dynamic_pointer_cast<ThrowPropsVerticalScroller>(child))
                for (const auto& row : list->MainMC()->Children())
                    if (const auto clip = std::dynamic_pointer_cast<MovieClip>(row))
                        names.push_back(controls::Text(clip, QStringLiteral("Name"))->Text());
        return names;
    }
    // What the answer to a like does to the card before the screen hears of it.
    void AddOwnLike()
    {
        // The like carries PERSON's id, which marks it as the user's own. It goes to the end of
        // the card's likes, so its name is expected last in the list.
        auto like = std::make_shared<SessionLikes>();
        like->FillData(QJsonObject{{"fbid", PERSON}, {"fname", "Ida"}, {"lname", "Noor"}});
        Store().CurrentSessionData()->SessionLikeData().push_back(like);
    }

    // Keeps the screen alive after RemoveFromParent, so that late answers can still be sent to it.
    PlaybackUI::Ptr m_screen;
};

// The first list belongs to the look at rest, the second to the playing look, and the third is
// expected to answer in both.
const QStringList END_CONTROLS{"ReplayBtn", "RefreshBtn"};
const QStringList PLAY_CONTROLS{"StopBtn", "PrevMessage", "NextMessage"};
const QStringList EVERY_LOOK_CONTROLS{"LikeCounter", "ShareBtn", "ReplyBtn", "LikeBtn"};
} // namespace

TEST_F(PlaybackUITest, AtRestOnlyReplayAndRefreshOfTheLookControlsTakeTaps)
{
    Build();
    for (const QString& name : END_CONTROLS + EVERY_LOOK_CONTROLS)
        EXPECT_TRUE(Takes(name)) << name.toStdString();
    for (const QString& name : PLAY_CONTROLS)
        EXPECT_FALSE(Takes(name)) << name.toStdString();
    EXPECT_FALSE(Part("RefreshMsg")->Visible());
    // The screen opens on the first message's author, with the name in capitals.
    EXPECT_EQ(TextOf("Name"), "BEN OKAFOR");
    EXPECT_EQ(TextOf("LikesCounter"), "2 Likes");
    EXPECT_EQ(Part("LikeBtn")->CurrentFrame(), PlaybackUI::NOT_LIKED_FRAME);
}

TEST_F(PlaybackUITest, ReplayPlaysAndTheEndOrStopBringsTheFirstAuthorBack)
{
    Build();
    TapPart("ReplayBtn");
    for (const QString& name : PLAY_CONTROLS + EVERY_LOOK_CONTROLS)
        EXPECT_TRUE(Takes(name)) << name.toStdString();
    for (const QString& name : END_CONTROLS)
        EXPECT_FALSE(Takes(name)) << name.toStdString();
    ASSERT_EQ(Logged("Playback_PlayClicked").size(), 1);
    // Play is logged with SELECTED_MOOD, whereas the reply test expects CARD_MOOD.
    EXPECT_EQ(Logged("Playback_PlayClicked").first().value("moodID").toInt(), SELECTED_MOOD);

    m_screen->SetUserName("Dev Patel", "1004", 1);
    EXPECT_EQ(TextOf("Name"), "DEV PATEL");
    // Next and Previous leave the look to the scene.
    TapPart("NextMessage");
    EXPECT_TRUE(Takes("StopBtn"));

    // Stands for the scene reporting that the card has played to its end.
    m_screen->ShowReplayPlaybackUI();
    EXPECT_TRUE(Takes("ReplayBtn"));
    EXPECT_FALSE(Takes("NextMessage"));
    EXPECT_EQ(TextOf("Name"), "BEN OKAFOR");

    TapPart("ReplayBtn");
    // A name with nothing after the space is accepted too.
    m_screen->SetUserName("Elena ", "1005", 2);
    // Stop changes the look and the author by itself; no call from the scene is made here.
    TapPart("StopBtn");
    EXPECT_TRUE(Takes("ReplayBtn"));
    EXPECT_FALSE(Takes("StopBtn"));
    EXPECT_EQ(TextOf("Name"), "BEN OKAFOR");
}

TEST_F(PlaybackUITest, ALikeWaitsForItsAnswerAndTheAnswerCountsIt)
{
    Build();
    TapPart("LikeBtn");
    EXPECT_EQ(Part("LikeBtn")->CurrentFrame(), PlaybackUI::LIKED_FRAME);
    // The first tap has already turned the button, but its answer is still out. This second tap
    // must do nothing: neither another like nor an unlike is logged.
    TapPart("LikeBtn");
    EXPECT_EQ(Logged("Playback_LikeClicked").size(), 1);
    EXPECT_TRUE(Logged("Playback_UnlikeClicked").isEmpty());
    EXPECT_EQ(TextOf("LikesCounter"), "2 Likes");

    // The card has to change before the screen is told, because the new count and names come from
    // the card's likes.
    AddOwnLike();
    m_screen->OnSessionLiked();
    EXPECT_EQ(TextOf("LikesCounter"), "3 Likes");
    EXPECT_EQ(ListedNames(), (std::vector<QString>{"Ann L.", "Bob M.", "Ida N."}));

    TapPart("LikeBtn");
    EXPECT_EQ(Part("LikeBtn")->CurrentFrame(), PlaybackUI::NOT_LIKED_FRAME);
    // An unlike waits in the same way: the second tap adds no log entry, so one unlike is counted.
    TapPart("LikeBtn");
    EXPECT_EQ(Logged("Playback_UnlikeClicked").size(), 1);
    Store().CurrentSessionData()->RemoveLocalUsersLike();
    m_screen->OnSessionUnliked();
    EXPECT_EQ(TextOf("LikesCounter"), "2 Likes");
    // The answer has freed the button, so this tap counts as a new like.
    TapPart("LikeBtn");
    EXPECT_EQ(Logged("Playback_LikeClicked").size(), 2);
}

TEST_F(PlaybackUITest, ACardTheUserLikedOpensLiked)
{
    // Replaces the card from SetUp with one whose only like is PERSON's, so the button opens in
    // its liked frame and the first tap is an unlike.
    SetThreeMessageCard({{PERSON, "Ida", "Noor"}});
    Build();
    EXPECT_EQ(Part("LikeBtn")->CurrentFrame(), PlaybackUI::LIKED_FRAME);
    // The word stays plural for a count of one.
    EXPECT_EQ(TextOf("LikesCounter"), "1 Likes");
    TapPart("LikeBtn");
    EXPECT_EQ(Logged("Playback_UnlikeClicked").size(), 1);
}

TEST_F(PlaybackUITest, TheCounterOpensAndClosesTheListOfWhoLiked)
{
    SetThreeMessageCard({{"201", "Ann", "Lee"}, {"204", "Dee", ""}, {"205", "<b>Eve</b>", "Öz"}});
    Build();
    EXPECT_FALSE(Part("LstLikesMC")->Visible());
    TapPart("LikeCounter");
    EXPECT_TRUE(Part("LstLikesMC")->Visible());
    // A row shows the first name, a space, the initial of the last name and a dot. An empty last
    // name therefore leaves "Dee .", markup appears as typed, and "Öz" is cut to "Ö".
    EXPECT_EQ(ListedNames(), (std::vector<QString>{"Ann L.", "Dee .", "<b>Eve</b> Ö."}));
    TapPart("LikeCounter");
    EXPECT_FALSE(Part("LstLikesMC")->Visible());
}

TEST_F(PlaybackUITest, ACardWithoutLikesCountsNone)
{
    SetThreeMessageCard({});
    Build();
    EXPECT_EQ(TextOf("LikesCounter"), "0 Likes");
    EXPECT_TRUE(ListedNames().empty());
}

TEST_F(PlaybackUITest, TheChangeNoticeStaysUntilTheCardPlays)
{
    Build();
    m_screen->ShowRefreshMessageTF("New Likes!");
    EXPECT_TRUE(Part("RefreshMsg")->Visible());
    EXPECT_EQ(TextOf("RefreshMsgTF"), "New Likes!");
    TapPart("ReplayBtn");
    EXPECT_FALSE(Part("RefreshMsg")->Visible());
    // Returning to the look at rest must not bring back a notice that Replay has cleared.
    m_screen->ShowReplayPlaybackUI();
    EXPECT_FALSE(Part("RefreshMsg")->Visible());
}

TEST_F(PlaybackUITest, ReplyIsLoggedWithTheCardsMoodInEitherLook)
{
    Build();
    TapPart("ReplyBtn");
    // Switches to the playing look, so the second reply comes from there.
    TapPart("ReplayBtn");
    TapPart("ReplyBtn");
    const auto logged = Logged("Playback_RerecordClicked");
    ASSERT_EQ(logged.size(), 2);
    EXPECT_EQ(logged.first().value("moodID").toInt(), CARD_MOOD);
}

TEST_F(PlaybackUITest, ShareOpensTheSharePanelForThePlayedCard)
{
    Build();
    TapPart("ShareBtn");
    // Asserted, because the next line dereferences the panel.
    ASSERT_TRUE(Overlays().SharePanel());
    EXPECT_EQ(Overlays().SharePanel()->Kind(), SharePanelUI::PLAYBACK_SHARE);
}

TEST_F(PlaybackUITest, TheAuthorsPictureFillsTheFrameAndGoesWithTheAuthor)
{
    Build();
    const auto frame = Part("UsrImg");
    // The picture arrives some time after the screen is built, so it has to be waited for.
    ASSERT_TRUE(WaitUntil([&] { return frame->ChildByName(PlaybackUI::PICTURE_NAME) != nullptr; }));
    const auto picture = frame->ChildByName(PlaybackUI::PICTURE_NAME);
    EXPECT_DOUBLE_EQ(picture->Width(), frame->Width());
    EXPECT_DOUBLE_EQ(picture->Height(), frame->Height());
    EXPECT_EQ(picture->X(), 0);

    m_screen->SetUserName("Dev Patel", "1004", 1);
    // The old picture must go at once, without waiting for the next one, or it would stand beside
    // the wrong name meanwhile.
    EXPECT_EQ(frame->ChildByName(PlaybackUI::PICTURE_NAME), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return frame->ChildByName(PlaybackUI::PICTURE_NAME) != nullptr; }));
}

TEST_F(PlaybackUITest, AnswersAfterTheScreenHasGoneChangeNothing)
{
    Build();
    m_screen->RemoveFromParent();
    m_screen->OnSessionLiked();
    m_screen->ShowRefreshMessageTF("New Message!");
    m_screen->SetUserName("Dev Patel", "1004", 1);
    // Removal empties the screen, and none of the three late calls may put a child back.
    EXPECT_EQ(m_screen->NumChildren(), 0);
}

// A plain TEST, since the address is built by a static function that needs neither stage nor card.
TEST(PlaybackUIAddresses, APictureAddressCarriesTheIdAsOneSegmentAndTheSizesAsTheyAre)
{
    const QUrl service("http://127.0.0.1:8642/people/");
    // A fractional size is written as it is: 59.5 is not rounded.
    EXPECT_EQ(PlaybackUI::ProfilePictureURL(service, "1001", 60, 59.5).toString(),
              "http://127.0.0.1:8642/people/1001/picture?width=60&height=59.5");
    // The slash, question mark, equals sign and hash of the id are escaped, so it can't climb a
    // directory or start a query. The path is read fully encoded because QUrl decodes it by
    // default, which would hide the escapes.
    EXPECT_EQ(PlaybackUI::ProfilePictureURL(service, "../x?y=1#", 60, 60).path(QUrl::FullyEncoded),
              "/people/..%2Fx%3Fy%3D1%23/picture");
}
