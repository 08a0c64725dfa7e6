#pragma once
// One card of the user's card list as the server lists it, with its occasion, its authors and likes, and whether
// it has changed since the user last saw it.

#include "core/entries/EventEntry.h"
#include "core/entries/SessionLikes.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class DashboardSessionEntry
{
public:
    using Ptr = std::shared_ptr<DashboardSessionEntry>;
    using List = std::vector<Ptr>;
    using ListPtr = std::shared_ptr<List>;

    // Fills the entry from a card-list record and looks up its occasion among those the app holds now.
    void FillData(const QJsonObject& record);

    // The card's number of messages: the items of its author id list.
    int GetLengthOfRecordings() const;
    // The latest author as "First L.".
    QString GetLastPersonsFNameLName() const;
    QString GetLastPersonsFBID() const;

    int SessionID() const { return m_iSessionID; }
    const QString& SessionName() const { return m_strSessionName; }
    const QString& SessionCode() const { return m_strSessionCode; }
    const QString& SessionStatus() const { return m_strSessionStatus; }
    const QString& HostFBID() const { return m_strHostFBID; }
    const QString& HostFirstName() const { return m_strHostFirstName; }
    const QString& HostLastName() const { return m_strHostLastName; }
    int MoodID() const { return m_iMoodID; }
    // None when no occasion the app held at fill time has the card's mood.
    const EventEntry::Ptr& SessionEventEntry() const { return m_sessionEventEntry; }
    const QString& EndDate() const { return m_strEndDate; }
    const QString& CustomSessionData() const { return m_strCustomSessionData; }
    const SessionLikes::List& SessionLikesData() const { return m_lstSessionLikes; }
    bool HasChanged() const { return m_bHasChanged; }
    void SetHasChanged(bool changed) { m_bHasChanged = changed; }
    bool HasRecordingsChanged() const { return m_bHasRecordingsChanged; }
    void SetHasRecordingsChanged(bool changed) { m_bHasRecordingsChanged = changed; }
    bool HasLikesChanged() const { return m_bHasLikesChanged; }
    void SetHasLikesChanged(bool changed) { m_bHasLikesChanged = changed; }

private:
    int m_iSessionID = -1;
    QString m_strSessionName;
    QString m_strSessionCode;
    QString m_strSessionStatus;
    int m_iHostMUID = -1;
    QString m_strHostFBID;
    QString m_strHostFirstName;
    QString m_strHostLastName;
    QString m_strTLOFBID;
    QString m_strTLOFirstName;
    QString m_strTLOLastName;
    int m_iMoodID = -1;
    EventEntry::Ptr m_sessionEventEntry = std::make_shared<EventEntry>();
    QString m_strStartTime;
    QString m_strEndDate;
    QString m_strInviteeList;
    bool m_bHasTimeElapsed = false;
    QString m_strCustomSessionData;
    QString m_strParticipantFNameList;
    QString m_strParticipantLNameList;
    QString m_strParticipantMUIDList;
    QString m_strParticipantFBIDList;
    QStringList m_arrParticipantFNameList;
    QStringList m_arrParticipantLNameList;
    QStringList m_arrParticipantMUIDList;
    QStringList m_arrParticipantFBIDList;
    bool m_bHasChanged = false;
    SessionLikes::List m_lstSessionLikes;
    bool m_bHasRecordingsChanged = false;
    bool m_bHasLikesChanged = false;
};
