#pragma once
// The plan of a new card that the planning tabs fill and the card-creation request sends: its name, the day it is
// to be sent and its recipient.

#include "core/entries/FacebookEntry.h"

#include <QString>

#include <memory>

class Creating_SessionDetails
{
public:
    using Ptr = std::shared_ptr<Creating_SessionDetails>;

    void ResetData();

    // "GMT", or the device's offset from UTC as hours:minutes, neither padded.
    const QString& TimeZone() const { return m_strTimeZone; }
    void SetTimeZone(const QString& zone) { m_strTimeZone = zone; }
    const QString& Time() const { return m_strTime; }
    void SetTime(const QString& time) { m_strTime = time; }
    bool IsHostRequired() const { return m_bIsHostRequired; }
    const QString& SessionName() const { return m_strSessionName; }
    void SetSessionName(const QString& name) { m_strSessionName = name; }
    const FacebookEntry::Ptr& SelectedTLO() const { return m_selectedTLO; }
    void SetSelectedTLO(FacebookEntry::Ptr recipient) { m_selectedTLO = std::move(recipient); }
    const QString& TLOEmail() const { return m_strTLOEmail; }
    void SetTLOEmail(const QString& email) { m_strTLOEmail = email; }
    // DD-MM-YYYY.
    const QString& EndDate() const { return m_strEndDate; }
    void SetEndDate(const QString& date) { m_strEndDate = date; }

private:
    QString m_strTimeZone;
    QString m_strTime;
    bool m_bIsHostRequired = true;
    QString m_strSessionName;
    FacebookEntry::Ptr m_selectedTLO = std::make_shared<FacebookEntry>();
    QString m_strTLOEmail;
    QString m_strEndDate;
};
