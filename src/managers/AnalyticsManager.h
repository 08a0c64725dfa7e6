/*
 * Gathers usage reporting behind one class, so that callers say what happened and leave event
 * names and parameter keys to it. The owner constructs it with one key per platform and a callback
 * for the local user; construction registers the object for GetInstance and starts a session at
 * once. StartSession and EndSession then bracket later sessions, while the event methods go
 * through the private Log or straight to the platform service. The string constants that close the
 * public part are the names those methods send.
 */
#pragma once
// Reports what users do: analytics sessions in step with the app's time in the foreground, the user's id and
// gender, and one operation for each event of a fixed catalogue. Every call is fire-and-forget.

#include <QJsonObject>
#include <QString>

#include <functional>

// The object constructed last is the one that GetInstance gives. Besides that shared pointer the
// class holds just the two keys and the callback: no event, open state or session flag is stored,
// so calling things in the right order and in pairs is up to the caller.
class AnalyticsManager
{
public:
    // What a session is told of the local user: the server's id (-1 until registered) and the gender text.
    struct LocalUser
    {
        // StartSession tests for exactly this value to leave the id out. A source of users must
        // not mark "not registered" in another way: 0, for example, would be sent as the id "0".
        int muid = -1;
        // Takes effect only as "male" or "female" in lower case; the empty default leaves the
        // gender unset.
        QString gender;
    };

    // The arguments are taken by value and moved in. localUser may be empty, as it is tested
    // before each call. When given, it runs inside this constructor and again at each
    // StartSession, so what it captures must stay valid for as long as sessions may be started.
    AnalyticsManager(QString androidKey, QString iosKey, std::function<LocalUser()> localUser);
    // Makes no call to EndSession: an owner that wants the session ended must do so before
    // destroying the object.
    ~AnalyticsManager();
    // Hands out a plain pointer without ownership, which may be null.
    static AnalyticsManager* GetInstance();

    // The application key for this platform; empty on any other platform.
    QString FlurryID() const;
    // The constructor has already called this once, so the owner needs it only for later sessions,
    // after EndSession. Each call chooses the key and reads the user again.
    void StartSession();
    // Ends the service's session only; timed events still open are not closed one by one here.
    void EndSession();

    // Login_Registration_Success, which also sets the user id and gender in the running session.
    void OnRegistrationSuccessful(int muid, const QString& gender, bool newUser);

    // Errors.
    void OnLoginFailed(const QString& message);
    // Kept apart from OnLoginFailed so that the collected data can tell a failed registration,
    // Login_Registration_Failed, from a failed Facebook login, Login_FB_Failed.
    void OnRegistrationFailed(const QString& message);
    // Named Record_MicError like the recording events, but sent through the error route because it
    // carries a message.
    void MicError(const QString& message);

    // Timed events of the main states: started on entering, ended on leaving.
    void OnLoginEnter();
    // Each enter needs its matching exit on every path that leaves the state; the class does not
    // check the pairing.
    void OnLoginExit();
    void OnMainMenuEnter(const QString& gender);
    // Pass the same gender as on entering: each call sends its own parameter, and nothing is
    // remembered between the two.
    void OnMainMenuExit(const QString& gender);
    void OnDashboardEnter(const QString& gender);
    void OnDashboardExit(const QString& gender);
    // Measures the time in the state, as State_Plan. The click that OnCreateNewClicked reports is
    // a separate event, Home_Create, and neither call triggers the other.
    void OnCreateNewEnter(const QString& gender);
    void OnCreateNewExit(const QString& gender);
    void OnInviteStateEnter(int moodID);
    // Takes the mood again for the same reason as the other exits take the gender: the value given
    // on entering is not kept.
    void OnInviteStateExit(int moodID);
    void OnCharacterSelectionEnter(const QString& gender);
    void OnCharacterSelectionExit(const QString& gender);
    void OnRecordMessageEnter(const QString& gender);
    void OnRecordMessageExit(const QString& gender);
    void OnPlaybackEnter(const QString& gender);
    void OnPlaybackExit(const QString& gender);

