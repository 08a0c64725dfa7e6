#include "core/entries/QVPlayerEntry.h"

#include "core/entries/JsonField.h"

void QVPlayerEntry::FillData(const QJsonObject& answer, FacebookEntry::Ptr facebookEntry)
{
    m_iMUID = JsonField::Int(answer, "muid");
    m_iCharID = JsonField::Int(answer, "charID");
    m_strCharName = JsonField::Text(answer, "charName");
    m_bIsNewUser = JsonField::Bool(answer, "newUser");
    // The entry is shared with the caller, not copied. A null one becomes an empty entry, so the
    // pointer is never null after a fill.
    m_facebookEntry = facebookEntry ? std::move(facebookEntry) : std::make_shared<FacebookEntry>();
}

void QVPlayerEntry::ResetData()
{
    m_iMUID = -1;
    m_iCharID = -1;
    m_strCharName.clear();
    m_bIsNewUser = false;
    // A new entry is made because clearing the old one would also empty it for its other holders.
    m_facebookEntry = std::make_shared<FacebookEntry>();
}
