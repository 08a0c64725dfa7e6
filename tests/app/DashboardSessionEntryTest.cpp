/*
 * Feeds server-style JSON records to a card entry and checks what its getters make of them, first
 * with a full record and then with one whose lists are empty, short or absent.
 */
#include "core/entries/DashboardSessionEntry.h"

#include "StoreFixture.h"

using DashboardSessionEntryTest = StoreFixture;

TEST_F(DashboardSessionEntryTest, ACardListRecordFillsTheEntry)
{
    DashboardSessionEntry card;
    // Ids come as text or as numbers, and the custom data and the likes are JSON packed inside
    // text. The custom data is handed on as text, while the likes are taken apart into entries.
    card.FillData(Object(R"({"iSessionID":"12","strSessionName":"Für <Oma>","sessionCode":"XY9",
        "status":"published","iHostMUID":5,"strHostFBID":"100","strHostFirstName":"Hana","strHostLastName":"Sato",
        "iMoodID":4,"strStartTime":"2026-11-01 08:00:00","strEndTime":"2026-11-02 08:00:00",
        "timeHasElapsed":"0","strCustomSessionData":"{\"dashboardMessage\":\"Sent!\"}",
        "sessionParticipantFNameList":"Ann,Bob","sessionParticipantLNameList":"Lee,Moss",
        "sessionParticipantMUIDList":"5,6","sessionParticipantFBIDList":"100,200",
        "likes":"[{\"fbid\":\"1\",\"fname\":\"A\",\"lname\":\"B\"}]"})"));
    EXPECT_EQ(card.SessionID(), 12);
    EXPECT_EQ(card.SessionName(), "Für <Oma>");
    EXPECT_EQ(card.SessionStatus(), "published");
    EXPECT_EQ(card.MoodID(), 4);
    EXPECT_EQ(card.EndDate(), "2026-11-02 08:00:00");
    EXPECT_EQ(card.CustomSessionData(), R"({"dashboardMessage":"Sent!"})");
    EXPECT_EQ(card.GetLengthOfRecordings(), 2);
    // The last name is cut to its first letter and a dot: "Moss" gives "M."
    EXPECT_EQ(card.GetLastPersonsFNameLName(), "Bob M.");
    EXPECT_EQ(card.GetLastPersonsFBID(), "200");
    ASSERT_EQ(card.SessionLikesData().size(), 1u);
    EXPECT_EQ(card.SessionLikesData()[0]->FirstName(), "A");
    // No hub holds occasions here, so the card has none.
    EXPECT_EQ(card.SessionEventEntry(), nullptr);
    EXPECT_FALSE(card.HasChanged());
}

TEST_F(DashboardSessionEntryTest, EmptyAndMissingListsStillCountOneItem)
{
    DashboardSessionEntry card;
    card.FillData(Object(R"({"sessionParticipantFNameList":"Ann,Bob","sessionParticipantLNameList":"Lee,",
        "sessionParticipantMUIDList":""})"));
    // Two first names are given, yet the count is 1, because an empty list text still stands for
    // one item.
    EXPECT_EQ(card.GetLengthOfRecordings(), 1);
    // "Lee," splits into "Lee" and an empty last name, so only the dot is left after Bob.
    EXPECT_EQ(card.GetLastPersonsFNameLName(), "Bob .");
    EXPECT_EQ(card.GetLastPersonsFBID(), "");
    EXPECT_TRUE(card.SessionLikesData().empty());
}
