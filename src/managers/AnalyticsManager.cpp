/*
 * Turns the app's usage events into calls on the platform's AnalyticsService, which is reached
 * through Instance() at each use and never stored here. Construction opens the first session: a
 * key is picked by operating system, then the id and gender come from the callback. After that,
 * events take one of three routes: Log for plain events, StartTimedEvent with EndTimedEvent for
 * the main states, and LogError for failures that come with a message. No route keeps state here
 * or returns a result, so a caller learns nothing about delivery.
 */
#include "managers/AnalyticsManager.h"

#include "managers/UtilitiesManager.h"
#include "platform/device/AnalyticsService.h"

using platform::AnalyticsService;

// Null until a manager is constructed and again once the registered one is destroyed, so callers
// of GetInstance must be ready for null.
AnalyticsManager* AnalyticsManager::s_instance = nullptr;

namespace
{
// The comparison with these is case-sensitive, as QString's == is: "Male" matches neither.
const QString GENDER_MALE = QStringLiteral("male");
const QString GENDER_FEMALE = QStringLiteral("female");
} // namespace

// StartSession reads the keys and the callback at once, so all three must be filled by the
// initialiser list. The callback therefore runs before the constructor returns: whatever it
// captures must already exist, and UtilitiesManager too, or there is no platform name to choose a
// key by.
AnalyticsManager::AnalyticsManager(QString androidKey, QString iosKey, std::function<LocalUser()> localUser)
    : ANDROID_FLURRY_ID(std::move(androidKey)), IOS_FLURRY_ID(std::move(iosKey)), m_localUser(std::move(localUser))
{
    // Set before the session starts, so that code reached from the callback already finds this
    // object through GetInstance. A second manager takes the place over from the first.
    s_instance = this;
    StartSession();
}

AnalyticsManager::~AnalyticsManager()
{
    // Only the registered manager clears the pointer. If A is built and then B, s_instance is B:
    // destroying A leaves it alone, and destroying B sets it to null.
    if (s_instance == this)
        s_instance = nullptr;
}

// Never creates a manager: the object belongs to whoever constructed it, and the pointer must not
// be used beyond its life.
AnalyticsManager* AnalyticsManager::GetInstance()
{
    return s_instance;
}

// Works the key out afresh on each call and stores nothing.
QString AnalyticsManager::FlurryID() const
{
    const UtilitiesManager* utilities = UtilitiesManager::GetInstance();
    // The null test keeps this callable before UtilitiesManager exists; the name is then simply
    // empty.
    const QString os = utilities ? utilities->GetOSName() : QString();
    if (os == UtilitiesManager::DEVICE_NAME_IOS)
        return IOS_FLURRY_ID;
    if (os == UtilitiesManager::DEVICE_NAME_ANDROID)
        return ANDROID_FLURRY_ID;
    // StartSession passes the result on as it is, so on an unlisted platform the service itself
    // meets the empty key.
    return {};
}

void AnalyticsManager::StartSession()
{
    // The session is opened first, so that the id and gender that follow belong to it.
    AnalyticsService::Instance().StartSession(FlurryID());
    // Asked for anew at each start, so a user who registered since the last session is picked up.
    // Without a callback the defaults stand, muid -1 and an empty gender, and neither is set.
    const LocalUser user = m_localUser ? m_localUser() : LocalUser();
    // -1 is the one value held back: 42 goes out as the text "42", and 0 would go out as "0".
    if (user.muid != -1)
        AnalyticsService::Instance().SetUserId(QString::number(user.muid));
    // Stands outside the muid test, so a gender known before registration is still passed on.
    SetUserGender(user.gender);
}

// The manager stays registered and keeps its keys and callback, so StartSession can open the next
// session on the same object.
void AnalyticsManager::EndSession()
{
    AnalyticsService::Instance().EndSession();
}

