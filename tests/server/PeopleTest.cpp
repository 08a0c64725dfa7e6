// The people service: logins without passwords, the Graph paths, the extra permission, feed posts and pictures.
#include "ServerTest.h"

#include <QDate>
#include <QImage>
#include <QUrlQuery>

// Logs people in by id or by name and uses the access token they get for the Graph paths. Login
// returns just the token and Graph puts it into the address of a request, so a test usually logs
// in first and then reads the person, the friends or the permissions. What a token may see can
// grow while it is in use, which the birthday test relies on. Names, feed posts and pictures are
// checked through the plain answers and their status codes.
class People : public ServerTest
{
protected:
    // The key says how the person is named in the form, such as id. The scope asks for
    // friends_birthday too, though the login does not grant it. An answer without a token gives an
    // empty string.
    QString Login(const QString& key, const QString& value)
    {
        return m_server
            .Post(QStringLiteral("/people/login"),
                  {{key, value}, {QStringLiteral("scope"), QStringLiteral("basic_info,email,user_birthday,friends_birthday")}})
            .Json()
            .object()
            .value(QStringLiteral("access_token"))
            .toString();
    }
    // The path, token and fields go into the address as they are, so pass only text that needs no
    // escaping. An answer that is not a JSON object comes back as an empty one.
    QJsonObject Graph(const QString& path, const QString& token, const QString& fields = {})
    {
        QString url = QStringLiteral("/graph/") + path + QStringLiteral("?access_token=") + token;
        if (!fields.isEmpty())
            url += QStringLiteral("&fields=") + fields;
        return m_server.Get(url).Json().object();
    }
};

TEST_F(People, SeededPeopleAreEachOthersFriendsAndBirthdaysNeedTheExtraPermission)
{
    EXPECT_EQ(m_server.Get(QStringLiteral("/people")).Json().object().value(QStringLiteral("data")).toArray().size(), 12);
    const QString token = Login(QStringLiteral("id"), HOST);
    ASSERT_FALSE(token.isEmpty());
    const QJsonObject me = Graph(QStringLiteral("me"), token);
    EXPECT_EQ(me.value(QStringLiteral("id")).toString(), HOST);
    EXPECT_EQ(me.value(QStringLiteral("first_name")).toString(), QStringLiteral("Ada"));
    // One's own birthday is shown without the extra permission.
    EXPECT_EQ(me.value(QStringLiteral("birthday")).toString(), QStringLiteral("03/14/1991"));

    const QString fields = QStringLiteral("installed,first_name,last_name,devices,gender,birthday");
    QJsonArray friends = Graph(QStringLiteral("me/friends"), token, fields).value(QStringLiteral("data")).toArray();
    // Twelve people are seeded, and the one logged in is not her own friend.
    ASSERT_EQ(friends.size(), 11);
    for (const QJsonValue& value : friends)
        EXPECT_FALSE(value.toObject().contains(QStringLiteral("birthday")));
    // The permissions are the keys of a single object inside the data array. One that was not
    // granted is absent.
    QJsonObject permissions = Graph(QStringLiteral("me/permissions"), token).value(QStringLiteral("data")).toArray()[0].toObject();
    EXPECT_FALSE(permissions.contains(QStringLiteral("friends_birthday")));
    EXPECT_TRUE(permissions.contains(QStringLiteral("user_birthday")));

    // The grant applies to the token already in hand; the requests that follow use it without
    // another login.
    EXPECT_EQ(m_server.Post(QStringLiteral("/graph/me/permissions"),
                            {{QStringLiteral("access_token"), token}, {QStringLiteral("permission"), QStringLiteral("friends_birthday")}})
                  .m_status,
              200);
    permissions = Graph(QStringLiteral("me/permissions"), token).value(QStringLiteral("data")).toArray()[0].toObject();
    EXPECT_EQ(permissions.value(QStringLiteral("friends_birthday")).toInt(), 1);
    friends = Graph(QStringLiteral("me/friends"), token, fields).value(QStringLiteral("data")).toArray();
    // Birthdays begin with month and day, as in 03/14/1991, so the start of the text is enough to
    // find today's.
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd"));
    int withBirthday = 0;
    int birthdayToday = 0;
    for (const QJsonValue& value : friends)
    {
        // A friend without a birthday gives an empty text here. Each comparison then adds 0 or 1
        // to its count.
        const QString birthday = value.toObject().value(QStringLiteral("birthday")).toString();
        withBirthday += !birthday.isEmpty();
        birthdayToday += birthday.startsWith(today);
        EXPECT_FALSE(value.toObject().value(QStringLiteral("gender")).toString().isEmpty());
    }
    // Even with the permission some friends show no birthday: between 6 and 10 of the 11 have one.
    EXPECT_LT(withBirthday, 11);
    EXPECT_GE(withBirthday, 6);
    // This must hold on whatever day the test runs, so one friend's birthday has to follow the
    // calendar instead of being a fixed date.
    EXPECT_EQ(birthdayToday, 1);
    EXPECT_EQ(m_server.Get(QStringLiteral("/graph/me?access_token=nope")).m_status, 401);
}

