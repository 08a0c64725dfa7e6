/*
 * Fills a wrapper with card records and checks the change flags that each entry gets by comparison
 * with the snapshot held in the store. The snapshot has to be in the store before FillData, which
 * makes the comparison. Records are matched by their id, both with the snapshot and among
 * themselves.
 */
#include "core/wrappers/DashboardWrapper.h"

#include "StoreFixture.h"

namespace
{
class DashboardWrapperTest : public StoreFixture
{
protected:
    static QJsonObject Card(const QJsonValue& id, const char* end, const char* names, int likes)
    {
        // The names also serve as the id list, so "Ann,Bob" stands for two recordings. The id may
        // be a number or a text.
        QJsonArray list;
        for (int i = 0; i < likes; ++i)
            list.append(QJsonObject{{"fbid", QString::number(i)}, {"fname", "F"}, {"lname", "L"}});
        return {{"iSessionID", id},
                {"strEndTime", end},
                {"sessionParticipantFNameList", names},
                {"sessionParticipantMUIDList", names},
                {"likes", Text(list)}};
    }
    // The defaulted comparison lets one check cover all three flags.
    struct Flags
    {
        bool changed, recordings, likes;
        bool operator==(const Flags&) const = default;
    };
    static Flags FlagsOf(const DashboardSessionEntry& card)
    {
        return {card.HasChanged(), card.HasRecordingsChanged(), card.HasLikesChanged()};
    }

    DashboardWrapper m_cards;
};

// The two times differ by one second, the smallest step their text can express.
constexpr const char* SEEN_AT = "2026-11-02 08:00:00";
constexpr const char* LATER = "2026-11-02 08:00:01";
} // namespace

TEST_F(DashboardWrapperTest, ChangeFlagsAgainstTheSnapshot)
{
    // All four cards start with two recordings and one like, so each case below differs from the
    // snapshot only in what its line shows.
    m_store->SetPreviousDashboardDataJSONArr({Card(1, SEEN_AT, "Ann,Bob", 1), Card(2, SEEN_AT, "Ann,Bob", 1),
                                              Card(3, SEEN_AT, "Ann,Bob", 1), Card("4", SEEN_AT, "Ann,Bob", 1)});
    const struct
    {
        QJsonObject card;
        Flags expected;
    } cases[] = {
        {Card(1, SEEN_AT, "Ann,Bob,Cy", 3), {false, false, false}}, // not later: no flag, whatever the counts
        {Card(2, LATER, "Ann,Bob", 2), {true, false, true}},        // one more like
        {Card(3, LATER, "Ann", 0), {true, false, false}},           // later but fewer of both
        {Card("4", LATER, "Ann,Bob,Cy", 1), {true, true, false}},   // the text id matches the numeric one
        {Card(5, SEEN_AT, "Ann", 0), {true, true, true}},           // never seen
    };
    QJsonArray answer;
    for (const auto& c : cases)
        answer.append(c.card);
    m_cards.FillData(answer);

    const auto& list = *m_cards.ListOfTotalSessions();
    // Checked first, because the loop uses the same index for the entries and the cases.
    ASSERT_EQ(list.size(), std::size(cases));
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(FlagsOf(*list[i]), cases[i].expected) << "card " << list[i]->SessionID();
}

TEST_F(DashboardWrapperTest, AnEmptySnapshotFlagsEveryCardAndTheSameIdTwiceIsOneEntry)
{
    m_store->SetPreviousDashboardDataJSONArr(Array("[]"));
    // The id of the first card again, with another name. The later record updates the entry in its
    // place, so it stays first and the list holds two.
    auto again = Card(7, LATER, "Ann", 0);
    again["strSessionName"] = "second";
    m_cards.FillData({Card(7, SEEN_AT, "Ann", 0), Card(8, SEEN_AT, "Ann", 0), again});
    const auto& list = *m_cards.ListOfTotalSessions();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->SessionName(), "second");
    EXPECT_EQ(FlagsOf(*list[0]), (Flags{true, true, true}));
    // Card 8 has no likes at all, but a card missing from the snapshot gets all three flags
    // whatever its counts.
    EXPECT_EQ(FlagsOf(*list[1]), (Flags{true, true, true}));
}
