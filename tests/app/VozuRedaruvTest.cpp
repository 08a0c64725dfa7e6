/*
 * Checks what the store does to its records when they are reset, and what it hands out before and
 * after. Most tests keep a pointer taken before the reset, so they see both sides: what became of
 * the old object and whether the store now gives another. The kinds of data differ: some records
 * are emptied and replaced, the card list is emptied in place, and the invited list is replaced
 * but left as it was.
 */
#include "core/VozuRedaruv.h"

#include "CardAnswers.h"
#include "StoreFixture.h"

using VozuRedaruvTest = StoreFixture;

TEST_F(VozuRedaruvTest, AResetLeavesTheOldRecordAtItsDefaultsAndHandsOutANewOne)
{
    const auto card = m_store->CurrentSessionData();
    card->SetInitialSessionData(CardDetailsAnswer());
    m_store->ResetCurrentSessionData();
    EXPECT_EQ(card->SessionID(), -1);
    EXPECT_TRUE(card->SessionLikeData().empty());
    EXPECT_TRUE(card->RecordingWrapper()->ListOfSoloRecordings()->empty());
    // The old record is still held here, so unequal pointers do mean another object.
    EXPECT_NE(m_store->CurrentSessionData(), card);

    const auto details = m_store->SessionDetails();
    details->SetSessionID(42);
    m_store->ResetSessionDetailsData();
    EXPECT_EQ(details->SessionID(), -1);
    EXPECT_NE(m_store->SessionDetails(), details);

    const auto plan = m_store->CreatingASessionDetails();
    plan->SetSessionName("Party");
    plan->SetSelectedTLO(std::make_shared<FacebookEntry>());
    // The id goes from "5" to empty, and the reset plan must still have an entry to ask for it.
    plan->SelectedTLO()->FillData(Object(R"({"id":"5"})"));
    m_store->ResetCreatingASessionDetails();
    EXPECT_EQ(plan->SessionName(), "");
    EXPECT_TRUE(plan->IsHostRequired());
    EXPECT_EQ(plan->SelectedTLO()->FBID(), "");
    EXPECT_NE(m_store->CreatingASessionDetails(), plan);
}

TEST_F(VozuRedaruvTest, ALogoutResetsTheUserButKeepsTheFriendsText)
{
    m_store->SetFriendsDataJsonString(R"({"data":[]})");
    const auto facebookUser = m_store->LocalUserFBEntry();
    facebookUser->FillData(Object(R"({"id":"9","first_name":"Me"})"));
    auto registered = std::make_shared<QVPlayerEntry>();
    registered->FillData(Object(R"({"muid":77})"), facebookUser);
    m_store->SetLocalUserQVEntry(registered);

    m_store->ResetLocalUserEntry();
    EXPECT_EQ(registered->MUID(), -1);
    EXPECT_EQ(facebookUser->FirstName(), "");
    // After a logout the store still gives an entry, with MUID -1 rather than 77, so callers need
    // not expect null.
    EXPECT_EQ(m_store->LocalUserQVEntry()->MUID(), -1);
    EXPECT_NE(m_store->LocalUserFBEntry(), facebookUser);
    EXPECT_EQ(m_store->FriendsDataJsonString(), R"({"data":[]})");
}

TEST_F(VozuRedaruvTest, TheSharePictureAddressIsAlwaysWhole)
{
    EXPECT_EQ(m_store->FBShareImageURL(), "");
    m_store->SetFBShareImageURL("fox_meadow");
    EXPECT_EQ(m_store->FBShareImageURL(), SHARE_PICTURES + "fox_meadow.jpg");
    // An empty name does not clear the address: the folder and ".jpg" are still put around it.
    // Only a store where no name was set gives an empty string.
    m_store->SetFBShareImageURL("");
    EXPECT_EQ(m_store->FBShareImageURL(), SHARE_PICTURES + ".jpg");
}

TEST_F(VozuRedaruvTest, TheCardListAndInviteStateResetInTheirOwnWays)
{
    DashboardWrapper* cards = &m_store->DashboardsWrapper();
    cards->FillData(Array(R"([{"iSessionID":1}])"));
    const auto listed = cards->ListOfTotalSessions();
    m_store->ResetDashboardData();
    // The second reset meets an already empty list and must change nothing.
    m_store->ResetDashboardData();
    EXPECT_EQ(&m_store->DashboardsWrapper(), cards);
    EXPECT_TRUE(listed->empty());
    EXPECT_TRUE(cards->ListOfTotalSessions()->empty());

    const auto invited = m_store->InvitedUsers();
    invited->push_back(std::make_shared<FacebookEntry>());
    m_store->SetCanProceedFromInviteState(true);
    m_store->ResetInvitationStateVars();
    // Whoever took the list before the reset keeps its one entry; only the store's own list starts
    // afresh.
    EXPECT_EQ(invited->size(), 1u);
    EXPECT_TRUE(m_store->InvitedUsers()->empty());
    EXPECT_FALSE(m_store->CanProceedFromInviteState());
}

TEST_F(VozuRedaruvTest, AGoneStoreIsNoLongerHandedOut)
{
    EXPECT_EQ(VozuRedaruv::GetInstance(), m_store.get());
    EXPECT_EQ(m_store->FeaturedEventList(), nullptr);
    EXPECT_FALSE(m_store->PHP_LOCATION());
    m_store.reset();
    // The static accessor does not keep the store alive, and gives null once the owner lets go.
    EXPECT_EQ(VozuRedaruv::GetInstance(), nullptr);
}
