/*
 * Copies one recorded message from JSON into the record. The character and background ids stay
 * text because the hub compares them with QString::number of an asset's id: "7" matches asset 7,
 * "07" would not.
 */
#include "core/entries/RecordingEntry.h"

#include "core/entries/JsonField.h"

void RecordingEntry::FillData(const QJsonObject& data)
{
    m_strURL = JsonField::Text(data, "url");
    m_iMUID = JsonField::Int(data, "muid");
    m_strFBID = JsonField::Text(data, "fbid");
    m_strFirstName = JsonField::Text(data, "fname");
    m_strLastName = JsonField::Text(data, "lname");
    m_strCharID = JsonField::Text(data, "charID");
    m_strBGID = JsonField::Text(data, "bgID");
    m_iOrder = JsonField::Int(data, "order");
    m_strRecordingType = JsonField::Text(data, "rectype");
}
