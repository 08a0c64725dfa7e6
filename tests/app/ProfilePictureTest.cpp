/*
 * Checks that a friend entry filled from JSON fetches its picture from the running server, and
 * that the picture arrives PICTURE_SIZE wide.
 */
#include "ServerFixture.h"

#include "core/entries/FacebookEntry.h"

TEST_F(ServerFixture, AFriendsPictureArrivesFromThePictureService)
{
    ASSERT_TRUE(StartServer());
    StartAppAgainstServer();
    auto friendEntry = std::make_shared<FacebookEntry>();
    ASSERT_TRUE(friendEntry->FillData(QJsonObject{{"id", "1001"}, {"first_name", "Ada"}}));
    // Returns before the picture is there, hence the wait.
    friendEntry->GetUserImage();
    ASSERT_TRUE(WaitUntil([&] { return !friendEntry->UsrImgBitmapData().isNull(); }));
    EXPECT_EQ(friendEntry->UsrImgBitmapData().width(), FacebookEntry::PICTURE_SIZE);
}
