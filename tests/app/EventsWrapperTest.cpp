/*
 * Checks how occasion lists that arrive one after another are merged and published to the store.
 * Each fill is matched to the held entries by id: known occasions are replaced, new ones are
 * added, and those left out stay. Pictures set on an old entry must carry over to its replacement.
 */
#include "core/wrappers/EventsWrapper.h"

#include "StoreFixture.h"

namespace
{
class EventsWrapperTest : public StoreFixture
{
protected:
    static QJsonObject Event(int id, const char* name, bool featured, int moodID)
    {
        return {{"id", id},
                {"name", name},
                {"icon", "i.png"},
                {"featured", featured ? "true" : "false"},
                {"moods", Text(QJsonObject{{"moods", QJsonArray{QJsonObject{{"id", moodID}}}}})}};
    }
    // A plain coloured square is enough, because QImage compares by content and two separately
    // made pictures of one colour are equal.
    static QImage Picture(QColor colour)
    {
        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    }

    EventsWrapper m_events;
};
} // namespace

TEST_F(EventsWrapperTest, ALaterAnswerReplacesByIdKeepsPicturesAndNeverDrops)
{
    m_events.FillAndAddData({Event(1, "One", true, 10), Event(2, "Two", false, 20)});
    ASSERT_EQ(m_store->EventList(), m_events.Events());
    ASSERT_EQ(m_store->FeaturedEventList(), m_events.FeaturedEvents());
    const auto first = m_events.GetEventByID(1);
    first->SetIconBitmapData(Picture(Qt::red));
    first->SetFeaturedBitmap(platform::Bitmap::Create(Picture(Qt::blue)));

    // The occasion stops being featured and event 2 is no longer listed.
    m_events.FillAndAddData({Event(3, "Three", true, 30), Event(1, "One again", false, 10)});

    // The second answer lists 3 before 1 and leaves out 2, yet the list reads 1, 2, 3.
    const auto& events = *m_store->EventList();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]->EventName(), "One again");
    EXPECT_EQ(events[1]->EventID(), 2);
    EXPECT_EQ(events[2]->EventID(), 3);
    EXPECT_EQ(events[0]->IconBitmapData(), Picture(Qt::red));

    const auto& featured = *m_store->FeaturedEventList();
    ASSERT_EQ(featured.size(), 2u);
    // Event 1 stays in the featured list although it now says "false", and both lists hold the
    // same new entry.
    EXPECT_EQ(featured[0], events[0]);
    ASSERT_TRUE(featured[0]->FeaturedBitmap());
    // The new entry has its own bitmap object with the same picture, not the one that the old
    // entry holds.
    EXPECT_NE(featured[0]->FeaturedBitmap(), first->FeaturedBitmap());
    EXPECT_EQ(featured[0]->FeaturedBitmap()->Image(), Picture(Qt::blue));
    EXPECT_EQ(featured[1]->EventID(), 3);
}

TEST_F(EventsWrapperTest, LookUpsByIdAndByMood)
{
    // Events 2 and 3 share mood 20, and the look-up by mood gives the earlier one, 2.
    m_events.FillAndAddData({Event(1, "One", false, 10), Event(2, "Two", false, 20), Event(3, "Again", false, 20)});
    EXPECT_EQ(m_events.GetEventByID(2)->EventName(), "Two");
    EXPECT_EQ(m_events.GetEventByMoodID(20)->EventID(), 2);
    EXPECT_EQ(m_events.GetEventByID(9), nullptr);
    EXPECT_EQ(m_events.GetEventByMoodID(99), nullptr);
}