TEST_F(People, ATypedNameIsTheSamePersonEveryTime)
{
    // The name is typed with extra spaces at both ends and in the middle, none of which may change
    // whose id it gives.
    const auto idOf = [&] {
        return m_server.Post(QStringLiteral("/people/login"), {{QStringLiteral("name"), QStringLiteral("  Zoë   Quinn ")}})
            .Json()
            .object()
            .value(QStringLiteral("id"))
            .toString();
    };
    const QString id = idOf();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(idOf(), id);
    ServerProcess elsewhere; // a new data folder
    ASSERT_TRUE(elsewhere.Start());
    // This server has never seen the name, so the same id can only come from the name itself and
    // not from a counter or a stored entry. Small letters and single spaces must lead to it too.
    EXPECT_EQ(elsewhere.Post(QStringLiteral("/people/login"), {{QStringLiteral("name"), QStringLiteral("zoë quinn")}})
                  .Json()
                  .object()
                  .value(QStringLiteral("id"))
                  .toString(),
              id);
    const QString token = Login(QStringLiteral("id"), id);
    EXPECT_EQ(Graph(QStringLiteral("me"), token).value(QStringLiteral("last_name")).toString(), QStringLiteral("Quinn"));
    // All twelve seeded people are friends of a newcomer, who is not one of them.
    EXPECT_EQ(Graph(QStringLiteral("me/friends"), token).value(QStringLiteral("data")).toArray().size(), 12);
    // An unknown name makes a new person, but an unknown id is refused.
    EXPECT_EQ(m_server.Post(QStringLiteral("/people/login"), {{QStringLiteral("id"), QStringLiteral("31337")}}).m_status, 404);
}

TEST_F(People, ASeededPersonsWholeNameIsThatPersonAndNoFriendOfHerOwn)
{
    const auto login = [&](const QString& name) {
        return m_server.Post(QStringLiteral("/people/login"), {{QStringLiteral("name"), name}}).Json().object();
    };
    // Case and spacing are ignored when the name is matched, and the answer gives the name in its
    // proper spelling.
    const QJsonObject elena = login(QStringLiteral(" elena   ROSSI "));
    EXPECT_EQ(elena.value(QStringLiteral("id")).toString(), QStringLiteral("1005"));
    EXPECT_EQ(elena.value(QStringLiteral("name")).toString(), QStringLiteral("Elena Rossi"));
    const QJsonArray friends =
        Graph(QStringLiteral("me/friends"), elena.value(QStringLiteral("access_token")).toString())
            .value(QStringLiteral("data"))
            .toArray();
    // With the seeded Elena left out, 11 of the 12 remain. Had the typed name made a second
    // person, there would be 12 friends, as for any newcomer.
    EXPECT_EQ(friends.size(), 11);
    for (const QJsonValue& value : friends)
        EXPECT_NE(value.toObject().value(QStringLiteral("id")).toString(), QStringLiteral("1005"));
    // Part of a name is still a name of its own.
    EXPECT_NE(login(QStringLiteral("Elena")).value(QStringLiteral("id")).toString(), QStringLiteral("1005"));
    // Only the login as plain Elena added somebody: 12 seeded people and one more.
    EXPECT_EQ(m_server.Get(QStringLiteral("/people")).Json().object().value(QStringLiteral("data")).toArray().size(),
              13);
}

