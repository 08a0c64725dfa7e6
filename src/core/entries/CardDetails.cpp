/*
 * Fills and clears the card fields shared by the records built on this class. Scalars are
 * overwritten at each fill, while recordings go to a holder that adds to what it has, so a record
 * that is reused for another card needs its reset first. A number missing from the answer reads as
 * 0, which differs from the -1 of a reset record.
 */
#include "core/entries/CardDetails.h"

#include "core/entries/JsonField.h"

void CardDetails::FillCardDetails(const QJsonObject& details)
{
    m_iSessionID = JsonField::Int(details, "sessionID");
    m_strSessionCode = JsonField::Text(details, "sessionCode");
    m_strSessionName = JsonField::Text(details, "sessionName");
    m_strSessionStatus = JsonField::Text(details, "sessionStatus");
    m_strHostFBID = JsonField::Text(details, "hostFBID");
    m_iHostMUID = JsonField::Int(details, "hostMUID");
    m_strHostFirstName = JsonField::Text(details, "hostFirstName");
    m_strHostLastName = JsonField::Text(details, "hostLastName");
    m_strTLOFBID = JsonField::Text(details, "tloFBID");
    m_iTLOMUID = JsonField::Int(details, "tloMUID");
    m_strTLOFirstName = JsonField::Text(details, "tloFirstName");
    m_strTLOLastName = JsonField::Text(details, "tloLastName");
    m_iEventID = JsonField::Int(details, "eventID");
    m_iMoodID = JsonField::Int(details, "moodID");
    m_strEndDate = JsonField::Text(details, "endDate");
    m_iMaxRecordings = JsonField::Int(details, "maxRecordings");
    // A missing or non-array value reaches the holder as an empty array.
    m_recordingWrapper->FillData(details.value("sessionRecordings").toArray());
}

void CardDetails::ResetCardDetails()
{
    m_iSessionID = -1;
    m_strSessionCode.clear();
    m_strSessionName.clear();
    m_strSessionStatus.clear();
    m_strHostFBID.clear();
    m_iHostMUID = -1;
    m_strHostFirstName.clear();
    m_strHostLastName.clear();
    m_strTLOFBID.clear();
    m_iTLOMUID = -1;
    m_strTLOFirstName.clear();
    m_strTLOLastName.clear();
    m_iEventID = -1;
    m_iMoodID = -1;
    m_strEndDate.clear();
    m_iMaxRecordings = -1;
    m_recordingWrapper->ResetData();
    // Code that kept the old pointer sees an emptied holder and gets none of the later fills.
    m_recordingWrapper = std::make_shared<RecordingsWrapper>();
}
