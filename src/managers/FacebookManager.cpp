/*
 * Drives Facebook login, graph requests and feed dialogs through one platform extension, and turns
 * its reports into calls on the hub, the store and analytics. Requests return nothing: an answer
 * comes back later through the handlers tied in BindReports, where graph answers are told apart by
 * their path. A login stores the token, asks for the permissions and then tells the hub, while a
 * failed graph request ends in a logout. Feed dialogs share one remembered kind, which decides how
 * their outcome is logged and whether the invite step may go on.
 */
#include "managers/FacebookManager.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "managers/AnalyticsManager.h"
#include "managers/UIManager.h"
#include "platform/display/Stage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcFacebook, "vr.managers.facebook")

namespace
{
const QString NOT_SUPPORTED =
    QStringLiteral("Sorry! The Vemblo Rorir app is not supported on this device. We're working on it!");
const QString GRAPH_FAILED = QStringLiteral("Looks like Facebook isn't playing nice with us! Please try again.");
const QString DIALOG_FAILED = QStringLiteral("Ugh! Something went wrong. Please retry.");
const QString PERMISSION_REFUSED = QStringLiteral("Allow Facebook permissions to access additional features");
const QString PATH_ME = QStringLiteral("me");
const QString PATH_FRIENDS = QStringLiteral("me/friends");
const QString PATH_PERMISSIONS = QStringLiteral("me/permissions");
const QString DATA = QStringLiteral("data");
const QString FIRST_NAME = QStringLiteral("first_name");
const QString FIELDS = QStringLiteral("fields");
constexpr int GRANTED = 1;

QJsonObject ParseObject(const QString& json)
{
    // Text that is not JSON, or whose root is not an object, gives an empty object, so callers see
    // missing keys and not a parse error.
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

void Warn(const QString& message)
{
    if (Main* hub = Main::GetInstance())
        hub->ShowNotificationsUI(NotificationsUI::WARNING_ICON, message, true);
}

AnalyticsManager* Analytics()
{
    return AnalyticsManager::GetInstance();
}

// What a finished, failed or cancelled feed sheet of each kind is logged as.
struct FeedEvents
{
    // These are pointers to members, not bound calls, so the table can be built without an
    // AnalyticsManager; the instance is supplied when an event is logged.
    void (AnalyticsManager::*finished)();
    void (AnalyticsManager::*failed)();
    void (AnalyticsManager::*cancelled)();
};

const FeedEvents* EventsOfKind(const QString& kind)
{
    using A = AnalyticsManager;
    // Built once, on first use, and not changed afterwards, so the address returned for an entry
    // stays valid for the rest of the run.
    static const std::map<QString, FeedEvents> s_events{
        {FacebookManager::NEWS_FEED_FOR_INVITE_FRIENDS_WALL,
         {&A::OnInviteShareFacebookFriendWallSuccess, &A::OnInviteShareFacebookFriendWallFailed,
          &A::OnInviteShareFacebookFriendWallCanceled}},
        {FacebookManager::NEWS_FEED_FOR_INVITE_MY_WALL,
         {&A::OnInviteShareFacebookOwnWallSuccess, &A::OnInviteShareFacebookOwnWallFailed,
          &A::OnInviteShareFacebookOwnWallCanceled}},
        {FacebookManager::NEWS_FEED_FOR_PLAYBACK_FRIENDS_WALL,
         {&A::OnPlaybackShareFacebookFriendWallSuccess, &A::OnPlaybackShareFacebookFriendWallFailed,
          &A::OnPlaybackShareFacebookFriendWallCanceled}},
        {FacebookManager::NEWS_FEED_FOR_PLAYBACK_MY_WALL,
         {&A::OnPlaybackShareFacebookOwnWallSuccess, &A::OnPlaybackShareFacebookOwnWallFailed,
          &A::OnPlaybackShareFacebookOwnWallCanceled}},
        {FacebookManager::NEWS_FEED_FOR_MENU_SHARE_FRIENDS_WALL,
         {&A::OnMenuShareFriendsWallSuccess, &A::OnMenuShareFriendsWallFailed, &A::OnMenuShareFriendsWallCanceled}},
        {FacebookManager::NEWS_FEED_FOR_MENU_SHARE_OWN_WALL,
         {&A::OnMenuShareOwnWallSuccess, &A::OnMenuShareOwnWallFailed, &A::OnMenuShareOwnWallCanceled}}};
    const auto it = s_events.find(kind);
    return it == s_events.end() ? nullptr : &it->second;
}

// The second argument picks a column of the table and the kind picks its row: the invite-my-wall
// kind with &FeedEvents::failed ends in OnInviteShareFacebookOwnWallFailed. A kind outside the
// table logs nothing.
void LogFeedEvent(const QString& kind, void (AnalyticsManager::*FeedEvents::*which)())
{
    const FeedEvents* events = EventsOfKind(kind);
    if (events && Analytics())
        (Analytics()->*(events->*which))();
}
} // namespace

FacebookManager::FacebookManager(const QString& appId, const QUrl& service)
    : APP_ID(appId), m_social(std::make_unique<platform::SocialExtension>()),
      m_reports(std::make_unique<platform::Owner>())
{
    Main* hub = Main::GetInstance();
    if (!platform::SocialExtension::IsSupported())
    {
        if (hub)
            hub->ShowNotificationsUI(NotificationsUI::ERROR_ICON, NOT_SUPPORTED, true);
        // Leaving here keeps m_bSupported from being set, and the request methods test it before
        // they touch the extension, so on such a device they do nothing.
        return;
    }
    m_bSupported = true;
    // The handlers are tied before Init so that a held login reported while it runs already has a
    // receiver.
    BindReports();
    m_social->Init(APP_ID, service);
    if (m_social->IsSessionAuthenticated())
    {
        // The extension reports the held login by itself, which leads on to the profile.
        if (Analytics())
            Analytics()->OnFacebookAuthenticated();
        return;
    }
    if (Analytics())
        Analytics()->OnFacebookNotAuthenticated();
    if (hub)
        hub->RemoveLoadingUI();
}

FacebookManager::~FacebookManager() = default;

void FacebookManager::Retire()
{
    // Destroys the owner with which the handlers were connected, while m_social itself stays
    // alive. BindReports dereferences this pointer, so it cannot be run again after this call.
    m_reports.reset();
}

void FacebookManager::BindReports()
{
    platform::SocialExtension& s = *m_social;
    const platform::Owner& o = *m_reports;
    // The lambdas capture this, so the connections must not outlive the object; tying them to
    // m_reports bounds them by an owner that this object holds.
    s.m_loggedIn.Connect(o, [this](const QString& token, qint64 expiry) { onFacebookLoggedIn(token, expiry); });
    s.m_loginCancelled.Connect(o, [this] { onFacebookLoginCanceled(); });
    s.m_loginFailed.Connect(o, [this](platform::SocialExtension::LoginError, const QString& message)
                            { OnFacebokLoginFailed(message); });
    s.m_loggedOut.Connect(o, [this] { OnFacebookLoggedOut(); });
    s.m_graphAnswered.Connect(o, [this](const QString& path, const QString& json, const QJsonArray& users)
                              { OnRequestResponse(path, json, users); });
    s.m_graphFailed.Connect(o, [this](const QString&, const QString&) { OnRequestFailed(); });
    s.m_dialogFinished.Connect(o, [this](const QString&) { OnDialogFinished(); });
    s.m_dialogFailed.Connect(o, [this](const QString&) { OnDialogFailed(); });
    s.m_dialogCancelled.Connect(o, [this] { OnDialogCancelled(); });
    s.m_readPermissionUpdated.Connect(o, [this](const QString& names) { OnReadPermissionUpdated(names); });
    s.m_readPermissionFailed.Connect(o, [this](const QString&) { OnReadPermissionFailed(); });
}

void FacebookManager::InitFacebook()
{
    // With a session already held no second login is started; the login dialog also needs the
    // hub's stage and is not opened without one.
    if (!m_bSupported || m_social->IsSessionAuthenticated())
        return;
    Main* hub = Main::GetInstance();
    if (hub && hub->GetStage())
        m_social->Login(READ_PERMISSIONS, *hub->GetStage());
}

void FacebookManager::LoginAs(const QString& person)
{
    if (m_bSupported && !m_social->IsSessionAuthenticated())
        m_social->LoginAs(person, READ_PERMISSIONS);
}

void FacebookManager::GetMyFacebookDetails()
{
    if (m_bSupported)
        m_social->RequestGraph(PATH_ME);
}

void FacebookManager::GetFriendsFacebookDetails(const QString& extraField)
{
    if (!m_bSupported)
        return;
    // The extra field is appended after a comma: "birthday" asks for FRIEND_FIELDS followed by
    // ",birthday". An empty one adds no comma, which would leave an empty field name at the end of
    // the list.
    const QString fields = extraField.isEmpty() ? FRIEND_FIELDS : FRIEND_FIELDS + QLatin1Char(',') + extraField;
    m_social->RequestGraph(PATH_FRIENDS, {{FIELDS, fields}});
}

void FacebookManager::CheckForPermissions()
{
    if (m_bSupported)
        m_social->RequestGraph(PATH_PERMISSIONS);
}

void FacebookManager::PostToNewsFeed(const QString& kind, const QString& to, const QString& name,
                                     const QString& caption, const QString& message, const QString& description,
                                     const QString& link, const QString& picture)
{
    if (!m_bSupported)
        return;
    // Remembered before the dialog opens, because its reports do not say which kind of post they
    // belong to. Only one kind is held, so a later call replaces it.
    m_strFacebookNewsFeedFor = kind;
    Main* hub = Main::GetInstance();
    if (hub && hub->GetStage())
        m_social->OpenFeedDialog({name, caption, message, description, link, picture}, to, *hub->GetStage());
}

void FacebookManager::AskForFriendBirthdayPermission()
{
    Main* hub = Main::GetInstance();
    if (m_bSupported && hub && hub->GetStage())
        m_social->AskForReadPermission(BIRTHDAY_PERMISSION, *hub->GetStage());
}

void FacebookManager::LogMeOut()
{
    if (m_bSupported)
        m_social->Logout();
}

void FacebookManager::StoreToken(const QString& token, qint64 expiry)
{
    // The token and its expiry are kept both here and in the store, and this is the one place that
    // writes the two together, for a login as well as for a permission update.
    m_strAccessToken = token;
    m_iExpiryToken = expiry;
    if (VozuRedaruv* store = VozuRedaruv::GetInstance())
    {
        store->SetAccessToken(token);
        store->SetAccessExpiry(static_cast<double>(expiry));
    }
}

void FacebookManager::onFacebookLoggedIn(const QString& token, qint64 expiry)
{
    // The token goes into the store first, so that it is there for whatever the hub starts once it
    // hears of the login.
    StoreToken(token, expiry);
    CheckForPermissions();
    if (Main* hub = Main::GetInstance())
        hub->OnFacebookLoggedIn();
}

void FacebookManager::onFacebookLoginCanceled()
{
    // Cancelling is not treated as an error: no notice and no event, only the login button made to
    // listen again.
    if (Main* hub = Main::GetInstance(); hub && hub->Screens())
        hub->Screens()->EnableFacebookButtonListener();
}

void FacebookManager::OnFacebokLoginFailed(const QString& message)
{
    if (Main* hub = Main::GetInstance())
        hub->ShowFacebookLoginFailedUI();
    if (Analytics())
        Analytics()->OnLoginFailed(message);
}

void FacebookManager::OnFacebookLoggedOut()
{
    // The hub may retire this layer on the way; only the store is written after it.
    if (Main* hub = Main::GetInstance())
        hub->ChangeStateToLogin();
    if (VozuRedaruv* store = VozuRedaruv::GetInstance())
    {
        // An empty token with an expiry of -1 stands for no session, and the permissions go too,
        // so that the next user does not inherit them.
        store->SetAccessToken({});
        store->SetAccessExpiry(-1);
        store->SetFacebookPermissionsObject({});
    }
}

void FacebookManager::OnRequestResponse(const QString& path, const QString& json, const QJsonArray& users)
{
    Main* hub = Main::GetInstance();
    if (!hub)
        return;
    if (path == PATH_PERMISSIONS)
    {
        // The permissions come as the first element of the "data" list: {"data":[{"email":1}]}
        // stores {"email":1}. An absent or empty list stores an empty object, replacing what was
        // held before.
        const QJsonArray granted = ParseObject(json).value(DATA).toArray();
        if (VozuRedaruv* store = VozuRedaruv::GetInstance())
            store->SetFacebookPermissionsObject(granted.isEmpty() ? QJsonObject() : granted.first().toObject());
        return;
    }
    if (path == PATH_ME)
    {
        // A profile without its user is no profile: nobody may be registered from it.
        const QJsonObject profile = ParseObject(json);
        if (users.isEmpty() || profile.value(QStringLiteral("id")).toString().isEmpty())
        {
            qCWarning(lcFacebook) << "the profile answer holds no user";
            // Takes the same way out as a failed request, so the user is warned, the loading UI is
            // removed and the session is logged out.
            return OnRequestFailed();
        }
        hub->OnLocalPlayerFacebookDetailsReceived(profile);
        return;
    }
    // A friends answer without its list still empties the list and is reported.
    if (path == PATH_FRIENDS)
        OnFriendsAnswer(json);
}

void FacebookManager::OnFriendsAnswer(const QString& json)
{
    Main* hub = Main::GetInstance();
    const QJsonArray data = ParseObject(json).value(DATA).toArray();
    std::vector<QJsonObject> friends;
    friends.reserve(data.size());
    // An element that is not an object becomes an empty one and still takes a place in the list.
    for (const auto& value : data)
        friends.push_back(value.toObject());
    // Case is ignored and equal names keep the order of the answer: "bob", "Anna", "anna" becomes
    // "Anna", "anna", "bob". A friend without a first name compares as empty text and comes first.
    std::stable_sort(
        friends.begin(), friends.end(),
        [](const QJsonObject& a, const QJsonObject& b)
        { return a.value(FIRST_NAME).toString().compare(b.value(FIRST_NAME).toString(), Qt::CaseInsensitive) < 0; });
    // Resetting before the entries are added makes a repeated answer replace the list and not
    // extend it; the hub is told only once the list is whole.
    hub->ResetFacebookFriends();
    for (const auto& friendObject : friends)
        hub->AddAndFillFacebookEntry(friendObject);
    hub->OnFacebookFriendsDataReceived();
}

void FacebookManager::OnRequestFailed()
{
    Warn(GRAPH_FAILED);
    if (Main* hub = Main::GetInstance())
    {
        hub->ClearChangingMessagesInterval();
        hub->RemoveLoadingUI();
    }
    // Comes last, after the notice and the loading UI are dealt with, since the logged-out report
    // leads to OnFacebookLoggedOut, which changes the hub's state.
    LogMeOut();
}

void FacebookManager::OnDialogFinished()
{
    LogFeedEvent(m_strFacebookNewsFeedFor, &FeedEvents::finished);
    // Playback and menu posts end with their log entry; only the two invite kinds unlock the step
    // after the invite screen.
    const bool invite = m_strFacebookNewsFeedFor == NEWS_FEED_FOR_INVITE_FRIENDS_WALL ||
                        m_strFacebookNewsFeedFor == NEWS_FEED_FOR_INVITE_MY_WALL;
    if (!invite)
        return;
    if (VozuRedaruv* store = VozuRedaruv::GetInstance())
        store->SetCanProceedFromInviteState(true);
    Main* hub = Main::GetInstance();
    if (hub)
        hub->ChangeSkipButtonToContinue();
    // Both invite kinds turn the skip button into a continue button, but only a post to a friend's
    // wall is also reported to the hub as complete.
    if (hub && m_strFacebookNewsFeedFor == NEWS_FEED_FOR_INVITE_FRIENDS_WALL)
        hub->OnPostingToFriendsWallComplete();
}

void FacebookManager::OnDialogFailed()
{
    Warn(DIALOG_FAILED);
    LogFeedEvent(m_strFacebookNewsFeedFor, &FeedEvents::failed);
}

void FacebookManager::OnDialogCancelled()
{
    LogFeedEvent(m_strFacebookNewsFeedFor, &FeedEvents::cancelled);
}

void FacebookManager::OnReadPermissionUpdated(const QString& names)
{
    // The report carries only the permission names, so the token and expiry are read again from
    // the extension and stored before the hub is told.
    StoreToken(m_social->AccessToken(), m_social->AccessExpiry());
    if (VozuRedaruv* store = VozuRedaruv::GetInstance())
    {
        // The held permissions are read, added to and written back, so those granted earlier are
        // kept.
        QJsonObject permissions = store->FacebookPermissionsObject();
        // The last character of the names is dropped, as a trailing separator: "user_birthday," is
        // stored under "user_birthday". Empty text is cut by 0, because chopped must not be asked
        // for more characters than there are.
        permissions.insert(names.chopped(names.isEmpty() ? 0 : 1), GRANTED);
        store->SetFacebookPermissionsObject(permissions);
    }
    if (Main* hub = Main::GetInstance())
        hub->FriendsBirthdayPermissionUpdated();
}

void FacebookManager::OnReadPermissionFailed()
{
    Warn(PERMISSION_REFUSED);
}
