// The send-date tab: today, or on the birthday occasion the recipient's birthday this year; Send now and Send
// later with the words, dates and zones that each sends.

#include "PlanFixture.h"

#include "core/ui/planning/EndDateTab.h"
#include "core/ui/planning/NativeDatePicker.h"

#include <QTimeZone>

TEST(OffsetText, SignedHoursAndUnpaddedMinutes)
{
    const struct
    {
        int minutesEast;
        const char* text;
    } cases[] = {{330, "5:30"}, {345, "5:45"}, {60, "1:0"}, {0, "0:0"}, {-210, "-3:30"}, {-300, "-5:0"}};
    for (const auto& c : cases)
    {
        const QDateTime at(QDate(2026, 6, 15), QTime(12, 0), QTimeZone(c.minutesEast * 60));
        EXPECT_EQ(EndDateTab::OffsetText(at), c.text) << c.minutesEast;
    }
}

class SendDateTab : public PlanFixture
{
protected:
    static constexpr int THANK_YOU = 6; // tlodetails,sessionname,enddate
    // The test clock's day.
    inline static const QString TODAY = QStringLiteral("15-06-2026");

    // The birthday occasion's send-date tab for a recipient with this birthday; the recipient tab is passed by.
    void ForRecipientBorn(int eventID, const QString& birthday)
    {
        Plan(eventID);
        auto recipient = std::make_shared<FacebookEntry>();
        // A friend of the person, as the server knows them, with the birthday of the case.
        const QString fbid = Store().FacebookFriendsList()->front()->FBID();
        ASSERT_TRUE(recipient->FillData({{"id", fbid}, {"birthday", birthday}}));
        Store().CreatingASessionDetails()->SetSelectedTLO(recipient);
        while (CurrentTab() != EndDateTab::TAB_NAME)
            Hub().ProceedToNextTab();
    }
    QString Shown() const { return Field(QStringLiteral("DateField"))->Text(); }
    void SendLater() { TapPart(TabOf<EndDateTab>(), QStringLiteral("SendDate")); }
    void SendNow() { TapPart(TabOf<EndDateTab>(), QStringLiteral("SendNow")); }
};

TEST_F(SendDateTab, TheBirthdayOccasionShowsTheBirthdayThisYear)
{
    const struct
    {
        int eventID;
        QString birthday;
        QString shown;
        QString word;
    } cases[] = {
        {BIRTHDAY, "12/24/1990", "24-12-2026", SpriteTabs::SEND_LATER},
        {BIRTHDAY, "12/24", "24-12-2026", SpriteTabs::SEND_LATER},
        {BIRTHDAY, "06/15/1990", TODAY, SpriteTabs::SEND_TODAY},
        {BIRTHDAY, FacebookEntry::DEFAULT_BIRTHDAY, TODAY, SpriteTabs::SEND_TODAY},
        {THANK_YOU, "12/24/1990", TODAY, SpriteTabs::SEND_TODAY},
    };
    for (const auto& c : cases)
    {
        ForRecipientBorn(c.eventID, c.birthday);
        EXPECT_EQ(Shown(), c.shown) << c.birthday.toStdString();
        SendLater();
        ASSERT_TRUE(Created()) << c.birthday.toStdString();
        EXPECT_EQ(Store().WhenToSend(), c.word) << c.birthday.toStdString();
        const auto& plan = *Store().CreatingASessionDetails();
        EXPECT_EQ(plan.EndDate(), c.shown);
        EXPECT_EQ(plan.Time(), SpriteTabs::SEND_TIME);
        EXPECT_EQ(plan.TimeZone(), c.word == SpriteTabs::SEND_TODAY
                                       ? EndDateTab::OffsetText(platform::Scheduler::Instance().Now())
                                       : SpriteTabs::ZONE_GMT);
    }
}

TEST_F(SendDateTab, APastDateIsRefusedAndOnlySendNowCompletes)
{
    // The 29th of February of a common year is shown as typed but judged as the 1st of March, which has passed.
    for (const QString birthday : {"01/02/1980", "02/29/2000"})
    {
        ForRecipientBorn(BIRTHDAY, birthday);
        SendLater();
        EXPECT_TRUE(Notifies(EndDateTab::PAST_DATE)) << birthday.toStdString();
        DismissNotice();
        EXPECT_EQ(State(), FSMManager::CREATENEW_STATE);
    }
    EXPECT_EQ(Shown(), "29-02-2026");
    EXPECT_EQ(TabOf<EndDateTab>()->DatePicker()->SelectedDate().date(), QDate(2026, 3, 1));
    SendNow();
    ASSERT_TRUE(Created());
    EXPECT_EQ(Store().WhenToSend(), SpriteTabs::SEND_NOW);
    EXPECT_EQ(Store().CreatingASessionDetails()->EndDate(), TODAY);
    EXPECT_EQ(Store().CreatingASessionDetails()->TimeZone(), SpriteTabs::ZONE_GMT);
}

TEST_F(SendDateTab, AfterMidnightTheScreensDayHasPassed)
{
    ForRecipientBorn(CHRISTMAS, FacebookEntry::DEFAULT_BIRTHDAY);
    TapPart(TabOf<EndDateTab>(), QStringLiteral("SelectDateBtn"));
    TapOn(Field(QStringLiteral("DateField")));
    EXPECT_EQ(Shown(), TODAY);
    Advance(24LL * 60 * 60 * 1000);
    SendLater();
    EXPECT_TRUE(Notifies(EndDateTab::PAST_DATE));
    DismissNotice();
    SendNow();
    ASSERT_TRUE(Created());
    EXPECT_EQ(Store().CreatingASessionDetails()->EndDate(), "16-06-2026");
}
