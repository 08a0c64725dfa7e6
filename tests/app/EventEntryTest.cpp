/*
 * Feeds JSON objects to a single occasion entry and checks what it makes of them. The moods travel
 * as JSON text inside a string value, so one fill also covers parsing that inner text into mood
 * entries. Further cases show that odd or missing values leave plain defaults and do not stop the
 * rest of the fill.
 */
#include "core/entries/EventEntry.h"

#include "StoreFixture.h"

namespace
{
class EventEntryTest : public StoreFixture
{
protected:
    // Starts from a new entry on each call, so nothing from an earlier fill can show up in a later
    // case.
    EventEntry Fill(QJsonObject data)
    {
        EventEntry entry;
        entry.FillData(data);
        return entry;
    }
};
} // namespace

TEST_F(EventEntryTest, AnOccasionsAnswerFillsTheOccasionAndItsMoods)
{
    // One id is text and the other a number; both must come out as integers, 5 and 6.
    const QJsonObject moods{{"moods", QJsonArray{QJsonObject{{"id", "5"},
                                                             {"name", "Birthday wishes"},
                                                             {"plancriteria", "tlodetails,enddate,sessionname"},
                                                             {"packagename", "recordamessage"}},
                                                 QJsonObject{{"id", 6}}}}};
    const EventEntry event = Fill({{"id", "12"},
                                   {"name", "Birthday <b>&amp;"},
                                   {"icon", "http://cards.example/icons/bday.png?v=3.png"},
                                   {"status", "active"},
                                   {"featured", "true"},
                                   {"imgurl", "http://cards.example/featured/bday.jpg"},
                                   {"order", 2},
                                   {"moods", Text(moods)},
                                   {"unknown", "ignored"}});
    EXPECT_EQ(event.EventID(), 12);
    // Names from outside are kept exactly as received.
    EXPECT_EQ(event.EventName(), "Birthday <b>&amp;");
    // The name is cut at the first ".png" and "_l.png" is put there, so "bday.png?v=3.png" becomes
    // "bday_l.png" and the query goes too.
    EXPECT_EQ(event.IconURL(), "http://cards.example/icons/bday_l.png");
    EXPECT_EQ(event.Status(), EventEntry::EVENT_ACTIVE);
    EXPECT_TRUE(event.IsFeatured());
    EXPECT_EQ(event.FeaturedImageURL(), "http://cards.example/featured/bday.jpg");
    ASSERT_EQ(event.Moods().size(), 2u);
    EXPECT_EQ(event.Moods()[0]->MoodID(), 5);
    EXPECT_EQ(event.Moods()[0]->PlanCriteria(), "tlodetails,enddate,sessionname");
    EXPECT_EQ(event.Moods()[0]->PackageName(), "recordamessage");
    EXPECT_TRUE(event.HasMood(6));
    EXPECT_FALSE(event.HasMood(7));
}

TEST_F(EventEntryTest, OnlyTheTextTrueFeaturesAnOccasion)
{
    // The match is exact: a JSON true, capitals and null all leave the occasion unfeatured.
    for (const QJsonValue& featured : {QJsonValue("false"), QJsonValue(true), QJsonValue("TRUE"), QJsonValue()})
        EXPECT_FALSE(Fill({{"id", 1}, {"featured", featured}}).IsFeatured());
}

TEST_F(EventEntryTest, OddIconsAndMoodsDoNotStopTheFill)
{
    // The moods text parses here but holds no "moods" array, which gives an empty list just as
    // broken text does below.
    const EventEntry noMoodsArray = Fill({{"id", 3}, {"icon", "a.png"}, {"moods", Text(QJsonObject{{"x", 1}})}});
    EXPECT_EQ(noMoodsArray.IconURL(), "a_l.png");
    EXPECT_TRUE(noMoodsArray.Moods().empty());
    const EventEntry notJson = Fill({{"icon", "http://cards.example/icon.svg"}, {"moods", "{broken"}});
    EXPECT_EQ(notJson.EventID(), 0);
    // Without ".png" there is no small icon to derive the large one from.
    EXPECT_EQ(notJson.IconURL(), "http://cards.example/icon.svg");
    EXPECT_TRUE(notJson.Moods().empty());
}