    // Plain events.
    void LoginStateInitedFirstTime();
    // The caller decides between this and LoginStateInitedFirstTime; no count of earlier visits is
    // kept here.
    void LoginStateInitedAgain();
    void OnFacebookAuthenticated();
    // Carries no reason; when there is an error text to report, OnLoginFailed is the method that
    // takes one.
    void OnFacebookNotAuthenticated();
    void OnLoginClicked();
    void OnSessionCodeCorrect();
    void OnSessionCodeIncorrect();
    // The id is sent as a number exactly as given, with no check of its range; the same holds for
    // OnFeaturedCardClicked.
    void OnCreateNewClicked(int eventID);
    void OnFeaturedCardClicked(int eventID);
    void OnDashboardItemClicked();
    void OnCharacterBackgroundSelected();
    void OnRecordClicked();
    void OnEditCharacterBtnClicked();
    void RecordStopClicked();
    void OnSelfPlayBackClicked();
    void OnDiscardedRecordedMessage();
    void OnSaveRecordingClicked();
    // Separate from OnSaveRecordingClicked, which logs the click: a recording that is saved and
    // then uploaded can yield two events, Record_Save and Record_UploadSuccessful.
    void MessageSuccessfullyUploaded();
    void MessageUploadFailed();
    void BackClickedInSessionTab();
    void SaveClickedInSessionTab();
    void OnSessionCreatedSuccessfully();
    void OnSessionCreatedFailed();
    // Needs the mood from the caller, as the playback state's own timed event carries only the
    // gender.
    void OnPlayBackPlayClicked(int moodID);
    void OnPlayBackRecordAgainClicked(int moodID);
    void OnLikeClicked();
    void OnUnlikeClicked();
    void OnPlaybackShareWhatsapp(int moodID);
    void OnPlaybackShareSMS(int moodID);
    void OnPlaybackShareEmail(int moodID);
    // Facebook sharing has seven events: this button, then success, cancel or fail for each of two
    // walls. The same set returns for invitations and the menu under the prefixes Invite_ and
    // Menu_, so the place a share began can be told from the name alone.
    void OnPlaybackShareFacebookBtnClick();
    void OnPlaybackShareFacebookFriendWallSuccess();
    void OnPlaybackShareFacebookFriendWallCanceled();
    void OnPlaybackShareFacebookFriendWallFailed();
    void OnPlaybackShareFacebookOwnWallSuccess();
    void OnPlaybackShareFacebookOwnWallCanceled();
    void OnPlaybackShareFacebookOwnWallFailed();
    void OnInviteShareWhatsApp();
    void OnInviteShareSMS();
    void OnInviteShareEmail();
    void OnInviteStateFacebookButtonClicked();
    void OnInviteShareSkip();
    void OnInviteShareFacebookFriendWallSuccess();
    void OnInviteShareFacebookFriendWallCanceled();
    void OnInviteShareFacebookFriendWallFailed();
    void OnInviteShareFacebookOwnWallSuccess();
    void OnInviteShareFacebookOwnWallCanceled();
    void OnInviteShareFacebookOwnWallFailed();
    // Free text that is sent unchanged, so callers should keep one spelling per state, or the same
    // state shows up under several values.
    void HeaderMenuClicked(const QString& stateName);
    void HeaderDashboardClicked(const QString& stateName);
    void HeaderCancelClicked(const QString& stateName);
    void HeaderInfoClicked();
    void MenuHomeClicked();
    void MenuDashboardClicked();
    void MenuCodeClicked();
    void MenuShareClicked();
    void MenuFeedbackClicked();
    // Only logs the choice: it neither ends the session nor changes the user id set in the
    // service.
    void MenuLogOutYesClicked();
    void OnFeedBackOpenedAutomatically();
    void OnFeedBackReviewClicked();
    void OnFeedBackEmailClicked();
    void OnMenuShareFacebookBtnClick();
    void OnMenuShareFriendsWallSuccess();
    void OnMenuShareFriendsWallCanceled();
    void OnMenuShareFriendsWallFailed();
    void OnMenuShareOwnWallSuccess();
    void OnMenuShareOwnWallCanceled();
    void OnMenuShareOwnWallFailed();
    void OnMenuShareEmailSuccess();
    void OnMenuShareWhatsApp();
    void OnMenuShareSMS();

