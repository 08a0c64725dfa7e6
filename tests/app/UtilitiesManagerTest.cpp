/*
 * Checks the small helpers of UtilitiesManager: scaling a shape, cutting text, converting dates
 * and naming the operating system. The date conversions depend on the process's time zone, so
 * their tests hold a TimeZone object for as long as they convert, and its destructor restores the
 * old zone. The operating system test changes the shared Application object and puts its value
 * back itself.
 */
#include "managers/UtilitiesManager.h"

#include "platform/device/Application.h"
#include "platform/display/Shape.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace
{
// Sets the process's time zone for one test and puts it back after.
class TimeZone
{
public:
    // The old value is copied into a string at once, because the pointer from getenv may become
    // invalid when setenv changes the variable.
    explicit TimeZone(const char* tz) : m_old(std::getenv("TZ") ? std::getenv("TZ") : "")
    {
        setenv("TZ", tz, 1);
        // Not every C time function rereads TZ by itself, so tzset has to follow each change of
        // the variable.
        tzset();
    }
    ~TimeZone()
    {
        // Unsetting differs from setting an empty text: unset means the system's default zone,
        // while an empty TZ is commonly taken as UTC.
        if (m_old.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_old.c_str(), 1);
        tzset();
    }

private:
    std::string m_old;
};

class UtilitiesManagerTest : public ::testing::Test
{
protected:
    UtilitiesManager m_utilities;
};
} // namespace

TEST_F(UtilitiesManagerTest, ScaleMovieClipKeepsProportions)
{
    auto shape = platform::Shape::Rect(0, 0, 200, 100, Qt::red);
    // 50 % of 640 makes the width 320, a factor of 1.6, which takes the height from 100 to 160. As
    // the shape was 100 high, the returned 160 equals both the new height and the scale in
    // percent.
    EXPECT_DOUBLE_EQ(m_utilities.ScaleMovieClip(*shape, 640, 50, true), 160);
    EXPECT_DOUBLE_EQ(shape->Width(), 320);
    EXPECT_DOUBLE_EQ(shape->Height(), 160);

    auto other = platform::Shape::Rect(0, 0, 200, 100, Qt::red);
    // With false the percentage sets the height: 20 % of 1000 is 200, a factor of 2, so the width
    // doubles to 400.
    EXPECT_DOUBLE_EQ(m_utilities.ScaleMovieClip(*other, 1000, 20, false), 200);
    EXPECT_DOUBLE_EQ(other->Width(), 400);
    EXPECT_DOUBLE_EQ(other->Height(), 200);
}

TEST_F(UtilitiesManagerTest, DateTexts)
{
    // Months count from 0 here, so 0 gives "01" and 11 gives "12".
    EXPECT_EQ(m_utilities.ConvertDateToString(5, 0, 2014), "05-01-2014");
    EXPECT_EQ(m_utilities.ConvertDateToString(15, 11, 2014), "15-12-2014");
    // A month past 11 comes out as "00" and does not carry into the next year.
    EXPECT_EQ(m_utilities.ConvertDateToString(5, 12, 2014), "05-00-2014");
    EXPECT_EQ(m_utilities.ConvertDateIntoReadableFormat("2014-12-25"), "25 Dec, 2014");
    // A month without a name leaves its place blank, while the day and year stay.
    EXPECT_EQ(m_utilities.ConvertDateIntoReadableFormat("2014-13-05"), "05 , 2014");
    EXPECT_EQ(m_utilities.getSubString("", "_Sound", "Party_Sound"), "Party");
    EXPECT_EQ(m_utilities.getSubString("/qvassets/", ".svg", "/data/qvassets/27.svg"), "27");
}

TEST_F(UtilitiesManagerTest, ServerDatesAreComparedInOrder)
{
    const TimeZone tz("UTC");
    // Both pairs cross the end of a month, where the later date has the smaller day number.
    EXPECT_LT(m_utilities.ConvertStringToDate("2014-01-31 23:00:00"),
              m_utilities.ConvertStringToDate("2014-02-01 00:30:00"));
    EXPECT_LT(m_utilities.ConvertStringToDate("2014-02-28 10:00:00"),
              m_utilities.ConvertStringToDate("2014-03-01 09:00:00"));
    // Out-of-range fields carry over.
    EXPECT_EQ(m_utilities.ConvertDateToStringWithTime(m_utilities.ConvertStringToDate("2014-01-32 10:90:00")),
              "2014-02-01 11:30:00");
}