// Serves both StartSession and OnRegistrationSuccessful. It can set a gender but not clear one:
// after "male", an empty text makes no call to the service at all.
void AnalyticsManager::SetUserGender(const QString& gender) const
{
    // Any text but these two sets nothing, though it is still sent as a parameter.
    if (gender == GENDER_MALE)
        AnalyticsService::Instance().SetGender(AnalyticsService::Gender::Male);
    else if (gender == GENDER_FEMALE)
        AnalyticsService::Instance().SetGender(AnalyticsService::Gender::Female);
}

// The common route for events with neither a duration nor an error message. A new one needs a name
// constant in the header and a short method that passes it here.
void AnalyticsManager::Log(const QString& name, const QJsonObject& params) const
{
    AnalyticsService::Instance().LogEvent(name, params);
}

// Expects the id that the server gave: muid is not compared with -1 here, as it is in
// StartSession.
void AnalyticsManager::OnRegistrationSuccessful(int muid, const QString& gender, bool newUser)
{
    // The event carries the id as a JSON number and newUser as a boolean, while SetUserId takes
    // text: 42 is logged as 42 but set as "42".
    Log(LOGIN_REGISTRATION_SUCCESS, {{"muid", muid}, {"gender", gender}, {"newUser", newUser}});
    // The session may have been opened before any id was known, so id and gender are set now
    // rather than at the next StartSession.
    AnalyticsService::Instance().SetUserId(QString::number(muid));
    SetUserGender(gender);
}

// Uses LogError rather than Log, so the message travels as an argument of its own and not as a
// JSON parameter.
void AnalyticsManager::OnLoginFailed(const QString& message)
{
    AnalyticsService::Instance().LogError(LOGIN_FB_FAILED, message);
}

void AnalyticsManager::OnRegistrationFailed(const QString& message)
{
    AnalyticsService::Instance().LogError(LOGIN_REGISTRATION_FAILED, message);
}

void AnalyticsManager::MicError(const QString& message)
{
    AnalyticsService::Instance().LogError(RECORD_MICERROR, message);
}

// Enter and exit must use the same name constant: no handle is kept here that could tie an end to
// its start.
void AnalyticsManager::OnLoginEnter()
{
    AnalyticsService::Instance().StartTimedEvent(STATE_LOGIN, {});
}

void AnalyticsManager::OnLoginExit()
{
    AnalyticsService::Instance().EndTimedEvent(STATE_LOGIN, {});
}

// The gender comes from the caller, not from m_localUser, and is only a parameter of the event: it
// does not pass through SetUserGender.
void AnalyticsManager::OnMainMenuEnter(const QString& gender)
{
    AnalyticsService::Instance().StartTimedEvent(STATE_MAINMENU, {{"gender", gender}});
}

void AnalyticsManager::OnMainMenuExit(const QString& gender)
{
    AnalyticsService::Instance().EndTimedEvent(STATE_MAINMENU, {{"gender", gender}});
}

void AnalyticsManager::OnDashboardEnter(const QString& gender)
{
    AnalyticsService::Instance().StartTimedEvent(STATE_DASHBOARD, {{"gender", gender}});
}

void AnalyticsManager::OnDashboardExit(const QString& gender)
{
    AnalyticsService::Instance().EndTimedEvent(STATE_DASHBOARD, {{"gender", gender}});
}

// Reported as State_Plan, so that is the name to look for in the collected data.
void AnalyticsManager::OnCreateNewEnter(const QString& gender)
{
    AnalyticsService::Instance().StartTimedEvent(STATE_PLAN, {{"gender", gender}});
}

void AnalyticsManager::OnCreateNewExit(const QString& gender)
{
    AnalyticsService::Instance().EndTimedEvent(STATE_PLAN, {{"gender", gender}});
}

// The one timed state described by a mood instead of a gender.
void AnalyticsManager::OnInviteStateEnter(int moodID)
{
    AnalyticsService::Instance().StartTimedEvent(STATE_INVITE, {{"moodid", moodID}});
}

void AnalyticsManager::OnInviteStateExit(int moodID)
{
    AnalyticsService::Instance().EndTimedEvent(STATE_INVITE, {{"moodid", moodID}});
}

