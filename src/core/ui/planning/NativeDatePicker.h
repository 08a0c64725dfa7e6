#pragma once
// The send-date tab's date: a moment that the tab reads and writes. It has no chooser of its own to show, so
// showing and hiding it change nothing; it is never put on the display.

#include "platform/display/DisplayContainer.h"

#include <QDateTime>

class NativeDatePicker : public platform::DisplayContainer
{
public:
    // The moment of making.
    NativeDatePicker();

    const QDateTime& SelectedDate() const { return m_date; }
    void SetSelectedDate(const QDateTime& date) { m_date = date; }

    void ShowDatePicker() {}
    void HideDatePicker() {}

private:
    QDateTime m_date;
};
