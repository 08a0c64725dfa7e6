#include "core/entries/SessionDetailsData.h"

#include "CardAnswers.h"
#include "StoreFixture.h"

using SessionDetailsDataTest = StoreFixture;

TEST_F(SessionDetailsDataTest, ACodeAnswerFillsTheCardAndSelectsItsOccasion)
{
    m_store->SetSelectedEventID(3);
    SessionDetailsData card;
    card.FillData(CardDetailsAnswer());
    EXPECT_EQ(card.SessionID(), 42);
    EXPECT_EQ(card.SessionCode(), "AB12CD");
    EXPECT_EQ(card.SessionName(), "Happy <3 & more");
    EXPECT_EQ(card.SessionStatus(), SessionDetailsData::SESSION_STATUS_ACTIVE);
    EXPECT_EQ(card.HostMUID(), 17);
    EXPECT_EQ(card.TLOMUID(), 31);
    EXPECT_EQ(card.TLOLastName(), "Ode");
    EXPECT_EQ(card.EventID(), 7);
    // A whole number that is missing reads as 0, not as the default -1.
    EXPECT_EQ(card.MoodID(), 0);
    EXPECT_EQ(card.EndDate(), "2026-12-01 10:00:00");
    EXPECT_EQ(card.MaxRecordings(), 10);
    EXPECT_EQ(card.RecordingWrapper()->ListOfSoloRecordings()->size(), 2u);
    EXPECT_EQ(m_store->SelectedEventID(), 7);
}

TEST_F(SessionDetailsDataTest, NoObjectChangesNothingAndResetStartsANewHolder)
{
    SessionDetailsData card;
    card.FillData(QJsonValue("false"));
    EXPECT_EQ(card.SessionID(), -1);
    EXPECT_EQ(m_store->SelectedEventID(), -1);

    card.FillData(CardDetailsAnswer());
    const auto recordings = card.RecordingWrapper()->ListOfSoloRecordings();
    card.ResetData();
    EXPECT_EQ(card.SessionID(), -1);
    EXPECT_EQ(card.HostMUID(), -1);
    EXPECT_EQ(card.SessionCode(), "");
    EXPECT_TRUE(recordings->empty());
    EXPECT_TRUE(card.RecordingWrapper()->ListOfSoloRecordings()->empty());
}