void AnalyticsManager::OnCharacterSelectionEnter(const QString& gender)
{
    AnalyticsService::Instance().StartTimedEvent(STATE_CHARACTERSELECTION, {{"gender", gender}});
}

void AnalyticsManager::OnCharacterSelectionExit(const QString& gender)
{
    AnalyticsService::Instance().EndTimedEvent(STATE_CHARACTERSELECTION, {{"gender", gender}});
}

void AnalyticsManager::OnRecordMessageEnter(const QString& gender)
{
    AnalyticsService::Instance().StartTimedEvent(STATE_RECORDING, {{"gender", gender}});
}

void AnalyticsManager::OnRecordMessageExit(const QString& gender)
{
    AnalyticsService::Instance().EndTimedEvent(STATE_RECORDING, {{"gender", gender}});
}

void AnalyticsManager::OnPlaybackEnter(const QString& gender)
{
    AnalyticsService::Instance().StartTimedEvent(STATE_PLAYBACK, {{"gender", gender}});
}

void AnalyticsManager::OnPlaybackExit(const QString& gender)
{
    AnalyticsService::Instance().EndTimedEvent(STATE_PLAYBACK, {{"gender", gender}});
}

void AnalyticsManager::LoginStateInitedFirstTime()
{
    Log(LOGINSTATE_INIT);
}

void AnalyticsManager::LoginStateInitedAgain()
{
    Log(LOGINSTATE_INITREPEAT);
}

void AnalyticsManager::OnFacebookAuthenticated()
{
    Log(LOGIN_FB_AUTH);
}

void AnalyticsManager::OnFacebookNotAuthenticated()
{
    Log(LOGIN_FB_NOTAUTH);
}

void AnalyticsManager::OnLoginClicked()
{
    Log(LOGIN_CLICKED);
}

void AnalyticsManager::OnSessionCodeCorrect()
{
    Log(ENTERCODE_CORRECT);
}

void AnalyticsManager::OnSessionCodeIncorrect()
{
    Log(ENTERCODE_WRONG);
}

// JSON keys are case-sensitive, so "EventID" must keep its spelling to stay the same parameter as
// in OnFeaturedCardClicked.
void AnalyticsManager::OnCreateNewClicked(int eventID)
{
    Log(HOME_CREATE, {{"EventID", eventID}});
}

void AnalyticsManager::OnFeaturedCardClicked(int eventID)
{
    Log(HOME_FEATURED, {{"EventID", eventID}});
}

void AnalyticsManager::OnDashboardItemClicked()
{
    Log(DASHBOARD_CLICKED);
}

// Only the fact of the choice is logged; which character or background was chosen is not sent.
void AnalyticsManager::OnCharacterBackgroundSelected()
{
    Log(CHARSEL_SAVECOMBO);
}

void AnalyticsManager::OnRecordClicked()
{
    Log(RECORD_CLICKED);
}

void AnalyticsManager::OnEditCharacterBtnClicked()
{
    Log(EDIT_CLICKED);
}

void AnalyticsManager::RecordStopClicked()
{
    Log(RECORD_STOPPED);
}

void AnalyticsManager::OnSelfPlayBackClicked()
{
    Log(RECORD_LISTEN);
}

void AnalyticsManager::OnDiscardedRecordedMessage()
{
    Log(RECORD_DISCARD);
}

void AnalyticsManager::OnSaveRecordingClicked()
{
    Log(RECORD_SAVE);
}

void AnalyticsManager::MessageSuccessfullyUploaded()
{
    Log(RECORD_UPLOADSUCCESSFUL);
}

// A failure, yet logged as a plain event because no message comes with it; LogError serves the
// methods that receive one.
void AnalyticsManager::MessageUploadFailed()
{
    Log(RECORD_UPLOADFAILED);
}

void AnalyticsManager::BackClickedInSessionTab()
{
    Log(PLAN_SESSIONNAME_BACK);
}

