/*
 * Keeps the latest store reachable through one static pointer, builds the share picture address,
 * and returns groups of state to their defaults, mostly by swapping in fresh shared records.
 */
#include "core/VozuRedaruv.h"

VozuRedaruv* VozuRedaruv::s_instance = nullptr;

namespace
{
const QString SHARE_PICTURE_SUFFIX = QStringLiteral(".jpg");

// Whoever kept the old record sees it at its defaults; the store hands out the new one from now on.
template <typename Record> void ResetAndReplace(std::shared_ptr<Record>& held, void (Record::*reset)())
{
    ((*held).*reset)();
    // Replacing comes last, since afterwards the old record can't be reached through held, which
    // must not be null on entry.
    held = std::make_shared<Record>();
}
} // namespace

VozuRedaruv::VozuRedaruv(QString sharePicturesLocation) : m_strFBSharePicsLocation(std::move(sharePicturesLocation))
{
    s_instance = this;
}

VozuRedaruv::~VozuRedaruv()
{
    // A newer store may have registered itself meanwhile; its pointer must survive this one's end.
    if (s_instance == this)
        s_instance = nullptr;
}

VozuRedaruv* VozuRedaruv::GetInstance()
{
    return s_instance;
}

void VozuRedaruv::SetFBShareImageURL(const QString& name)
{
    // No separator is added, so the base must end in a slash: "/assets/fb-share/" and "cat" give
    // "/assets/fb-share/cat.jpg".
    m_strFBShareImageURL = m_strFBSharePicsLocation + name + SHARE_PICTURE_SUFFIX;
}

void VozuRedaruv::ResetLocalUserEntry()
{
    ResetAndReplace(m_localUserQVEntry, &QVPlayerEntry::ResetData);
    ResetAndReplace(m_localUserFBEntry, &FacebookEntry::ResetData);
}

void VozuRedaruv::ResetCurrentSessionData()
{
    ResetAndReplace(m_currentSessionData, &SessionData::Reset);
}

void VozuRedaruv::ResetCurrentSessionDataToCheckAgainst()
{
    ResetAndReplace(m_currentSessionDataToCheckAgainst, &SessionData::Reset);
}

void VozuRedaruv::ResetCreatingASessionDetails()
{
    ResetAndReplace(m_creatingASessionDetails, &Creating_SessionDetails::ResetData);
}

void VozuRedaruv::ResetSessionDetailsData()
{
    ResetAndReplace(m_sessionDetails, &SessionDetailsData::ResetData);
}

void VozuRedaruv::ResetDashboardData()
{
    m_dashboardsWrapper.ResetDashboardData();
}

void VozuRedaruv::ResetInvitationStateVars()
{
    // Unlike the records above, the old list isn't emptied: whoever still holds it keeps its
    // entries.
    m_lstInvitedUsers = std::make_shared<FacebookEntry::List>();
    m_bCanProceedFromInviteState = false;
}