    // The catalogue's names, spelled as the service receives them.
    inline static const QString CHARSEL_SAVECOMBO = QStringLiteral("CharSel_SaveCombo");
    // Being inline, these need no definition in a .cpp however many files include the header, and
    // QStringLiteral lays the text out at compile time.
    inline static const QString DASHBOARD_CLICKED = QStringLiteral("Dashboard_Clicked");
    inline static const QString EDIT_CLICKED = QStringLiteral("Edit_Clicked");
    inline static const QString ENTERCODE_CORRECT = QStringLiteral("EnterCode_Correct");
    inline static const QString ENTERCODE_WRONG = QStringLiteral("EnterCode_Wrong");
    inline static const QString FEEDBACK_EMAILCLICKED = QStringLiteral("Feedback_EmailClicked");
    inline static const QString FEEDBACK_OPENED = QStringLiteral("Feedback_Opened");
    inline static const QString FEEDBACK_REVIEWCLICKED = QStringLiteral("Feedback_ReviewClicked");
    inline static const QString HEADER_CANCEL_CLICKED = QStringLiteral("Header_Cancel_Clicked");
    inline static const QString HEADER_DASHBOARD_CLICKED = QStringLiteral("Header_Dashboard_Clicked");
    inline static const QString HEADER_INFO_CLICKED = QStringLiteral("Header_Info_Clicked");
    inline static const QString HEADER_MENU_CLICKED = QStringLiteral("Header_Menu_Clicked");
    inline static const QString HOME_CREATE = QStringLiteral("Home_Create");
    inline static const QString HOME_FEATURED = QStringLiteral("Home_Featured");
    inline static const QString INVITE_SHARE_EMAIL = QStringLiteral("Invite_Share_Email");
    // The text is what identifies an event to the service. Renaming a constant leaves the data as
    // it was, while changing its text makes a different event, cut off from what was collected
    // under the old one.
    inline static const QString INVITE_SHARE_FB_FRIENDWALL_CANCEL = QStringLiteral("Invite_Share_FB_FriendWall_Cancel");
    inline static const QString INVITE_SHARE_FB_FRIENDWALL_FAIL = QStringLiteral("Invite_Share_FB_FriendWall_Fail");
    inline static const QString INVITE_SHARE_FB_FRIENDWALL_SUCCESS = QStringLiteral("Invite_Share_FB_FriendWall_Success");
    inline static const QString INVITE_SHARE_FB_OWNWALL_CANCEL = QStringLiteral("Invite_Share_FB_OwnWall_Cancel");
    inline static const QString INVITE_SHARE_FB_OWNWALL_FAIL = QStringLiteral("Invite_Share_FB_OwnWall_Fail");
    inline static const QString INVITE_SHARE_FB_OWNWALL_SUCCESS = QStringLiteral("Invite_Share_FB_OwnWall_Success");
    inline static const QString INVITE_SHARE_FACEBOOKBTN = QStringLiteral("Invite_Share_FacebookBtn");
    inline static const QString INVITE_SHARE_SMS = QStringLiteral("Invite_Share_SMS");
    inline static const QString INVITE_SHARE_WHATSAPP = QStringLiteral("Invite_Share_Whatsapp");
    inline static const QString INVITE_SKIP = QStringLiteral("Invite_Skip");
    inline static const QString LOGINSTATE_INIT = QStringLiteral("LoginState_Init");
    inline static const QString LOGINSTATE_INITREPEAT = QStringLiteral("LoginState_InitRepeat");
    inline static const QString LOGIN_CLICKED = QStringLiteral("Login_Clicked");
    inline static const QString LOGIN_FB_AUTH = QStringLiteral("Login_FB_Auth");
    // Sent with LogError, as are LOGIN_REGISTRATION_FAILED and RECORD_MICERROR.
    inline static const QString LOGIN_FB_FAILED = QStringLiteral("Login_FB_Failed");
    inline static const QString LOGIN_FB_NOTAUTH = QStringLiteral("Login_FB_NotAuth");
    inline static const QString LOGIN_REGISTRATION_FAILED = QStringLiteral("Login_Registration_Failed");
    inline static const QString LOGIN_REGISTRATION_SUCCESS = QStringLiteral("Login_Registration_Success");
    inline static const QString MENU_CODE_CLICKED = QStringLiteral("Menu_Code_Clicked");
    inline static const QString MENU_DASHBOARD_CLICKED = QStringLiteral("Menu_Dashboard_Clicked");
    inline static const QString MENU_FEEDBACK_CLICKED = QStringLiteral("Menu_Feedback_Clicked");
    inline static const QString MENU_HOME_CLICKED = QStringLiteral("Menu_Home_Clicked");
    inline static const QString MENU_LOGOUT_YES_CLICKED = QStringLiteral("Menu_Logout_Yes_Clicked");
    inline static const QString MENU_SHARE_CLICKED = QStringLiteral("Menu_Share_Clicked");
    inline static const QString MENU_SHARE_EMAIL = QStringLiteral("Menu_Share_Email");
    inline static const QString MENU_SHARE_FB_FRIENDWALL_CANCEL = QStringLiteral("Menu_Share_FB_FriendWall_Cancel");
    inline static const QString MENU_SHARE_FB_FRIENDWALL_FAIL = QStringLiteral("Menu_Share_FB_FriendWall_Fail");
    inline static const QString MENU_SHARE_FB_FRIENDWALL_SUCCESS = QStringLiteral("Menu_Share_FB_FriendWall_Success");
    inline static const QString MENU_SHARE_FB_OWNWALL_CANCEL = QStringLiteral("Menu_Share_FB_OwnWall_Cancel");
    inline static const QString MENU_SHARE_FB_OWNWALL_FAIL = QStringLiteral("Menu_Share_FB_OwnWall_Fail");
    inline static const QString MENU_SHARE_FB_OWNWALL_SUCCESS = QStringLiteral("Menu_Share_FB_OwnWall_Success");
    inline static const QString MENU_SHARE_FACEBOOKBTN = QStringLiteral("Menu_Share_FacebookBtn");
    inline static const QString MENU_SHARE_SMS = QStringLiteral("Menu_Share_SMS");
    inline static const QString MENU_SHARE_WHATSAPP = QStringLiteral("Menu_Share_Whatsapp");
    inline static const QString PLAN_SESSIONNAME_BACK = QStringLiteral("Plan_SessionName_Back");
    inline static const QString PLAN_SESSIONNAME_SAVE = QStringLiteral("Plan_SessionName_Save");
    inline static const QString PLAYBACK_LIKECLICKED = QStringLiteral("Playback_LikeClicked");
    inline static const QString PLAYBACK_PLAYCLICKED = QStringLiteral("Playback_PlayClicked");
    inline static const QString PLAYBACK_RERECORDCLICKED = QStringLiteral("Playback_RerecordClicked");
    inline static const QString PLAYBACK_SHARE_EMAIL = QStringLiteral("Playback_Share_Email");
    inline static const QString PLAYBACK_SHARE_FB_FRIENDWALL_CANCEL = QStringLiteral("Playback_Share_FB_FriendWall_Cancel");
    inline static const QString PLAYBACK_SHARE_FB_FRIENDWALL_FAIL = QStringLiteral("Playback_Share_FB_FriendWall_Fail");
    inline static const QString PLAYBACK_SHARE_FB_FRIENDWALL_SUCCESS = QStringLiteral("Playback_Share_FB_FriendWall_Success");
    inline static const QString PLAYBACK_SHARE_FB_OWNWALL_CANCEL = QStringLiteral("Playback_Share_FB_OwnWall_Cancel");
    inline static const QString PLAYBACK_SHARE_FB_OWNWALL_FAIL = QStringLiteral("Playback_Share_FB_OwnWall_Fail");
    inline static const QString PLAYBACK_SHARE_FB_OWNWALL_SUCCESS = QStringLiteral("Playback_Share_FB_OwnWall_Success");
    inline static const QString PLAYBACK_SHARE_FACEBOOKBTN = QStringLiteral("Playback_Share_FacebookBtn");
    inline static const QString PLAYBACK_SHARE_SMS = QStringLiteral("Playback_Share_SMS");
    inline static const QString PLAYBACK_SHARE_WHATSAPP = QStringLiteral("Playback_Share_Whatsapp");
    inline static const QString PLAYBACK_UNLIKECLICKED = QStringLiteral("Playback_UnlikeClicked");
    inline static const QString RECORD_CLICKED = QStringLiteral("Record_Clicked");
    inline static const QString RECORD_DISCARD = QStringLiteral("Record_Discard");
    inline static const QString RECORD_LISTEN = QStringLiteral("Record_Listen");
    inline static const QString RECORD_MICERROR = QStringLiteral("Record_MicError");
    inline static const QString RECORD_SAVE = QStringLiteral("Record_Save");
    inline static const QString RECORD_STOPPED = QStringLiteral("Record_Stopped");
    inline static const QString RECORD_UPLOADFAILED = QStringLiteral("Record_UploadFailed");
    inline static const QString RECORD_UPLOADSUCCESSFUL = QStringLiteral("Record_UploadSuccessful");
    inline static const QString SESSION_CREATED = QStringLiteral("Session_Created");
    inline static const QString SESSION_FAILED = QStringLiteral("Session_Failed");
    // Each State_ name serves both the start and the end of its timed event, so the two cannot
    // drift apart in spelling.
    inline static const QString STATE_CHARACTERSELECTION = QStringLiteral("State_CharacterSelection");
    inline static const QString STATE_DASHBOARD = QStringLiteral("State_Dashboard");
    inline static const QString STATE_INVITE = QStringLiteral("State_Invite");
    inline static const QString STATE_LOGIN = QStringLiteral("State_Login");
    inline static const QString STATE_MAINMENU = QStringLiteral("State_MainMenu");
    // Used by OnCreateNewEnter and OnCreateNewExit, whose names do not show it.
    inline static const QString STATE_PLAN = QStringLiteral("State_Plan");
    inline static const QString STATE_PLAYBACK = QStringLiteral("State_Playback");
    inline static const QString STATE_RECORDING = QStringLiteral("State_Recording");

private:
    // The empty default lets an event without details be logged by its name alone.
    void Log(const QString& name, const QJsonObject& params = {}) const;
    // Can be const because it changes the service's state and nothing in this object.
    void SetUserGender(const QString& gender) const;

    // Both keys are kept whatever the platform is, and FlurryID chooses between them at each
    // session start.
    QString ANDROID_FLURRY_ID;
    QString IOS_FLURRY_ID;
    // A callback rather than a stored user, so that each session start sees the id and gender of
    // that moment, not those at construction.
    std::function<LocalUser()> m_localUser;
    // Does not own the object and is never deleted through. Unlike the constants it is not inline,
    // so its single definition stands in the .cpp.
    static AnalyticsManager* s_instance;
};
