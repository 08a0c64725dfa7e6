/*
 * Turns one card-list record into fields, then derives from them the split author lists, the
 * occasion and the likes. The author getters work on the lists, not on the joined texts, so they
 * give results only after a fill. The three change flags are not part of the record and survive a
 * refill.
 */
#include "core/entries/DashboardSessionEntry.h"

#include "core/Main.h"
#include "core/entries/JsonField.h"

void DashboardSessionEntry::FillData(const QJsonObject& record)
{
    m_iSessionID = JsonField::Int(record, "iSessionID");
    m_strSessionName = JsonField::Text(record, "strSessionName");
    m_strSessionCode = JsonField::Text(record, "sessionCode");
    m_strSessionStatus = JsonField::Text(record, "status");
    m_iHostMUID = JsonField::Int(record, "iHostMUID");
    m_strHostFBID = JsonField::Text(record, "strHostFBID");
    m_strHostFirstName = JsonField::Text(record, "strHostFirstName");
    m_strHostLastName = JsonField::Text(record, "strHostLastName");
    m_strTLOFBID = JsonField::Text(record, "tlofbid");
    m_strTLOFirstName = JsonField::Text(record, "tlofirstname");
    m_strTLOLastName = JsonField::Text(record, "tlolastname");
    m_iMoodID = JsonField::Int(record, "iMoodID");
    m_strStartTime = JsonField::Text(record, "strStartTime");
    m_strEndDate = JsonField::Text(record, "strEndTime");
    m_strInviteeList = JsonField::Text(record, "sessionInviteeList");
    m_bHasTimeElapsed = JsonField::Bool(record, "timeHasElapsed");
    m_strCustomSessionData = JsonField::Text(record, "strCustomSessionData");
    m_strParticipantFNameList = JsonField::Text(record, "sessionParticipantFNameList");
    m_strParticipantLNameList = JsonField::Text(record, "sessionParticipantLNameList");
    m_strParticipantMUIDList = JsonField::Text(record, "sessionParticipantMUIDList");
    m_strParticipantFBIDList = JsonField::Text(record, "sessionParticipantFBIDList");
    // Splitting keeps repeats and order: the ids "7,9,7" give three items, so an author who wrote
    // twice counts twice and the last item is the latest.
    m_arrParticipantFNameList = JsonField::CommaList(m_strParticipantFNameList);
    m_arrParticipantLNameList = JsonField::CommaList(m_strParticipantLNameList);
    m_arrParticipantMUIDList = JsonField::CommaList(m_strParticipantMUIDList);
    m_arrParticipantFBIDList = JsonField::CommaList(m_strParticipantFBIDList);

    const Main* hub = Main::GetInstance();
    // Needs the mood id read above. Without a hub the pointer becomes null, replacing the empty
    // entry it starts with, so readers must check it.
    m_sessionEventEntry = hub ? hub->GetEventByMoodID(m_iMoodID) : nullptr;
    m_lstSessionLikes = SessionLikes::ListFromText(record.value("likes"));
}

int DashboardSessionEntry::GetLengthOfRecordings() const
{
    return static_cast<int>(m_arrParticipantMUIDList.size());
}

QString DashboardSessionEntry::GetLastPersonsFNameLName() const
{
    // The lists are empty only before the first fill, because CommaList gives at least one item;
    // last() on an empty list would be invalid.
    const QString last = m_arrParticipantLNameList.isEmpty() ? QString() : m_arrParticipantLNameList.last();
    const QString first = m_arrParticipantFNameList.isEmpty() ? QString() : m_arrParticipantFNameList.last();
    // "Ann" and "Lee" give "Ann L."; left(1) of an empty last name is empty, which leaves "Ann .".
    return first + QLatin1Char(' ') + last.left(1) + QLatin1Char('.');
}

QString DashboardSessionEntry::GetLastPersonsFBID() const
{
    return m_arrParticipantFBIDList.isEmpty() ? QString() : m_arrParticipantFBIDList.last();
}
