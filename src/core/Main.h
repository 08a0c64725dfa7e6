#pragma once
// The hub: it creates every manager in a fixed order, owns the running experience, and is the one way the rest of
// the app changes the navigation state, opens or closes an overlay, sends a request or starts a download. This
// header is the hub's table of contents; its body lies in core/hub/, one file for each road.

#include "core/AppSettings.h"
#include "platform/display/DisplayContainer.h"
#include "platform/motion/Scheduler.h"

#include <QJsonArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class AnalyticsManager;
class AssetEntry;
class AssetsWrapper;
class DownloadManager;
class EventEntry;
class EventsWrapper;
class FacebookManager;
class FacebookEntry;
class FacebookEntryWrapper;
class FSMManager;
class GlobalUIManager;
class NotificationsManager;
class PHPManager;
class IExperience;
class PreferencesManager;
class SessionData;
class UIManager;
class VozuRedaruv;
class QJsonArray;
class QJsonObject;
class QImage;
class QUrl;

namespace platform
{
class HttpClient;
class MailComposer;
class ReachabilityMonitor;
class Timer;
} // namespace platform

class Main : public platform::DisplayContainer
{
public:
    using Ptr = std::shared_ptr<Main>;

    explicit Main(AppSettings settings);
    ~Main() override;
    // The hub from the first step of its start-up on; none before it or after it has gone.
    static Main* GetInstance();

    // Access.
    QString DownloadAppURL() const;
    const AppSettings& Settings() const { return m_settings; }
    // The asset list of the mood in use; ResetAssets puts a new empty one in its place.
    std::shared_ptr<AssetsWrapper> AssetWrapper() const;
    void ResetAssets();
    // The name of the first asset of AssetWrapper whose id, as text, is the given one; "" when none.
    QString GetAssetNameFromAssetID(const QString& assetID) const;
    std::shared_ptr<EventEntry> GetEventByID(int eventID) const;
    std::shared_ptr<EventEntry> GetEventByMoodID(int moodID) const;
    std::shared_ptr<FacebookEntry> GetFacebookEntryByFBID(const QString& fbid) const;
    // Diagnostics: accepted and dropped.
    void AddToConsole(const QString& message);

    // Preferences, by logical key.
    std::optional<QString> GetAppData(const QString& key) const;
    void StoreUserData(const QString& key, const QString& value);

    // Notices and progress. Showing a notice or a loading message first raises the overlay layer above all.
    void ShowNotificationsUI(const QString& kind, const QString& message, bool hideOnTap);
    void ShowLoadingUI(const QString& message);
    void RemoveLoadingUI();
    void ShowSavingUI(const QString& message);
    void RemoveSavingUI();
    void ShowRetryUI(const QString& title, const QString& message);
    void RemoveRetryUI();
    void MaskTheScreen();
    void RemoveMaskFromScreen();
    // Confirmation.
    void ShowConfirmationUI(const QString& kind, const QString& title, const QString& message);
    void RemoveConfirmationUI();
    // The screens that end start-up.
    void ShowAppUpdateUI();
    void ShowMaintenanceUI();
    GlobalUIManager* Overlays() const { return m_globalUIManager.get(); }

    // Retry: the dialog's Retry and the Yes of the save-failed confirmations. The request whose failure opened the
    // dialog goes again, through the manager that sent it: the experience's while the app is in "experience".
    void RetryPHPFailedFunction();

    // Start-up road: the endpoint from the maintenance answer, then push registration, then login.
    void SetPHPLocation(const QString& endpoint);
    void ChangeToLoginState();

    // Navigation: switches, and the enter and exit actions of every state.
    void ChangeStateToMainMenu();
    // In "experience" already, the running experience is replaced by one for the occasion selected now.
    void ChangeStateToExperience();
    void ChangeStateToInvite();
    void ChangeStateToDashboard();
    // The planning page of the card just recorded; leaving "experience" removes the experience.
    void ShowPlanPage();
    void OnInitialStateEntered();
    void OnLoginStateEntered();
    void OnLoginStateExit();
    void OnInstructionsStateEntered();
    void OnMainMenuStateEnter();
    void OnMainMenuStateExit();
    void OnExperienceStateEnter();
    void OnExperienceStateExit();
    void OnCreateNewEnter();
    void OnCreateNewExit();
    void OnInviteStateEnter();
    void OnInviteStateExit();
    void OnDashboardEnter();
    void OnDashboardExit();
    FSMManager* Navigation() const { return m_fsmManager.get(); }
    PHPManager* Requests() const { return m_PHPManager.get(); }

