/*
 * Fills the store with one user's friends and cards, then enters the login state again and checks
 * that these are emptied and no user id is left.
 */
#include "ServerFixture.h"

#include <QJsonArray>

TEST_F(ServerFixture, EnteringTheLoginForgetsTheLastUsersFriendsAndCards)
{
    ASSERT_TRUE(StartServer());
    StartAppAgainstServer();
    ASSERT_TRUE(WaitUntil([&] {
        Advance(0);
        return State() == FSMManager::LOGIN_STATE;
    }));
    // What a first user left behind in this run.
    Store().SetFriendsDataJsonString(R"({"data":[{"FBID":"1002"}]})");
    Store().SetPreviousDashboardData(R"([{"iSessionID":7}])");
    Store().SetPreviousDashboardDataJSONArr(QJsonArray{QJsonObject{{"iSessionID", 7}}});

    // The app already stands in the login state, so it has to leave first: the cleanup comes with
    // entering it.
    Hub().ChangeStateToMainMenu();
    Hub().Navigation()->SwitchState(FSMManager::LOGIN_STATE);
    EXPECT_EQ(Store().FriendsDataJsonString(), "");
    EXPECT_EQ(Store().PreviousDashboardData(), "");
    EXPECT_TRUE(Store().PreviousDashboardDataJSONArr().isEmpty());
    EXPECT_EQ(Store().LocalUserQVEntry()->MUID(), -1);
}