void AnalyticsManager::SaveClickedInSessionTab()
{
    Log(PLAN_SESSIONNAME_SAVE);
}

void AnalyticsManager::OnSessionCreatedSuccessfully()
{
    Log(SESSION_CREATED);
}

void AnalyticsManager::OnSessionCreatedFailed()
{
    Log(SESSION_FAILED);
}

// The key is "moodID" in the two playback clicks but "moodid" in the share events and the invite
// state, so a query over both groups must name both.
void AnalyticsManager::OnPlayBackPlayClicked(int moodID)
{
    Log(PLAYBACK_PLAYCLICKED, {{"moodID", moodID}});
}

void AnalyticsManager::OnPlayBackRecordAgainClicked(int moodID)
{
    Log(PLAYBACK_RERECORDCLICKED, {{"moodID", moodID}});
}

void AnalyticsManager::OnLikeClicked()
{
    Log(PLAYBACK_LIKECLICKED);
}

void AnalyticsManager::OnUnlikeClicked()
{
    Log(PLAYBACK_UNLIKECLICKED);
}

void AnalyticsManager::OnPlaybackShareWhatsapp(int moodID)
{
    Log(PLAYBACK_SHARE_WHATSAPP, {{"moodid", moodID}});
}

void AnalyticsManager::OnPlaybackShareSMS(int moodID)
{
    Log(PLAYBACK_SHARE_SMS, {{"moodid", moodID}});
}

void AnalyticsManager::OnPlaybackShareEmail(int moodID)
{
    Log(PLAYBACK_SHARE_EMAIL, {{"moodid", moodID}});
}

// Records the click alone, without a mood. How the share ended arrives as a separate event:
// success, cancel or fail, for a friend's wall or the user's own.
void AnalyticsManager::OnPlaybackShareFacebookBtnClick()
{
    Log(PLAYBACK_SHARE_FACEBOOKBTN);
}

void AnalyticsManager::OnPlaybackShareFacebookFriendWallSuccess()
{
    Log(PLAYBACK_SHARE_FB_FRIENDWALL_SUCCESS);
}

void AnalyticsManager::OnPlaybackShareFacebookFriendWallCanceled()
{
    Log(PLAYBACK_SHARE_FB_FRIENDWALL_CANCEL);
}

void AnalyticsManager::OnPlaybackShareFacebookFriendWallFailed()
{
    Log(PLAYBACK_SHARE_FB_FRIENDWALL_FAIL);
}

void AnalyticsManager::OnPlaybackShareFacebookOwnWallSuccess()
{
    Log(PLAYBACK_SHARE_FB_OWNWALL_SUCCESS);
}

void AnalyticsManager::OnPlaybackShareFacebookOwnWallCanceled()
{
    Log(PLAYBACK_SHARE_FB_OWNWALL_CANCEL);
}

void AnalyticsManager::OnPlaybackShareFacebookOwnWallFailed()
{
    Log(PLAYBACK_SHARE_FB_OWNWALL_FAIL);
}

void AnalyticsManager::OnInviteShareWhatsApp()
{
    Log(INVITE_SHARE_WHATSAPP);
}

void AnalyticsManager::OnInviteShareSMS()
{
    Log(INVITE_SHARE_SMS);
}

void AnalyticsManager::OnInviteShareEmail()
{
    Log(INVITE_SHARE_EMAIL);
}

void AnalyticsManager::OnInviteStateFacebookButtonClicked()
{
    Log(INVITE_SHARE_FACEBOOKBTN);
}

void AnalyticsManager::OnInviteShareSkip()
{
    Log(INVITE_SKIP);
}

void AnalyticsManager::OnInviteShareFacebookFriendWallSuccess()
{
    Log(INVITE_SHARE_FB_FRIENDWALL_SUCCESS);
}

void AnalyticsManager::OnInviteShareFacebookFriendWallCanceled()
{
    Log(INVITE_SHARE_FB_FRIENDWALL_CANCEL);
}