    // Login road: the social layer of the current login (a new one on every entry to "login"; the one before falls
    // silent), the login screen's taps, the connecting messages while the profile and the registration are on their
    // way, the friends once per login, and the friends' birthday permission with its sync.
    FacebookManager* Facebook() const { return m_facebookManager.get(); }
    void ChangeStateToLogin();
    void OnLoginClicked();
    void OnFacebookLoggedIn();
    void GetMyFacebookDetails();
    void ClearChangingMessagesInterval();
    void ShowFacebookLoginFailedUI();
    void GetFriendsFacebookDetails(const QString& extraField = {});
    bool CheckForFriendsBirthdayPermission() const;
    void GetFriendsBirthdayPermission();
    void FriendsBirthdayPermissionUpdated();
    void LogoutFromFacebook();
    void ShowNewsFeed(const QString& kind, const QString& to, const QString& name, const QString& caption,
                      const QString& message, const QString& description, const QString& link, const QString& picture);
    const QString& ConnectingMessage() const;

    // Requests, registration and friends: the user's own profile is registered with the server; each friends
    // answer replaces the friend list, which then goes to the server.
    void OnLocalPlayerFacebookDetailsReceived(const QJsonObject& profile);
    void OnLocalPlayerDataReceived(const QJsonObject& answer);
    void ResetFacebookFriends();
    void AddAndFillFacebookEntry(const QJsonObject& friendObject);
    void OnFacebookFriendsDataReceived();
    void OnFriendsDataModified();
    void OnFriendsDataUpdatedSuccessfully();

    // Requests, occasions and cards.
    void OnEventsAndMoodsReceived(const QJsonArray& events, const QJsonArray& cards);
    void PlanningCompleted(const QString& whenToSend);
    // The planning tabs' own Continue and Back, passed to the planning screen through the screen layer.
    void ProceedToNextTab();
    void GoBackToLastTab();
    void SaveCardCreatingPreference();
    void CheckForInviteeCode(const QString& code);
    void RemoveEnterCodeUI();
    void GetDashboardData();
    // Fills the card list only while the app is still in "dashboard"; a late answer is dropped.
    void OnDashboardDataReceived(const QJsonArray& cards);
    void AddUserToMailingList();
    void OnPostingToFriendsWallComplete();
    void AddingFBIDsToInviteeListComplete();

    // Invitations and shares: the invite step's screen and its end, the share panel, the friend wall-post screen and
    // the friend's-wall posts, whose texts follow the feed kind.
    void OnInvitationComplete();
    void RemoveInviteUI();
    void ChangeSkipButtonToContinue();
    void OnGuestsSelectedToSendCardTo(const std::shared_ptr<FacebookEntry>& guest, const QString& feedKind);
    bool IsSharePanelOpen() const;
    void ShowSharePanel(const QString& kind);
    void HideSharePanel();
    void TweenToExitSharePanel();
    void ShowFacebookFriendWallPostUI(const QString& kind);
    void RemoveFacebookFriendWallPostUI();

    // Requests, the card-list snapshot: the cards as the user last saw them.
    void ReadPreviousDashboardData();
    void CheckForDashboardNotification(const QJsonArray& cards);
    // Appends a card-list record unless one with its card id is there.
    void AddSessionToPreviousDashboardData(const QJsonObject& record);
    // The card as it now stands (messages, likes, end date) in place of its record, or appended.
    void AddSessionToPrevDBData(const SessionData& card);
    // The card's authors and end date brought up to date in its record, which is added first when missing.
    void UpdateSessionStatusInPrevDBData(int sessionID, const SessionData& card);
    // The registration's read of this user's snapshot has ended; a count that waited for it runs now.
    void OnPreviousDashboardDataRead(const QString& fbid);

