#pragma once
// The send-date tab: it shows the day on which the card is to be sent and completes the plan with Send now or
// Send later. On the birthday occasion the day is the recipient's birthday this year, when their entry has one;
// otherwise it is today. The user cannot change the day here.

#include "core/ui/planning/SpriteTabs.h"

#include "platform/display/TextField.h"

#include <QDateTime>

class NativeDatePicker;

class EndDateTab : public SpriteTabs
{
public:
    inline static const QString TAB_NAME = QStringLiteral("enddate");
    inline static const QString PAST_DATE =
        QStringLiteral("We can't send cards to a past date! If you're in a hurry, send it now!");
    // The occasion whose send date follows the recipient's birthday.
    static constexpr int BIRTHDAY_EVENT_ID = 1;

    EndDateTab();
    ~EndDateTab() override;

    void Init() override;
    void DeInit() override;

    // The offset east of UTC of the moment as it is given (local time for the device), as signed hours, ":" and
    // minutes, neither padded.
    static QString OffsetText(const QDateTime& at);

    const std::shared_ptr<NativeDatePicker>& DatePicker() const { return m_datePicker; }

protected:
    void Build() override;
    void TearDown() override;

private:
    void ShowDate(const QDate& date);
    void OnSendNowClicked();
    void OnSendLaterClicked();

    platform::MovieClip::Ptr m_endDateMC;
    platform::TextField::Ptr m_dateField;
    std::shared_ptr<NativeDatePicker> m_datePicker;
};