void AnalyticsManager::OnInviteShareFacebookFriendWallFailed()
{
    Log(INVITE_SHARE_FB_FRIENDWALL_FAIL);
}

void AnalyticsManager::OnInviteShareFacebookOwnWallSuccess()
{
    Log(INVITE_SHARE_FB_OWNWALL_SUCCESS);
}

void AnalyticsManager::OnInviteShareFacebookOwnWallCanceled()
{
    Log(INVITE_SHARE_FB_OWNWALL_CANCEL);
}

void AnalyticsManager::OnInviteShareFacebookOwnWallFailed()
{
    Log(INVITE_SHARE_FB_OWNWALL_FAIL);
}

// The caller names the state, since this class does not track which timed state is open.
void AnalyticsManager::HeaderMenuClicked(const QString& stateName)
{
    Log(HEADER_MENU_CLICKED, {{"State", stateName}});
}

void AnalyticsManager::HeaderDashboardClicked(const QString& stateName)
{
    Log(HEADER_DASHBOARD_CLICKED, {{"state", stateName}});
}

void AnalyticsManager::HeaderCancelClicked(const QString& stateName)
{
    Log(HEADER_CANCEL_CLICKED, {{"state", stateName}});
}

void AnalyticsManager::HeaderInfoClicked()
{
    Log(HEADER_INFO_CLICKED);
}

void AnalyticsManager::MenuHomeClicked()
{
    Log(MENU_HOME_CLICKED);
}

void AnalyticsManager::MenuDashboardClicked()
{
    Log(MENU_DASHBOARD_CLICKED);
}

void AnalyticsManager::MenuCodeClicked()
{
    Log(MENU_CODE_CLICKED);
}

void AnalyticsManager::MenuShareClicked()
{
    Log(MENU_SHARE_CLICKED);
}

void AnalyticsManager::MenuFeedbackClicked()
{
    Log(MENU_FEEDBACK_CLICKED);
}

void AnalyticsManager::MenuLogOutYesClicked()
{
    Log(MENU_LOGOUT_YES_CLICKED);
}

void AnalyticsManager::OnFeedBackOpenedAutomatically()
{
    Log(FEEDBACK_OPENED);
}

void AnalyticsManager::OnFeedBackReviewClicked()
{
    Log(FEEDBACK_REVIEWCLICKED);
}

void AnalyticsManager::OnFeedBackEmailClicked()
{
    Log(FEEDBACK_EMAILCLICKED);
}

void AnalyticsManager::OnMenuShareFacebookBtnClick()
{
    Log(MENU_SHARE_FACEBOOKBTN);
}

void AnalyticsManager::OnMenuShareFriendsWallSuccess()
{
    Log(MENU_SHARE_FB_FRIENDWALL_SUCCESS);
}

void AnalyticsManager::OnMenuShareFriendsWallCanceled()
{
    Log(MENU_SHARE_FB_FRIENDWALL_CANCEL);
}

void AnalyticsManager::OnMenuShareFriendsWallFailed()
{
    Log(MENU_SHARE_FB_FRIENDWALL_FAIL);
}

void AnalyticsManager::OnMenuShareOwnWallSuccess()
{
    Log(MENU_SHARE_FB_OWNWALL_SUCCESS);
}

void AnalyticsManager::OnMenuShareOwnWallCanceled()
{
    Log(MENU_SHARE_FB_OWNWALL_CANCEL);
}

void AnalyticsManager::OnMenuShareOwnWallFailed()
{
    Log(MENU_SHARE_FB_OWNWALL_FAIL);
}

// Sent as Menu_Share_Email, without the "Success" of the method's name.
void AnalyticsManager::OnMenuShareEmailSuccess()
{
    Log(MENU_SHARE_EMAIL);
}

void AnalyticsManager::OnMenuShareWhatsApp()
{
    Log(MENU_SHARE_WHATSAPP);
}

void AnalyticsManager::OnMenuShareSMS()
{
    Log(MENU_SHARE_SMS);
}
