#pragma once
// The app's one link to the social network: login, the user's own profile, the friends, the granted permissions,
// wall posts and logout, over a social extension of its own. The hub makes a new one for every login and retires
// the one before, whose reports then fall silent, so that nothing of an ended login reaches the hub.

#include "platform/device/SocialExtension.h"

#include <QJsonArray>
#include <QString>
#include <QUrl>

#include <memory>

class FacebookManager : public platform::Owner
{
public:
    inline static const QString NEWS_FEED_FOR_INVITE_FRIENDS_WALL = QStringLiteral("inviteFriendsWall");
    inline static const QString NEWS_FEED_FOR_INVITE_MY_WALL = QStringLiteral("inviteMyWall");
    inline static const QString NEWS_FEED_FOR_PLAYBACK_FRIENDS_WALL = QStringLiteral("playbackFriendsWall");
    inline static const QString NEWS_FEED_FOR_PLAYBACK_MY_WALL = QStringLiteral("playbackMyWall");
    inline static const QString NEWS_FEED_FOR_MENU_SHARE_FRIENDS_WALL =
        QStringLiteral("newsFeedForMenuShareFriendsWall");
    inline static const QString NEWS_FEED_FOR_MENU_SHARE_OWN_WALL = QStringLiteral("newsFeedForMenuShareOwnWall");

    inline static const QString READ_PERMISSIONS = QStringLiteral("basic_info,email,user_birthday,friends_birthday");
    inline static const QString FRIEND_FIELDS = QStringLiteral("installed,first_name,last_name,devices,gender");
    inline static const QString BIRTHDAY_PERMISSION = QStringLiteral("friends_birthday");

    // `service` is the people service's base address.
    FacebookManager(const QString& appId, const QUrl& service);
    ~FacebookManager() override;
    FacebookManager(const FacebookManager&) = delete;
    FacebookManager& operator=(const FacebookManager&) = delete;

    void InitFacebook();
    // Logs the person of that id or name in without the sheet.
    void LoginAs(const QString& person);
    void GetMyFacebookDetails();
    void GetFriendsFacebookDetails(const QString& extraField = {});
    void CheckForPermissions();
    void PostToNewsFeed(const QString& kind, const QString& to, const QString& name, const QString& caption,
                        const QString& message, const QString& description, const QString& link,
                        const QString& picture);
    void AskForFriendBirthdayPermission();
    void LogMeOut();
    // From here on no report of this layer reaches anyone; the hub calls it when it makes the next one.
    void Retire();

    bool IsSupported() const { return m_bSupported; }
    const QString& AccessToken() const { return m_strAccessToken; }
    qint64 ExpiryToken() const { return m_iExpiryToken; }
    const QString& NewsFeedFor() const { return m_strFacebookNewsFeedFor; }
    platform::SocialExtension& Extension() { return *m_social; }

private:
    void BindReports();
    void onFacebookLoggedIn(const QString& token, qint64 expiry);
    void onFacebookLoginCanceled();
    void OnFacebokLoginFailed(const QString& message);
    void OnFacebookLoggedOut();
    void OnRequestResponse(const QString& path, const QString& json, const QJsonArray& users);
    void OnRequestFailed();
    void OnDialogFinished();
    void OnDialogFailed();
    void OnDialogCancelled();
    void OnReadPermissionUpdated(const QString& names);
    void OnReadPermissionFailed();
    void OnFriendsAnswer(const QString& json);
    void StoreToken(const QString& token, qint64 expiry);

    const QString APP_ID;
    std::unique_ptr<platform::SocialExtension> m_social;
    // The reports are tied to this; Retire lets it go.
    std::unique_ptr<platform::Owner> m_reports;
    bool m_bSupported = false;
    QString m_strAccessToken;
    qint64 m_iExpiryToken = -1;
    QString m_strFacebookNewsFeedFor;
};
