#include "core/entries/SessionLikes.h"

#include "StoreFixture.h"

using SessionLikesTest = StoreFixture;

TEST_F(SessionLikesTest, LikesAreReadFromTheAnswersKeysAndWrittenWithTheSnapshotsKeys)
{
    const auto likes =
        SessionLikes::ListFromText(QJsonValue(R"([{"fbid":"1","fname":"Ann","lname":"Lee","x":1},{"fbid":2}])"));
    ASSERT_EQ(likes.size(), 2u);
    EXPECT_EQ(likes[1]->FBID(), "2");
    EXPECT_EQ(SessionLikes::ToJson(likes),
              (QJsonArray{QJsonObject{{"FBID", "1"}, {"FirstName", "Ann"}, {"LastName", "Lee"}},
                          QJsonObject{{"FBID", "2"}, {"FirstName", ""}, {"LastName", ""}}}));
}
