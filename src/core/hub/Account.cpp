// The hub's part of registration and of the friends list: what the user's Facebook profile and friends become on
// the server, and what the server's answers leave in the shared state.

#include "core/Main.h"
#include "managers/DownloadManager.h"

#include "core/VozuRedaruv.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/wrappers/FacebookEntryWrapper.h"
#include "managers/AnalyticsManager.h"
#include "managers/FSMManager.h"
#include "managers/PHPManager.h"
#include "managers/UIManager.h"

#include <QJsonObject>

namespace
{
const QString FRIENDS_SYNCED = QStringLiteral("All set! We've synced your friends' details!");
} // namespace

void Main::OnLocalPlayerFacebookDetailsReceived(const QJsonObject& profile)
{
    m_facebookEntryWrapper->OnLocalPlayerFacebookDetails(profile);
    m_PHPManager->RegisterUser();
}

void Main::OnLocalPlayerDataReceived(const QJsonObject& answer)
{
    auto user = std::make_shared<QVPlayerEntry>();
    user->FillData(answer, m_vozuRedaruv->LocalUserFBEntry());
    m_vozuRedaruv->SetLocalUserQVEntry(user);
    m_analyticsManager->OnRegistrationSuccessful(user->MUID(), LocalUserGender(), user->IsNewUser());
    ClearChangingMessagesInterval();
    RemoveLoadingUI();
    // "instructions" passes on to "mainmenu" at once, whose entry asks for the occasions.
    m_fsmManager->SwitchState(FSMManager::INSTRUCTIONS_STATE);
    // Only then the card-list snapshot that this user left on the device, read while the occasions are on their way.
    const QString fbid = m_vozuRedaruv->LocalUserFBEntry()->FBID();
    ForgetPreviousDashboardRead();
    m_downloadManager->CheckIfDashboardDataExists(fbid, [this, fbid] { OnPreviousDashboardDataRead(fbid); });
}

void Main::ResetFacebookFriends()
{
    m_facebookEntryWrapper->ResetFacebookFriendList();
}

void Main::AddAndFillFacebookEntry(const QJsonObject& friendObject)
{
    m_facebookEntryWrapper->AddAndFillData(friendObject);
}

void Main::OnFacebookFriendsDataReceived()
{
    // The friends fetched again after the birthday grant bring their birthdays to the server as an update.
    if (m_bSyncingFriendsDetails)
        return OnFriendsDataModified();
    m_facebookEntryWrapper->AddToVozuRedaruvAndCreateJSONData();
    m_PHPManager->SendFacebookFriendsData();
}

void Main::OnFriendsDataModified()
{
    // The friends text is made afresh from the list as it stands, birthdays included.
    m_facebookEntryWrapper->AddToVozuRedaruvAndCreateJSONData();
    m_PHPManager->ModifyFriendsData();
}

void Main::OnFriendsDataUpdatedSuccessfully()
{
    m_bSyncingFriendsDetails = false;
    RemoveSavingUI();
    ShowNotificationsUI(NotificationsUI::SUCCESS_ICON, FRIENDS_SYNCED, true);
    // The sync was started from the recipient tab, whose sync button has now done its work.
    m_uiManager->FriendsBirthdayPermissionUpdated();
}
