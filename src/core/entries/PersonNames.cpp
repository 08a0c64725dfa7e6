/*
 * Copies a person's id and names out of JSON; SessionLikes inherits this fill unchanged.
 */
#include "core/entries/PersonNames.h"

#include "core/entries/JsonField.h"

void PersonNames::FillData(const QJsonObject& data)
{
    m_strFBID = JsonField::Text(data, "fbid");
    m_strFirstName = JsonField::Text(data, "fname");
    m_strLastName = JsonField::Text(data, "lname");
}
