#pragma once
// What the server's card details object says of one card, read once for the two records that hold it: the card
// about to be opened and the card being viewed. Each publishes the accessors its readers use.

#include "core/wrappers/RecordingsWrapper.h"

#include <QJsonObject>
#include <QString>

class CardDetails
{
protected:
    ~CardDetails() = default;

    // Every field of the card details object that both records read, and the recordings appended.
    void FillCardDetails(const QJsonObject& details);
    // Every field back to its default; the recordings holder is emptied and a new one takes its place.
    void ResetCardDetails();

public:
    int SessionID() const { return m_iSessionID; }
    const QString& SessionCode() const { return m_strSessionCode; }
    const QString& SessionName() const { return m_strSessionName; }
    const QString& SessionStatus() const { return m_strSessionStatus; }
    const QString& HostFBID() const { return m_strHostFBID; }
    int HostMUID() const { return m_iHostMUID; }
    const QString& HostFirstName() const { return m_strHostFirstName; }
    const QString& HostLastName() const { return m_strHostLastName; }
    const QString& TLOFBID() const { return m_strTLOFBID; }
    const QString& TLOFirstName() const { return m_strTLOFirstName; }
    int MoodID() const { return m_iMoodID; }
    const QString& EndDate() const { return m_strEndDate; }
    int MaxRecordings() const { return m_iMaxRecordings; }
    const RecordingsWrapper::Ptr& RecordingWrapper() const { return m_recordingWrapper; }

protected:
    int m_iSessionID = -1;
    QString m_strSessionCode;
    QString m_strSessionName;
    QString m_strSessionStatus;
    QString m_strHostFBID;
    int m_iHostMUID = -1;
    QString m_strHostFirstName;
    QString m_strHostLastName;
    QString m_strTLOFBID;
    int m_iTLOMUID = -1;
    QString m_strTLOFirstName;
    QString m_strTLOLastName;
    int m_iEventID = -1;
    int m_iMoodID = -1;
    QString m_strEndDate;
    int m_iMaxRecordings = -1;
    RecordingsWrapper::Ptr m_recordingWrapper = std::make_shared<RecordingsWrapper>();
};
