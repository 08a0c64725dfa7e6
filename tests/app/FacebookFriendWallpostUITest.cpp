/*
 * Opens the wall post screen through the hub over a stored list of three friends, then taps, types
 * and advances the clock as a user would. The helpers read the result back from the drawn parts
 * and the rows, looking the open screen up again at each call. No real feed dialog is awaited: its
 * end is emitted on the extension's signals, which is what turns a tapped friend into an invited
 * one. The last test also checks the post texts, which are built from the stored user and card
 * without the screen.
 */
#include "ShareFixture.h"

#include "core/ui/share/FacebookFriendWallpostUI.h"
#include "core/ui/share/ShareTexts.h"
#include "core/utilities/SearchField.h"
#include "managers/FacebookManager.h"

using namespace platform;

namespace
{
class FacebookFriendWallpostUITest : public ShareFixture
{
protected:
    void SetUp() override
    {
        ShareFixture::SetUp();
        auto friends = std::make_shared<FacebookEntry::List>();
        // The lower-case "joanne" is there for the search: "ann" is found in "Anna Bell" and
        // "joanne Fox" but not in "Bob Stone".
        for (const auto& [id, first, last] :
             {std::tuple{"1", "Anna", "Bell"}, std::tuple{"2", "Bob", "Stone"}, std::tuple{"3", "joanne", "Fox"}})
        {
            auto entry = std::make_shared<FacebookEntry>();
            entry->FillData(QJsonObject{{"id", id}, {"first_name", first}, {"last_name", last}});
            friends->push_back(entry);
        }
        Store().SetFacebookFriendsList(friends);
    }
    // Dereferences the layer's current screen, so it may be called only while one is open. A
    // reference kept across closing and reopening would point at the old screen.
    FacebookFriendWallpostUI& Screen() const { return *Layer().FacebookFriendWallPost(); }
    QStringList Shown() const
    {
        QStringList names;
        for (const auto& row : Screen().Rows())
            names << row.name;
        return names;
    }
    // Gives the frame of the row's right-hand part, which shows whether the friend is invited; 0
    // means that no row with this name is shown.
    int FrameOf(const QString& name) const
    {
        for (const auto& row : Screen().Rows())
            if (row.name == name)
                return row.clip->ChildAs<MovieClip>("RightContent")->CurrentFrame();
        return 0;
    }
    TextField& SearchText() const { return *controls::Text(Screen().Drawn(), "SearchField"); }
    bool Visible(const QString& part) const { return controls::Part(Screen().Drawn(), part)->Visible(); }
    // FAIL leaves only this helper: the failure is recorded, but the calling test runs on.
    void TapRow(const QString& name)
    {
        for (const auto& row : Screen().Rows())
            if (row.name == name)
                return Tap(row.clip->BoundsIn(nullptr).center());
        FAIL() << name.toStdString();
    }
    // The social extension's report of the open feed dialog.
    void FeedDialogFinished() { Hub().Facebook()->Extension().m_dialogFinished.Emit("post-1"); }
    void FeedDialogCancelled() { Hub().Facebook()->Extension().m_dialogCancelled.Emit(); }
};
} // namespace

TEST_F(FacebookFriendWallpostUITest, OneSearchRunsAQuietSecondAfterTheLastLetterWhateverTheLetterCase)
{
    Hub().ShowFacebookFriendWallPostUI(FacebookFriendWallpostUI::MENU_SHARE);
    EXPECT_EQ(Shown(), (QStringList{"Anna Bell", "Bob Stone", "joanne Fox"}));
    EXPECT_EQ(SearchText().ShownText(), FacebookFriendWallpostUI::DEFAULT_SEARCH_TEXT);
    // The letters come at 0, 400 and 800 ms, so a delay counted from the first one would have run
    // out before this loop ends at 1200 ms.
    for (const char* letter : {"A", "n", "N"})
    {
        SearchText().Type(letter);
        EXPECT_TRUE(Visible("SearchProcess"));
        Advance(400);
    }
    // The loop already waited 400 ms after the last letter. 400 + 599 = 999 ms leaves the list
    // whole, and the one millisecond after that starts the search.
    Advance(599);
    EXPECT_EQ(Shown().size(), 3);
    Advance(1);
    EXPECT_EQ(Shown(), (QStringList{"Anna Bell", "joanne Fox"}));
    EXPECT_FALSE(Visible("SearchProcess"));

    // The space is part of what is looked for.
    SearchText().Type(" ");
    // The field now holds "AnN " with its space. "ann" is followed by "a" in Anna and by "e" in
    // joanne, so neither matches; a trimmed search would still find both.
    Advance(SearchField::SEARCH_DELAY_MS);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_TRUE(Visible("NoSearchResults"));

    // Keys go to the stage, not to the field, so the field needs the focus first. Four backspaces
    // take away the three letters and the space.
    SearchText().RequestFocus();
    for (int i = 0; i < 4; ++i)
        m_stage->KeyDown(Qt::Key_Backspace, {});
    Advance(SearchField::SEARCH_DELAY_MS);
    EXPECT_EQ(Shown().size(), 3);
    EXPECT_FALSE(Visible("NoSearchResults"));
    EXPECT_EQ(SearchText().ShownText(), FacebookFriendWallpostUI::DEFAULT_SEARCH_TEXT);
}