TEST_F(UtilitiesManagerTest, ADateOnAClockChangeDayKeepsItsFields)
{
    struct Case
    {
        const char* tz;
        // Input and expected output in one: the way to a date and back must neither gain nor lose
        // an hour.
        const char* text;
    };
    // Days when the clocks go forward or back, with times before and after the change.
    const Case cases[] = {
        {"Europe/Berlin", "2014-03-30 01:30:00"},    {"Europe/Berlin", "2014-03-30 12:00:00"},
        {"Europe/Berlin", "2014-10-26 23:59:59"},    {"America/New_York", "2014-03-09 18:45:00"},
        {"America/New_York", "2014-11-02 07:00:00"}, {"Australia/Sydney", "2014-04-06 20:00:00"},
        {"Australia/Sydney", "2014-10-05 09:15:30"}, {"UTC", "2014-03-30 12:00:00"},
    };
    for (const auto& c : cases)
    {
        const TimeZone tz(c.tz);
        EXPECT_EQ(m_utilities.ConvertDateToStringWithTime(m_utilities.ConvertStringToDate(c.text)), c.text) << c.tz;
    }
    // On 30 March 2014 Berlin skips from 02:00 to 03:00. The last check starts inside that gap,
    // and its 90 minutes carry it to 03:30, a time that exists.
    const TimeZone tz("Europe/Berlin");
    // An end time moved on by ten minutes is later, whichever side of the change it lies.
    EXPECT_LT(m_utilities.ConvertStringToDate("2014-10-26 12:00:00"),
              m_utilities.ConvertStringToDate("2014-10-26 12:10:00"));
    // Carried fields still land on the clock's time of the day they reach.
    EXPECT_EQ(m_utilities.ConvertDateToStringWithTime(m_utilities.ConvertStringToDate("2014-03-30 02:90:00")),
              "2014-03-30 03:30:00");
}

TEST_F(UtilitiesManagerTest, UtcTextsBecomeLocalTexts)
{
    struct Case
    {
        const char* tz;
        const char* utc;
        const char* local;
    };
    // Kolkata is 5:30 ahead, which carries 20:00 over midnight into the next month. EST5 is five
    // hours behind with no summer time, which takes 02:00 on 1 March back to 28 February.
    const Case cases[] = {
        {"Asia/Kolkata", "2014-03-31 20:00:00", "2014-04-01 01:30:00"},
        {"EST5", "2014-03-01 02:00:00", "2014-02-28 21:00:00"},
        {"UTC", "2014-07-09 08:07:06", "2014-07-09 08:07:06"},
        // The offset is the one in force on the converted date, not today's: winter and summer in one zone.
        {"Europe/Berlin", "2014-01-15 12:00:00", "2014-01-15 13:00:00"},
        {"Europe/Berlin", "2014-07-15 12:00:00", "2014-07-15 14:00:00"},
    };
    for (const auto& c : cases)
    {
        const TimeZone tz(c.tz);
        EXPECT_EQ(m_utilities.ConvertStringDateToLocalString(c.utc), c.local) << c.tz << " " << c.utc;
    }
}

TEST_F(UtilitiesManagerTest, OsNameComesFromThePlatformCode)
{
    auto& app = platform::Application::Instance();
    const QString before = app.PlatformVersion();
    // Only the known codes IOS and AND give a name; other texts give an empty one.
    const std::pair<QString, QString> cases[] = {{"IOS 17.0", "IOS"}, {"AND 13", "AND"}, {"Linux 6.1", ""}, {"", ""}};
    for (const auto& [version, name] : cases)
    {
        app.SetPlatformVersion(version);
        EXPECT_EQ(m_utilities.GetOSName(), name) << version.toStdString();
    }
    app.SetPlatformVersion(before);
}
