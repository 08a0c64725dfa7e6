#pragma once
// The one store of state that the app's parts share: the logged-in user, the occasions and the chosen one, the
// card being viewed, recorded, planned or opened, the card-list snapshot, the server endpoint, the version texts,
// the push token, the Facebook grants and the invite screen's state. It holds data and does nothing else.

#include "core/entries/Creating_SessionDetails.h"
#include "core/entries/EventEntry.h"
#include "core/entries/FacebookEntry.h"
#include "core/entries/MoodEntry.h"
#include "core/entries/QVPlayerEntry.h"
#include "core/entries/SessionData.h"
#include "core/entries/SessionDetailsData.h"
#include "core/wrappers/DashboardWrapper.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

class VozuRedaruv
{
public:
    // The base address of the share pictures, ending in "/assets/fb-share/".
    explicit VozuRedaruv(QString sharePicturesLocation);
    ~VozuRedaruv();
    VozuRedaruv(const VozuRedaruv&) = delete;
    VozuRedaruv& operator=(const VozuRedaruv&) = delete;
    // The store made last; none once it has gone.
    static VozuRedaruv* GetInstance();

    const QString& FB_SHARE_PICS_LOCATION() const { return m_strFBSharePicsLocation; }

    // Each reset first returns the held record to its defaults, so whoever kept it sees it so, then holds a new one.
    void ResetLocalUserEntry();
    void ResetCurrentSessionData();
    void ResetCurrentSessionDataToCheckAgainst();
    void ResetCreatingASessionDetails();
    void ResetSessionDetailsData();
    // Empties the card list; the holder itself stays.
    void ResetDashboardData();
    // A new empty invited list; the invite step no longer counts as done.
    void ResetInvitationStateVars();

    // Local user, Facebook login and push.
    const QString& AccessToken() const { return m_strAccessToken; }
    void SetAccessToken(const QString& token) { m_strAccessToken = token; }
    double AccessExpiry() const { return m_dAccessExpiry; }
    void SetAccessExpiry(double expiry) { m_dAccessExpiry = expiry; }
    const QString& FriendsDataJsonString() const { return m_strFriendsDataJsonString; }
    void SetFriendsDataJsonString(const QString& json) { m_strFriendsDataJsonString = json; }
    const FacebookEntry::Ptr& LocalUserFBEntry() const { return m_localUserFBEntry; }
    void SetLocalUserFBEntry(FacebookEntry::Ptr entry) { m_localUserFBEntry = std::move(entry); }
    const QVPlayerEntry::Ptr& LocalUserQVEntry() const { return m_localUserQVEntry; }
    void SetLocalUserQVEntry(QVPlayerEntry::Ptr entry) { m_localUserQVEntry = std::move(entry); }

    // Occasions and the chosen occasion.
    const EventEntry::ListPtr& EventList() const { return m_lstEvents; }
    void SetEventList(EventEntry::ListPtr list) { m_lstEvents = std::move(list); }
    // None until the first occasions answer.
    const EventEntry::ListPtr& FeaturedEventList() const { return m_lstFeaturedEvents; }
    void SetFeaturedEventList(EventEntry::ListPtr list) { m_lstFeaturedEvents = std::move(list); }
    int SelectedEventID() const { return m_iSelectedEventID; }
    void SetSelectedEventID(int eventID) { m_iSelectedEventID = eventID; }

    // The card being viewed or recorded, and the copy that a fresh answer fills to find what changed.
    const SessionData::Ptr& CurrentSessionData() const { return m_currentSessionData; }
    const SessionData::Ptr& CurrentSessionDataToCheckAgainst() const { return m_currentSessionDataToCheckAgainst; }
    const MoodEntry::Ptr& SelectedMoodEntry() const { return m_selectedMoodEntry; }
    void SetSelectedMoodEntry(MoodEntry::Ptr mood) { m_selectedMoodEntry = std::move(mood); }
    const FacebookEntry::ListPtr& FacebookFriendsList() const { return m_lstFacebookFriends; }
    void SetFacebookFriendsList(FacebookEntry::ListPtr list) { m_lstFacebookFriends = std::move(list); }
    const Creating_SessionDetails::Ptr& CreatingASessionDetails() const { return m_creatingASessionDetails; }
    // Permission name to value, as Facebook granted them.
    const QJsonObject& FacebookPermissionsObject() const { return m_facebookPermissionsObject; }
    void SetFacebookPermissionsObject(const QJsonObject& permissions) { m_facebookPermissionsObject = permissions; }
    const SessionDetailsData::Ptr& SessionDetails() const { return m_sessionDetails; }
    DashboardWrapper& DashboardsWrapper() { return m_dashboardsWrapper; }
    const DashboardWrapper& DashboardsWrapper() const { return m_dashboardsWrapper; }
    const QString& DeviceToken() const { return m_strDeviceToken; }
    void SetDeviceToken(const QString& token) { m_strDeviceToken = token; }
    // Stores the full picture address: the share-picture base, the given name, ".jpg".
    const QString& FBShareImageURL() const { return m_strFBShareImageURL; }
    void SetFBShareImageURL(const QString& name);

    // Versions and the server link.
    const QString& AppXMLVersionNum() const { return m_strAppXMLVersionNum; }
    void SetAppXMLVersionNum(const QString& version) { m_strAppXMLVersionNum = version; }
    const QString& MajorChangeText() const { return m_strMajorChangeText; }
    void SetMajorChangeText(const QString& text) { m_strMajorChangeText = text; }
    const QString& MinorChangeText() const { return m_strMinorChangeText; }
    void SetMinorChangeText(const QString& text) { m_strMinorChangeText = text; }
    bool IsFirstTimeLoginStateAppearing() const { return m_bIsFirstTimeLoginStateAppearing; }
    void SetIsFirstTimeLoginStateAppearing(bool first) { m_bIsFirstTimeLoginStateAppearing = first; }