    // Home road: the occasions' launch, the review prompt and the two dialogs of the overlay layer.
    static constexpr int NEW_CARD = -1;
    inline static const QString RECORD_A_MESSAGE_PACKAGE = QStringLiteral("recordamessage");
    inline static const QString OCCASION_UNAVAILABLE =
        QStringLiteral("This occasion can't be opened right now. Please try again later.");
    inline static const QString NO_EMAIL_ACCOUNT =
        QStringLiteral("In order to send an email your device must have an email account configured.");
    inline static const QString STORAGE_UNUSABLE =
        QStringLiteral("Your phone's storage can't be used right now, so nothing will be kept once you close the app.");
    // Makes the experience of a mood's package; a package without a maker launches nothing.
    using ExperienceMaker = std::function<std::shared_ptr<IExperience>()>;
    void SetExperienceMaker(const QString& packageName, ExperienceMaker maker);
    const std::shared_ptr<IExperience>& Experience() const { return m_experienceClassObject; }
    // Whether the occasion can start a card: it is listed and has exactly one mood.
    bool CanLaunchEvent(int eventID) const;
    void ShowEnterCodeUI();
    void ShowReviewUI();
    void RemoveReviewUI();
    void GoToAppStore();
    // The review dialog's e-mail to the support address; a notice when the device cannot send one.
    void EmailSupport();
    // The composer of the support e-mail, made on first use.
    platform::MailComposer& SupportMailComposer();

    // Side menu: the header's menu button.
    void OpenMaaPanel();

    // Screen layer: the background pattern and the screen of the current state, below everything else.
    UIManager* Screens() const { return m_uiManager.get(); }

    // Header bar: a new header for every ShowHeader; its controls come back here.
    void ShowHeader(int mode, const QString& title = {});
    void RemoveHeaderUI();
    int GetHeaderHeight() const;
    void ChangeHeaderState(const QString& word);
    void ChangeDashboardIcon(int count);
    bool IsInfoPanelOpen() const;
    void RemoveInfoPanel();
    void TweenToExitInfoPanel();
    void OnHomeClicked();
    void OnDashboardClicked();

    // Back key and exit toast: the topmost closable overlay closes, or the state decides; two presses within the
    // exit window on the home or login screen end the app.
    void OnHardwareBackClicked();
    void OnCancelClicked();
    void RemoveToastInstruction();
    int HitAgainToCloseAppCounter() const { return m_iHitAgainToCloseAppCounter; }

    // Hints: the first-run overlay, the picker's help and the first-card hints, with their preferences.
    void AddInstructionsOverlay();
    void RemoveInstructionsOverlay(bool dontShowAgain);
    void ShowCharSelInstOverlayUI();
    void RemoveCharSelInstOverlayUI(bool dontShowAgain);
    void AddCardCreatingInstructionsUI();
    void ShowSwipeCharSelInst();
    void RemoveSwipeCharSelInst();
    void ShowSaveCharSelInst();
    void RemoveSaveCharSelInst();
    void ShowSwipeBGSelInst();
    void RemoveSwipeBGSelInst();
    void ShowSaveBGSelInst();
    void RemoveSaveBGSelInst();
    void RemoveAllCardCreatingInstructionsUI();
    void ResetAllCardCreatingInstructionsUI();

    // Side menu and privacy page: the menu's user picture comes through the hub's picture client (a null image
    // when it failed, no bytes when asked for them); the privacy page opens over everything and its back button
    // closes it.
    void LoadPicture(const QUrl& address, const platform::Owner& owner, std::function<void(const QImage&)> done);
    void LoadPictureBytes(const QUrl& address, const platform::Owner& owner,
                          std::function<void(const QByteArray&)> done);
    void ShowPrivacyUI();
    void HidePrivacyUI();

    // Loop and life cycle.
    void OnGameUpdate(int step);
    void AppMinimizedHandler();
    void AppMaximizedHandler();

    QString GetCurrentState() const;

