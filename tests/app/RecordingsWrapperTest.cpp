#include "core/wrappers/RecordingsWrapper.h"

#include "CardAnswers.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(RecordingsWrapperTest, SoloAndChorusAreListedApartAndOtherKindsDropped)
{
    RecordingsWrapper recordings;
    recordings.FillData(CardDetailsAnswer()["sessionRecordings"].toArray());
    const auto& solo = *recordings.ListOfSoloRecordings();
    ASSERT_EQ(solo.size(), 2u);
    EXPECT_EQ(solo[0]->URL(), "http://cards.example/v/1.mp3");
    EXPECT_EQ(solo[0]->MUID(), 17);
    EXPECT_EQ(solo[0]->FBID(), "100");
    EXPECT_EQ(solo[0]->FirstName(), "Hana");
    EXPECT_EQ(solo[0]->CharID(), "12");
    EXPECT_EQ(solo[0]->BGID(), "34");
    EXPECT_EQ(solo[0]->Order(), 1);
    EXPECT_EQ(solo[1]->URL(), "s2");
    EXPECT_EQ(solo[1]->Order(), 0);

    // A second fill appends; duplicates are not looked for.
    recordings.FillData(CardDetailsAnswer()["sessionRecordings"].toArray());
    EXPECT_EQ(recordings.ListOfSoloRecordings()->size(), 4u);
}