    // Planning and the code road.
    const QString& WhenToSend() const { return m_strWhenToSend; }
    void SetWhenToSend(const QString& when) { m_strWhenToSend = when; }
    const QString& CodeToCheck() const { return m_strCodeToCheck; }
    void SetCodeToCheck(const QString& code) { m_strCodeToCheck = code; }
    const QString& LastCharacterSelectedName() const { return m_strLastCharacterSelectedName; }
    void SetLastCharacterSelectedName(const QString& name) { m_strLastCharacterSelectedName = name; }
    const QString& LastBackgroundSelectedName() const { return m_strLastBackgroundSelectedName; }
    void SetLastBackgroundSelectedName(const QString& name) { m_strLastBackgroundSelectedName = name; }

    // The card-list snapshot, as text and parsed, and the cards of the latest occasions answer.
    const QJsonArray& PreviousDashboardDataJSONArr() const { return m_arrPreviousDashboardData; }
    void SetPreviousDashboardDataJSONArr(const QJsonArray& records) { m_arrPreviousDashboardData = records; }
    const QJsonArray& CurrentDashboardDataJSONArr() const { return m_arrCurrentDashboardData; }
    void SetCurrentDashboardDataJSONArr(const QJsonArray& records) { m_arrCurrentDashboardData = records; }
    const QString& PreviousDashboardData() const { return m_strPreviousDashboardData; }
    void SetPreviousDashboardData(const QString& json) { m_strPreviousDashboardData = json; }

    // The card just created.
    const QString& CreatedSessionLink() const { return m_strCreatedSessionLink; }
    void SetCreatedSessionLink(const QString& link) { m_strCreatedSessionLink = link; }
    const QString& CreatedSessionCode() const { return m_strCreatedSessionCode; }
    void SetCreatedSessionCode(const QString& code) { m_strCreatedSessionCode = code; }
    const QString& CreatedSessionImageURL() const { return m_strCreatedSessionImageURL; }
    void SetCreatedSessionImageURL(const QString& url) { m_strCreatedSessionImageURL = url; }

    // None until the maintenance answer names it.
    const std::optional<QString>& PHP_LOCATION() const { return m_strPHPLocation; }
    void SetPHP_LOCATION(const QString& endpoint) { m_strPHPLocation = endpoint; }

    // The invite screen.
    const FacebookEntry::Ptr& UserToAddToInviteeList() const { return m_userToAddToInviteeList; }
    void SetUserToAddToInviteeList(FacebookEntry::Ptr entry) { m_userToAddToInviteeList = std::move(entry); }
    const FacebookEntry::ListPtr& InvitedUsers() const { return m_lstInvitedUsers; }
    bool CanProceedFromInviteState() const { return m_bCanProceedFromInviteState; }
    void SetCanProceedFromInviteState(bool can) { m_bCanProceedFromInviteState = can; }

private:
    QString m_strFBSharePicsLocation;

    QString m_strAccessToken;
    double m_dAccessExpiry = -1;
    QString m_strFriendsDataJsonString;
    FacebookEntry::Ptr m_localUserFBEntry = std::make_shared<FacebookEntry>();
    QVPlayerEntry::Ptr m_localUserQVEntry = std::make_shared<QVPlayerEntry>();
    EventEntry::ListPtr m_lstEvents = std::make_shared<EventEntry::List>();
    EventEntry::ListPtr m_lstFeaturedEvents;
    int m_iSelectedEventID = -1;
    SessionData::Ptr m_currentSessionData = std::make_shared<SessionData>();
    SessionData::Ptr m_currentSessionDataToCheckAgainst = std::make_shared<SessionData>();
    MoodEntry::Ptr m_selectedMoodEntry = std::make_shared<MoodEntry>();
    FacebookEntry::ListPtr m_lstFacebookFriends = std::make_shared<FacebookEntry::List>();
    Creating_SessionDetails::Ptr m_creatingASessionDetails = std::make_shared<Creating_SessionDetails>();
    QJsonObject m_facebookPermissionsObject;
    SessionDetailsData::Ptr m_sessionDetails = std::make_shared<SessionDetailsData>();
    DashboardWrapper m_dashboardsWrapper;
    QString m_strDeviceToken;
    QString m_strFBShareImageURL;
    QString m_strAppXMLVersionNum;
    QString m_strMajorChangeText;
    QString m_strMinorChangeText;
    bool m_bIsFirstTimeLoginStateAppearing = true;
    QString m_strWhenToSend;
    QString m_strCodeToCheck;
    QString m_strLastCharacterSelectedName;
    QString m_strLastBackgroundSelectedName;
    QJsonArray m_arrPreviousDashboardData;
    QJsonArray m_arrCurrentDashboardData;
    QString m_strPreviousDashboardData;
    QString m_strCreatedSessionLink;
    QString m_strCreatedSessionCode;
    QString m_strCreatedSessionImageURL;
    std::optional<QString> m_strPHPLocation;
    FacebookEntry::Ptr m_userToAddToInviteeList = std::make_shared<FacebookEntry>();
    FacebookEntry::ListPtr m_lstInvitedUsers = std::make_shared<FacebookEntry::List>();
    bool m_bCanProceedFromInviteState = false;

    static VozuRedaruv* s_instance;
};
