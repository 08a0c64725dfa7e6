/*
 * Keeps a date in two forms, the text in the field and the picker's value, and turns them into a
 * plan ready to send. Build creates the picker and leaves the tab hidden; Init shows the tab and
 * sets the day. Both send handlers write into the store's session details before they call
 * PlanningCompleted. For Send later the field's text goes into the plan, while the picker's value
 * decides whether the day is today, later or past.
 */
#include "core/ui/planning/EndDateTab.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/entries/Creating_SessionDetails.h"
#include "core/entries/EventEntry.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/ui/planning/NativeDatePicker.h"
#include "core/utilities/Controls.h"
#include "managers/UtilitiesManager.h"
#include "platform/motion/Scheduler.h"

using namespace platform;

namespace
{
// QDate counts months from 1, but ConvertDateToString is passed them from 0, so this is taken off:
// March goes in as 2.
constexpr int FIRST_MONTH = 1;
constexpr int MINUTES_PER_HOUR = 60;
constexpr int SECONDS_PER_MINUTE = 60;
constexpr int BIRTHDAY_FIELD_LENGTH = 2;
} // namespace

EndDateTab::EndDateTab()
{
    SetTabName(TAB_NAME);
}

EndDateTab::~EndDateTab() = default;

void EndDateTab::Build()
{
    m_endDateMC = AddClip(QStringLiteral("EndDateMC"));
    const auto showPicker = [this]
    {
        // The handlers are attached before the picker is made and TearDown drops it, so it is
        // tested at each press.
        if (m_datePicker)
            m_datePicker->ShowDatePicker();
    };
    controls::OnClick(*this, controls::Part(m_endDateMC, QStringLiteral("SelectDateBtn")), showPicker);
    m_dateField = controls::Text(m_endDateMC, QStringLiteral("DateField"));
    if (m_dateField)
        controls::OnClick(*this, m_dateField, showPicker);
    controls::OnClick(*this, controls::Part(m_endDateMC, QStringLiteral("SendNow")), [this] { OnSendNowClicked(); });
    controls::OnClick(*this, controls::Part(m_endDateMC, QStringLiteral("SendDate")), [this] { OnSendLaterClicked(); });

    m_datePicker = std::make_shared<NativeDatePicker>();
    ShowDate(m_datePicker->SelectedDate().date());
    AddBackButton();
    SetVisible(false);
}

void EndDateTab::ShowDate(const QDate& date)
{
    if (m_dateField)
        if (const auto* utilities = UtilitiesManager::GetInstance())
            m_dateField->SetText(utilities->ConvertDateToString(date.day(), date.month() - FIRST_MONTH, date.year()));
}

void EndDateTab::Init()
{
    SpriteTabs::Init();
    SetVisible(true);
    ShowBottomButtons(true);
    const Main* hub = Main::GetInstance();
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store || !m_datePicker)
        return;
    const QString birthday = store->CreatingASessionDetails()->SelectedTLO()->Birthdate();
    const auto event = hub->GetEventByID(store->SelectedEventID());
    // With no birthday, an unknown event or another occasion, the picker's own date is shown and
    // left unchanged.
    if (birthday == FacebookEntry::DEFAULT_BIRTHDAY || !event || event->EventID() != BIRTHDAY_EVENT_ID)
        return ShowDate(m_datePicker->SelectedDate().date());

    // Facebook writes birthdays month first, with or without the year.
    const int month = birthday.left(BIRTHDAY_FIELD_LENGTH).toInt();
    // For 03/14/1990 the first two characters give month 3 and the two after the first slash give
    // day 14; the 1990 is not read, as the card goes out this year.
    const int day = birthday.mid(birthday.indexOf(QLatin1Char('/')) + 1, BIRTHDAY_FIELD_LENGTH).toInt();
    const int year = Scheduler::Instance().Now().date().year();
    if (const auto* utilities = UtilitiesManager::GetInstance(); utilities && m_dateField)
        m_dateField->SetText(utilities->ConvertDateToString(day, month - FIRST_MONTH, year));
    // The day is counted on from the month's first, so the 29th of February of a common year is the 1st of March.
    const QDate date = QDate(year, FIRST_MONTH, 1).addMonths(month - FIRST_MONTH).addDays(day - 1);
    m_datePicker->SetSelectedDate(QDateTime(date, QTime(0, 0)));
}

void EndDateTab::DeInit()
{
    SpriteTabs::DeInit();
    SetVisible(false);
    ShowBottomButtons(false);
}

QString EndDateTab::OffsetText(const QDateTime& at)
{
    // 19800 seconds are 330 minutes and give 5:30; -12600 are -210 and give -3:30. The hours carry
    // the sign, and abs keeps a second one out of the minutes.
    const int east = at.offsetFromUtc() / SECONDS_PER_MINUTE;
    return QString::number(east / MINUTES_PER_HOUR) + QLatin1Char(':') +
           QString::number(std::abs(east) % MINUTES_PER_HOUR);
}

void EndDateTab::OnSendNowClicked()
{
    Main* hub = Main::GetInstance();
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store)
        return;
    if (m_datePicker)
        m_datePicker->HideDatePicker();
    WriteSendNow(*store->CreatingASessionDetails());
    hub->PlanningCompleted(SEND_NOW);
}

void EndDateTab::OnSendLaterClicked()
{
    Main* hub = Main::GetInstance();
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store || !m_datePicker)
        return;
    m_datePicker->HideDatePicker();
    // The plan is filled in before the day is judged, so a past date leaves these values in it
    // without completing it; another press writes them again.
    Creating_SessionDetails& plan = *store->CreatingASessionDetails();
    plan.SetEndDate(m_dateField ? m_dateField->Text() : QString());
    plan.SetTimeZone(ZONE_GMT);
    plan.SetTime(SEND_TIME);
    const QDateTime now = Scheduler::Instance().Now();
    const QDateTime chosen = m_datePicker->SelectedDate();
    // This test must come before the comparison with now: a birthday is stored as midnight, so at
    // 15:00 on that very day it is already earlier than now and would be refused as past.
    if (chosen.toLocalTime().date() == now.toLocalTime().date())
    {
        plan.SetTimeZone(OffsetText(chosen.toLocalTime()));
        return hub->PlanningCompleted(SEND_TODAY);
    }
    if (chosen > now)
        return hub->PlanningCompleted(SEND_LATER);
    hub->ShowNotificationsUI(NotificationsUI::WARNING_ICON, PAST_DATE, true);
}

void EndDateTab::TearDown()
{
    SpriteTabs::TearDown();
    if (m_endDateMC)
        m_endDateMC->RemoveFromParent();
    m_endDateMC.reset();
    m_dateField.reset();
    m_datePicker.reset();
}
