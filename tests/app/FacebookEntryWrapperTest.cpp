/*
 * Checks how people are gathered into a friend list and published to the store, both as entries
 * and as JSON text. Friends are added one at a time, and they reach the store when the publishing
 * call is made. Resetting starts a new round and also empties the list already published. The
 * local user takes a separate path that publishes at once.
 */
#include "core/wrappers/FacebookEntryWrapper.h"

#include "StoreFixture.h"

#include <QSet>

namespace
{
class FacebookEntryWrapperTest : public StoreFixture
{
protected:
    FacebookEntryWrapper m_wrapper;
};
} // namespace

TEST_F(FacebookEntryWrapperTest, TheFriendsTextHasExactlyItsKeys)
{
    m_wrapper.ResetFacebookFriendList();
    ASSERT_TRUE(m_wrapper.AddAndFillData(Object(R"({"id":"1","first_name":"Zoë \"Z\"","last_name":"<Lee>",
        "installed":true,"gender":"female","birthday":"01/02/1999"})")));
    ASSERT_TRUE(m_wrapper.AddAndFillData(Object(R"({"id":"2"})")));
    m_wrapper.AddToVozuRedaruvAndCreateJSONData();

    const QJsonObject text = QJsonDocument::fromJson(m_store->FriendsDataJsonString().toUtf8()).object();
    // The outer object may hold nothing besides "data", so an added key fails here.
    EXPECT_EQ(text.keys(), QStringList{"data"});
    const QJsonArray friends = text["data"].toArray();
    ASSERT_EQ(friends.size(), 2);
    // QJsonObject returns its keys sorted, so this list has to stay in alphabetical order.
    const QStringList keys{"Birthdate",    "EmailID",  "FBID",     "FirstName",       "Gender",
                           "HasInstalled", "ImageURL", "LastName", "UsrImgBitmapData"};
    for (const QJsonValue& person : friends)
    {
        EXPECT_EQ(person.toObject().keys(), keys);
        // The key is written with an explicit null; a key left out would read as undefined, for
        // which isNull() is false.
        EXPECT_TRUE(person["UsrImgBitmapData"].isNull());
    }
    EXPECT_EQ(friends[0].toObject(), (QJsonObject{{"FBID", "1"},
                                                  {"FirstName", "Zoë \"Z\""},
                                                  {"LastName", "<Lee>"},
                                                  {"EmailID", PLACEHOLDER_EMAIL},
                                                  {"Gender", "female"},
                                                  {"HasInstalled", true},
                                                  {"Birthdate", "01/02/1999"},
                                                  {"ImageURL", PICTURE_SERVICE + "/1/picture"},
                                                  {"UsrImgBitmapData", QJsonValue::Null}}));
    // The second friend came with an id alone, so the defaults are written out and no key is
    // omitted.
    EXPECT_EQ(friends[1]["HasInstalled"], false);
    EXPECT_EQ(friends[1]["Gender"], "undefined");
    EXPECT_EQ(friends[1]["Birthdate"], "01/01/1901");

    m_wrapper.ResetFacebookFriendList();
    m_wrapper.AddToVozuRedaruvAndCreateJSONData();
    // With no friends the text is still an object with an empty array, not an empty string.
    EXPECT_EQ(m_store->FriendsDataJsonString(), R"({"data":[]})");
}

TEST_F(FacebookEntryWrapperTest, TheSameFriendTwiceIsOneEntryAtTheFirstPlace)
{
    // The third object updates friend 1 where it stands, so "Ann" becomes "Anna" ahead of "Bob".
    // The last has no id and adds nothing.
    for (const char* json : {R"({"id":"1","first_name":"Ann"})", R"({"id":"2","first_name":"Bob"})",
                             R"({"id":"1","first_name":"Anna"})", R"({"first_name":"No id"})"})
        m_wrapper.AddAndFillData(Object(json));
    m_wrapper.AddToVozuRedaruvAndCreateJSONData();
    const auto& friends = *m_store->FacebookFriendsList();
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0]->FirstName(), "Anna");
    EXPECT_EQ(friends[1]->FirstName(), "Bob");
    // The look-up returns the very entry that the published list holds, not an equal copy.
    EXPECT_EQ(m_wrapper.GetEntryByFBID("2"), friends[1]);
    EXPECT_EQ(m_wrapper.GetEntryByFBID("3"), nullptr);
}

TEST_F(FacebookEntryWrapperTest, ANewFriendListEmptiesThePublishedOneUntilPublishedAgain)
{
    m_wrapper.AddAndFillData(Object(R"({"id":"1"})"));
    m_wrapper.AddToVozuRedaruvAndCreateJSONData();
    // Holds on to the list object itself, to show that the reset empties it in place and does not
    // swap in another.
    const auto published = m_store->FacebookFriendsList();

    m_wrapper.ResetFacebookFriendList();
    m_wrapper.AddAndFillData(Object(R"({"id":"2"})"));
    // Friend 2 has been added by now but is not visible here, because additions wait apart from
    // the published list.
    EXPECT_TRUE(published->empty());
    EXPECT_EQ(m_store->FacebookFriendsList(), published);

    m_wrapper.AddToVozuRedaruvAndCreateJSONData();
    ASSERT_EQ(m_store->FacebookFriendsList()->size(), 1u);
    EXPECT_EQ(m_store->FacebookFriendsList()->front()->FBID(), "2");
}

TEST_F(FacebookEntryWrapperTest, TheLocalUserIsPublishedOnlyOnceFilled)
{
    const auto before = m_store->LocalUserFBEntry();
    EXPECT_TRUE(m_wrapper.OnLocalPlayerFacebookDetails(Object(R"({"id":"42","first_name":"Me"})")));
    // A successful fill puts a new entry in the store, so whoever kept the old pointer does not
    // see the new user.
    EXPECT_NE(m_store->LocalUserFBEntry(), before);
    EXPECT_EQ(m_store->LocalUserFBEntry()->FirstName(), "Me");

    EXPECT_FALSE(m_wrapper.OnLocalPlayerFacebookDetails(Object(R"({"first_name":"Nobody"})")));
    // A refused fill does not leave the earlier user in place: "Me" with id 42 gives way to an
    // entry with empty id and name.
    EXPECT_EQ(m_store->LocalUserFBEntry()->FBID(), "");
    EXPECT_EQ(m_store->LocalUserFBEntry()->FirstName(), "");
}
