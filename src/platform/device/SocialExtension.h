#pragma once
// The app's link to the social network, here the companion server's people service: login on a sheet of local
// accounts (or at once, for a named person), a login held between runs, Graph reads, further read permissions, the
// feed sheet and logout. Every outcome is reported through the signals below, on a later turn of the event loop.

#include "platform/device/ConsentSheet.h"
#include "platform/device/FeedSheet.h"
#include "platform/device/HeldLogin.h"
#include "platform/device/LoginSheet.h"
#include "platform/display/Stage.h"
#include "platform/motion/Signal.h"
#include "platform/net/HttpClient.h"

#include <QJsonArray>
#include <QMap>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace platform
{

class SocialExtension : public Owner
{
public:
    enum class LoginError
    {
        // The list of people could not be had: the service is not there.
        ServiceUnreachable = 1,
        // The service did not take the login.
        Refused = 2
    };

    // A picture on the login sheet is asked for at this size (twice the size it shows at, for sharpness).
    static constexpr int PICTURE_REQUEST_SIDE = 112;

    explicit SocialExtension(qint64 timeLimitMs = HttpClient::DEFAULT_TIME_LIMIT_MS);
    ~SocialExtension() override;
    SocialExtension(const SocialExtension&) = delete;
    SocialExtension& operator=(const SocialExtension&) = delete;

    // The desktop always has the people service's form of the network.
    static bool IsSupported() { return true; }
    // Reads the held login. When one is held and still valid, the logged-in report follows by itself.
    void Init(const QString& appId, const QUrl& service);
    const QString& AppId() const { return m_appId; }
    // A login is held (from this run or from before) and has not expired.
    bool IsSessionAuthenticated() const;
    QString AccessToken() const;
    // Seconds since 1970; -1 when nobody is logged in.
    qint64 AccessExpiry() const;
    // The held person's id and name, empty when nobody is logged in.
    QString PersonId() const;
    QString PersonName() const;

    // Shows the login sheet on the stage; `readPermissions` is a comma list.
    void Login(const QString& readPermissions, Stage& stage);
    // Logs in the person of that id, or of that name, without the sheet (a start option of the app).
    void LoginAs(const QString& person, const QString& readPermissions);
    // A Graph read of the held person ("me", "me/friends", "me/permissions"), with extra query parameters.
    void RequestGraph(const QString& path, const QMap<QString, QString>& params = {});
    // Asks the person on a sheet first, as the network would; a refusal is reported as a failure.
    void AskForReadPermission(const QString& permission, Stage& stage);
    // `to` is a friend's id, or empty for the person's own wall.
    void OpenFeedDialog(const FeedSheet::Post& post, const QString& to, Stage& stage);
    void Logout();

    Signal<QString /*token*/, qint64 /*expiry*/> m_loggedIn;
    Signal<> m_loginCancelled;
    Signal<LoginError, QString /*message*/> m_loginFailed;
    Signal<> m_loggedOut;
    // The JSON text of the answer and, for "me" and "me/friends", the users it holds.
    Signal<QString /*path*/, QString /*json*/, QJsonArray /*users*/> m_graphAnswered;
    Signal<QString /*path*/, QString /*message*/> m_graphFailed;
    // The names granted, each followed by a comma.
    Signal<QString> m_readPermissionUpdated;
    Signal<QString /*message*/> m_readPermissionFailed;
    Signal<QString /*post id*/> m_dialogFinished;
    Signal<> m_dialogCancelled;
    Signal<QString /*message*/> m_dialogFailed;

private:
    QUrl ServiceUrl(const QString& path) const;
    void ShowLoginSheet(const QByteArray& peopleJson, Stage& stage);
    void LoadPicture(const LoginSheet::Person& person);
    void CloseLoginSheet();
    void CloseFeedSheet();
    void CloseConsentSheet();
    void PostReadPermission(const QString& permission);
    void PostLogin(HttpClient::Form form);
    void OnLoginAnswer(const QString& text);
    void SendFeed(const FeedSheet::Post& post, const QString& to, bool posted);
    void OnFeedAnswer(const QString& text);
    // Runs on the next turn of the event loop, unless this extension has gone by then.
    void Later(std::function<void()> fn);

    HttpClient m_http;
    QString m_appId;
    QUrl m_service;
    std::optional<HeldLogin> m_login;
    QString m_scope;
    bool m_loginUnderWay = false;
    std::shared_ptr<LoginSheet> m_loginSheet;
    std::shared_ptr<FeedSheet> m_feedSheet;
    std::shared_ptr<ConsentSheet> m_consentSheet;
};

} // namespace platform
