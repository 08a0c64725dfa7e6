/*
 * Restores the defaults; the recipient is replaced, not cleared, as others may share that object.
 */
#include "core/entries/Creating_SessionDetails.h"

void Creating_SessionDetails::ResetData()
{
    m_strTimeZone.clear();
    m_strTime.clear();
    m_bIsHostRequired = true;
    m_strSessionName.clear();
    m_selectedTLO = std::make_shared<FacebookEntry>();
    m_strTLOEmail.clear();
    m_strEndDate.clear();
}