TEST_F(People, FeedPostsAreRecordedAsPostedCancelledOrFailed)
{
    const QString token = Login(QStringLiteral("id"), HOST);
    // Only the recipient, the outcome and the link vary. The message and the picture are empty in
    // every post, so empty fields must be accepted.
    const auto post = [&](const QString& to, const QString& outcome, const QString& link) {
        return m_server.Post(QStringLiteral("/graph/me/feed"),
                             {{QStringLiteral("access_token"), token}, {QStringLiteral("to"), to},
                              {QStringLiteral("name"), QStringLiteral("Ada created a card called Hi")},
                              {QStringLiteral("caption"), QStringLiteral("Click to check out this card!")},
                              {QStringLiteral("message"), QString()}, {QStringLiteral("description"), QStringLiteral("d")},
                              {QStringLiteral("link"), link}, {QStringLiteral("picture"), QString()},
                              {QStringLiteral("outcome"), outcome}});
    };
    const QString link = m_server.Url() + QStringLiteral("/card/ABCDEF");
    EXPECT_EQ(post(FRIEND, QStringLiteral("post"), link).Json().object().value(QStringLiteral("result")).toString(),
              QStringLiteral("posted"));
    // A cancelled post needs no recipient.
    EXPECT_EQ(post(QString(), QStringLiteral("cancel"), link).Json().object().value(QStringLiteral("result")).toString(),
              QStringLiteral("cancelled"));
    // A person who is not a friend cannot be posted to. The refusal still has a JSON body with a
    // result, next to its status of 400.
    const HttpResult stranger = post(QStringLiteral("777"), QStringLiteral("post"), link);
    EXPECT_EQ(stranger.m_status, 400);
    EXPECT_EQ(stranger.Json().object().value(QStringLiteral("result")).toString(), QStringLiteral("failed"));
    // The recipient is the one accepted above, so the link alone causes the refusal.
    EXPECT_EQ(post(FRIEND, QStringLiteral("post"), QStringLiteral("javascript:alert(1)")).m_status, 400);
}

TEST_F(People, ProfilePicturesAreDrawnAtTheSizeAsked)
{
    const HttpResult picture = m_server.Get(QStringLiteral("/1003/picture?width=170&height=120"));
    EXPECT_EQ(picture.m_contentType, "image/png");
    const QImage image = QImage::fromData(picture.m_body, "PNG");
    EXPECT_EQ(image.size(), QSize(170, 120));
    // The same request gives the same bytes each time, while another person's id, just below,
    // gives a different picture.
    EXPECT_EQ(m_server.Get(QStringLiteral("/1003/picture?width=170&height=170")).m_body,
              m_server.Get(QStringLiteral("/1003/picture?width=170&height=170")).m_body);
    EXPECT_NE(m_server.Get(QStringLiteral("/1004/picture?width=170&height=170")).m_body,
              m_server.Get(QStringLiteral("/1003/picture?width=170&height=170")).m_body);
    // Sizes out of range are brought to the nearest limit instead of being refused: 99999 becomes
    // 512 and 5 becomes 16.
    EXPECT_EQ(QImage::fromData(m_server.Get(QStringLiteral("/1003/picture?width=99999&height=5")).m_body).size(),
              QSize(512, 16));
    EXPECT_EQ(m_server.Get(QStringLiteral("/4242/picture")).m_status, 404);
}