    // Asset downloads: which assets a walk gets, when a page may start, and where the walk's reports go.
    void CheckForAssetsToBeDownloaded(int sessionID);
    void DownloadAssets(int start, bool isCharacter, int count);
    void GetNextAsset();
    void AnAssetHasBeenDownloaded(AssetEntry& asset);
    void GivenAssetsDownloaded();
    void CheckForExperienceStateToShiftTo();
    void ResetDownloadingBoolean();
    // True while no page of the picker is being fetched.
    bool IsDownloadCompleted() const { return m_bDownloadCompleted; }
    DownloadManager* Downloads() const { return m_downloadManager.get(); }

    void OnAddedToStage() override;

private:
    void StartUp();
    // A network change: a fresh probe of the connectivity address, and a notice of what it finds.
    void OnNetworkChanged();
    void OnProbeStatus(bool reachable);
    // Storage that keeps nothing is told once a run; everything goes on from memory.
    void WarnThatStorageIsUnusable();
    QString LocalUserGender() const;
    // Snapshot: a new login has not read its snapshot yet.
    void ForgetPreviousDashboardRead();
    // Sets both badges from the changes of the cards since the snapshot.
    void CountDashboardChanges(const QJsonArray& cards);
    // Keeps the records as the snapshot's text and writes it for the user.
    void StorePreviousDashboardData(const QJsonArray& records);
    // Home road: the review dialog, once per installation, for a list of three cards or more.
    void ApplyReviewPrompt(const QJsonArray& cards);
    // Back key: the press that counts toward leaving the app.
    void HitAgainToCloseApp();
    // Login road: a new social layer in place of the one before, which is retired.
    void MakeFacebookLayer();

    AppSettings m_settings;
    // Made with the hub, before its start-up, and gone last.
    std::unique_ptr<VozuRedaruv> m_vozuRedaruv;
    bool m_bStarted = false;
    bool m_bStorageWarned = false;
    std::unique_ptr<AnalyticsManager> m_analyticsManager;
    std::shared_ptr<UIManager> m_uiManager;
    std::shared_ptr<GlobalUIManager> m_globalUIManager;
    std::unique_ptr<PHPManager> m_PHPManager;
    std::unique_ptr<FSMManager> m_fsmManager;
    // Asset downloads.
    std::unique_ptr<DownloadManager> m_downloadManager;
    bool m_bDownloadCompleted = true;
    std::unique_ptr<NotificationsManager> m_notificationsManager;
    std::unique_ptr<platform::ReachabilityMonitor> m_monitor;
    // Profile pictures come through a client of their own, so that they never wait behind the app's requests.
    std::unique_ptr<platform::HttpClient> m_pictureClient;
    bool m_bIsFirstTimeSinceLogin = false;
    // Login road.
    std::shared_ptr<FacebookManager> m_facebookManager;
    // The layer of an ended login, let go of on the next turn.
    std::shared_ptr<FacebookManager> m_retiredFacebookManager;
    platform::Timer m_retireFacebookManager;
    int m_iCurrChangingMessageIndex = 0;
    std::unique_ptr<platform::Timer> m_uConnectingMessagesChangeInterval;
    // From the grant of the birthday permission until its sync has ended, well or not.
    bool m_bSyncingFriendsDetails = false;
    std::unique_ptr<FacebookEntryWrapper> m_facebookEntryWrapper;
    std::unique_ptr<EventsWrapper> m_eventWrapper;
    std::unique_ptr<PreferencesManager> m_prefsManager;
    std::shared_ptr<AssetsWrapper> m_assetsWrapper;
    std::shared_ptr<IExperience> m_experienceClassObject;
    // Snapshot: whether this user's has been read, and the cards that wait for it.
    bool m_bSnapshotRead = false;
    std::optional<QJsonArray> m_pendingDashboardCards;
    // Home road.
    std::map<QString, ExperienceMaker> m_experienceMakers;
    std::unique_ptr<platform::MailComposer> m_mailComposer;
    // Back key: presses toward leaving, and the two timers that each such press starts.
    int m_iHitAgainToCloseAppCounter = 0;
    std::unique_ptr<platform::Timer> m_toastFadeTimer;
    std::unique_ptr<platform::Timer> m_hitAgainResetTimer;

    static Main* s_instance;
};