TEST_F(FacebookFriendWallpostUITest, DoneDuringTheSearchDelayClosesTheScreenAndNoSearchFollows)
{
    Hub().ShowFacebookFriendWallPostUI(FacebookFriendWallpostUI::MENU_SHARE);
    // A weak pointer, so that the test itself does not keep the closed screen alive.
    const std::weak_ptr<FacebookFriendWallpostUI> screen = Layer().FacebookFriendWallPost();
    SearchText().Type("bo");
    // The press alone closes the screen; the release comes later and at another place.
    m_stage->PointerPress(Find("GreenMC")->BoundsIn(nullptr).center());
    EXPECT_FALSE(Layer().IsFacebookWallPostUIOpen());
    m_stage->PointerRelease(QPointF(320, 1100));
    // The search for "bo" would fall due within this time. That the screen is gone afterwards
    // shows that no pending delay holds on to it.
    Advance(SearchField::SEARCH_DELAY_MS);
    EXPECT_TRUE(screen.expired());
}

TEST_F(FacebookFriendWallpostUITest, AFinishedInvitePostMarksTheFriendInvitedThroughSearchesAndReopenings)
{
    Enter(FSMManager::LOGIN_STATE);
    Enter(FSMManager::INVITE_STATE);
    TapNamed("FacebookBtn");
    ASSERT_TRUE(Layer().IsFacebookWallPostUIOpen());
    EXPECT_EQ(Screen().Kind(), FacebookFriendWallpostUI::INVITE_STATE);

    TapRow("Anna Bell");
    EXPECT_EQ(Hub().Facebook()->NewsFeedFor(), FacebookManager::NEWS_FEED_FOR_INVITE_FRIENDS_WALL);
    // The friend is noted at the tap, before the dialog's outcome is known; only a finished post
    // makes an invitee of them.
    EXPECT_EQ(Store().UserToAddToInviteeList()->FBID(), "1");
    FeedDialogCancelled();
    EXPECT_EQ(FrameOf("Anna Bell"), FacebookFriendWallpostUI::NORMAL_FRAME);
    EXPECT_FALSE(Store().CanProceedFromInviteState());

    // The same friend is posted to twice, and the list of invited users must still count one.
    TapRow("Anna Bell");
    FeedDialogFinished();
    TapRow("Anna Bell");
    FeedDialogFinished();
    EXPECT_EQ(FrameOf("Anna Bell"), FacebookFriendWallpostUI::INVITED_FRAME);
    EXPECT_EQ(FrameOf("Bob Stone"), FacebookFriendWallpostUI::NORMAL_FRAME);
    EXPECT_EQ(Store().InvitedUsers()->size(), 1u);
    EXPECT_TRUE(Store().CanProceedFromInviteState());

    // "a" keeps Anna and joanne and drops Bob, so the mark has to stay with its friend while the
    // rows change.
    SearchText().Type("a");
    Advance(SearchField::SEARCH_DELAY_MS);
    EXPECT_EQ(FrameOf("Anna Bell"), FacebookFriendWallpostUI::INVITED_FRAME);
    EXPECT_EQ(FrameOf("joanne Fox"), FacebookFriendWallpostUI::NORMAL_FRAME);

    TapNamed("GreenMC");
    Hub().ShowFacebookFriendWallPostUI(FacebookFriendWallpostUI::INVITE_STATE);
    EXPECT_EQ(FrameOf("Anna Bell"), FacebookFriendWallpostUI::INVITED_FRAME);
}

TEST_F(FacebookFriendWallpostUITest, WithoutFriendsTheOwnWallStillTakesAPostAndItsTextsFollowTheKind)
{
    // Replaces the three friends from SetUp with an empty list, not with a null one.
    Store().SetFacebookFriendsList(std::make_shared<FacebookEntry::List>());
    Enter(FSMManager::LOGIN_STATE);
    Hub().ShowFacebookFriendWallPostUI(FacebookFriendWallpostUI::MENU_SHARE);
    EXPECT_TRUE(Visible("NoFriends"));
    EXPECT_FALSE(Visible("SearchMC"));
    EXPECT_TRUE(Shown().isEmpty());
    TapNamed("MyWall");
    EXPECT_EQ(Hub().Facebook()->NewsFeedFor(), FacebookManager::NEWS_FEED_FOR_MENU_SHARE_OWN_WALL);

    // The post of the app carries the download link and nothing of a card; a played card's post is titled with the
    // user's own name, whoever made the card.
    auto me = std::make_shared<FacebookEntry>();
    me->FillData(QJsonObject{{"id", "9"}, {"first_name", "Kim"}});
    Store().SetLocalUserFBEntry(me);
    // The host is Lou and the local user Kim, so a title built from the wrong name would show.
    Store().CurrentSessionData()->SetInitialSessionData(QJsonObject{
        {"sessionName", "Gran's Day"}, {"hostFirstName", "Lou"}, {"html5PlayerLink", "http://c.example/1"}});
    const WallPostTexts app = share_texts::WallPost(FacebookFriendWallpostUI::MENU_SHARE);
    EXPECT_EQ(app.name, "Kim is using Vemblo Rorir to celebrate occasions!");
    EXPECT_EQ(app.link, Hub().DownloadAppURL());
    EXPECT_TRUE(app.picture.endsWith("/images/qv-fb-share.png"));
    const WallPostTexts played = share_texts::WallPost(FacebookFriendWallpostUI::PLAYBACK_STATE);
    EXPECT_EQ(played.name, "Kim created a card called Gran's Day");
    EXPECT_EQ(played.link, "http://c.example/1");
    EXPECT_EQ(played.caption, "Click to check out this card!");
}
