/*
 * Copies one mood from a server JSON object into the record. QJsonObject matches keys by exact
 * case, so `plancriteria` and `packagename` must stay lower-case although `imageURL` and
 * `invitationCount` are not.
 */
#include "core/entries/MoodEntry.h"

#include "core/entries/JsonField.h"

void MoodEntry::FillData(const QJsonObject& data)
{
    m_iMoodID = JsonField::Int(data, "id");
    m_strName = JsonField::Text(data, "name");
    m_strDescription = JsonField::Text(data, "description");
    m_iInvitationCount = JsonField::Int(data, "invitationCount");
    m_strCost = JsonField::Text(data, "cost");
    m_strImageURL = JsonField::Text(data, "imageURL");
    m_strStatus = JsonField::Text(data, "status");
    m_strPlanCriteria = JsonField::Text(data, "plancriteria");
    m_strPackageName = JsonField::Text(data, "packagename");
}
