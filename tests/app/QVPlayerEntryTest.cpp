/*
 * Checks how a registration answer fills the user entry and what a reset leaves.
 */
#include "core/entries/QVPlayerEntry.h"

#include "StoreFixture.h"

using QVPlayerEntryTest = StoreFixture;

TEST_F(QVPlayerEntryTest, TheRegistrationAnswerFillsTheUserAndResetForgetsThem)
{
    QVPlayerEntry user;
    // The muid comes as text and charID as a number; both are read as integers.
    user.FillData(Object(R"({"muid":"381","charID":4,"charName":"Fox","newUser":"0"})"), m_store->LocalUserFBEntry());
    EXPECT_EQ(user.MUID(), 381);
    EXPECT_EQ(user.CharID(), 4);
    EXPECT_EQ(user.CharName(), "Fox");
    // Any non-empty text counts as true, "0" too.
    EXPECT_TRUE(user.IsNewUser());

    user.ResetData();
    EXPECT_EQ(user.MUID(), -1);
    EXPECT_EQ(user.CharID(), -1);
    EXPECT_FALSE(user.IsNewUser());

    user.FillData(Object(R"({"newUser":false})"), nullptr);
    // An answer without a muid gives 0, unlike the -1 after a reset.
    EXPECT_EQ(user.MUID(), 0);
    EXPECT_FALSE(user.IsNewUser());
}
