// The app's link to the social network in the real app, logged in on the people service through the recording
// proxy: wall posts through the feed sheet, judged by the kind of the screen that opened them, and the friends list
// as it reaches the app.
#include "AnalyticsLines.h"
#include "ProxyFixture.h"

#include "core/ui/overlays/NotificationsUI.h"
#include "core/ui/share/FacebookFriendWallpostUI.h"
#include "core/utilities/Controls.h"
#include "managers/FacebookManager.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace
{
const QString HOST = QStringLiteral("1001");
const QString FEED = QStringLiteral("/graph/me/feed");
const QString FRIENDS = QStringLiteral("/graph/me/friends");
const QString DIALOG_FAILED = QStringLiteral("Ugh! Something went wrong. Please retry.");
constexpr qint64 SLIDE_MS = static_cast<qint64>(NotificationsUI::SLIDE_SECONDS * 1000);

class FacebookManagerTest : public ProxyFixture
{
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        StartBehindProxy(true);
    }

    // The held login is taken up by a new login state; the friends reach the server once the home screen is in.
    void LogIn()
    {
        HoldLogin(HOST);
        Hub().ChangeStateToLogin();
        ASSERT_TRUE(WaitUntil([&] { return m_proxy.Answered(QStringLiteral("registeruserfriends")).size() == 1; }));
    }

    void TapNamed(const QString& name)
    {
        const auto node = m_stage->FindByName(name);
        ASSERT_TRUE(node) << name.toStdString();
        Tap(node->BoundsIn(nullptr).center());
    }
    FacebookFriendWallpostUI& WallPost() const { return *Overlays().FacebookFriendWallPost(); }
    void TapRow(const QString& name)
    {
        for (const auto& row : WallPost().Rows())
            if (row.name == name)
                return Tap(row.clip->BoundsIn(nullptr).center());
        FAIL() << name.toStdString();
    }
    void TapMyWall() { Tap(controls::Part(WallPost().Drawn(), QStringLiteral("MyWall"))->BoundsIn(nullptr).center()); }

    // The names of the feed events logged so far.
    static QStringList FeedEvents()
    {
        QStringList names;
        for (const auto& line : AnalyticsLines())
            if (line["name"].toString().contains(QStringLiteral("_Share_FB_")))
                names << line["name"].toString();
        return names;
    }
};
} // namespace

// Every outcome of every kind is logged under its own name, once, whatever the kinds posted before; a failed post
// also tells the user.
TEST_F(FacebookManagerTest, EachWallPostIsLoggedUnderItsKindAsPostedCancelledOrFailed)
{
    LogIn();
    const struct
    {
        QString screen;
        bool ownWall;
        QString prefix;
    } kinds[] = {
        {FacebookFriendWallpostUI::INVITE_STATE, true, "Invite_Share_FB_OwnWall_"},
        {FacebookFriendWallpostUI::INVITE_STATE, false, "Invite_Share_FB_FriendWall_"},
        {FacebookFriendWallpostUI::PLAYBACK_STATE, true, "Playback_Share_FB_OwnWall_"},
        {FacebookFriendWallpostUI::PLAYBACK_STATE, false, "Playback_Share_FB_FriendWall_"},
    };
    const struct
    {
        const char* button;
        bool fails;
        QString outcome;
    } outcomes[] = {{"Post", false, "Success"}, {"Cancel", false, "Cancel"}, {"Post", true, "Fail"}};
    int posts = 0;
    for (const auto& kind : kinds)
        for (const auto& outcome : outcomes)
        {
            const QString expected = kind.prefix + outcome.outcome;
            SCOPED_TRACE(expected.toStdString());
            Hub().ShowFacebookFriendWallPostUI(kind.screen);
            if (kind.ownWall)
                TapMyWall();
            else
                TapRow(QStringLiteral("Ben Okafor"));
            ASSERT_TRUE(WaitUntil([&] { return m_stage->FindByName(QStringLiteral("feedSheet")) != nullptr; }));
            if (outcome.fails)
                m_proxy.FailNext(FEED, 1);
            const QStringList before = FeedEvents();
            TapNamed(QString::fromLatin1(outcome.button));
            ++posts;
            ASSERT_TRUE(WaitUntil([&] { return FeedEvents().size() > before.size(); }));
            EXPECT_EQ(FeedEvents().mid(before.size()), QStringList{expected});
            EXPECT_EQ(m_proxy.Sent(FEED).size(), posts);
            Advance(SLIDE_MS);
            const auto& bar = Overlays().Notifications();
            EXPECT_EQ(bar->IsShown() && bar->ShownMessage() == DIALOG_FAILED, outcome.fails);
            // The warning goes up before the next post.
            bar->HideUI();
            Advance(SLIDE_MS);
        }
    // The friend's wall of the invite kind was posted to once: the friend is invited, and the step unlocked.
    EXPECT_TRUE(Store().CanProceedFromInviteState());
}

// The service lists the friends by their names as stored, capitals first; the app lists them by first name with no
// regard to letter case.
TEST_F(FacebookManagerTest, FriendsComeSortedByFirstNameWhateverTheCase)
{
    m_proxy.RewriteAnswers(FRIENDS,
                           [](const QByteArray&)
                           {
                               QJsonArray data;
                               for (const auto& [id, first] : {std::pair{"7", "bob"}, std::pair{"8", "Carol"},
                                                               std::pair{"9", "alice"}, std::pair{"10", "Bea"}})
                                   data.append(QJsonObject{{"id", id}, {"first_name", first}, {"last_name", "Lane"}});
                               return QJsonDocument(QJsonObject{{"data", data}}).toJson(QJsonDocument::Compact);
                           });
    LogIn();
    QStringList names;
    for (const auto& entry : *Store().FacebookFriendsList())
        names << entry->FirstName();
    EXPECT_EQ(names, (QStringList{"alice", "Bea", "bob", "Carol"}));
    // They reach the server in that order too.
    const QString sent =
        RecordingProxy::AsMap(m_proxy.Sent(QStringLiteral("registeruserfriends")).front()).value("friends");
    QStringList sentNames;
    for (const QJsonValue& each : QJsonDocument::fromJson(sent.toUtf8()).object().value("data").toArray())
        sentNames << each.toObject().value("FirstName").toString();
    EXPECT_EQ(sentNames, names);
}
