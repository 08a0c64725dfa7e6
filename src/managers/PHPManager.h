#pragma once
// The one sender of the app's server requests outside the experience: it frames each request as a form post,
// reads its answer, watches the network while it is pending, and hands failures to the retry policy. Every
// request reads its inputs from the shared state when it is built, so a re-send carries the values of that moment.

#include "core/utilities/RetryPolicy.h"
#include "platform/motion/Owner.h"
#include "platform/net/HttpClient.h"

#include <QJsonValue>
#include <QUrl>

class PHPManager
{
public:
    inline static const QString LOADING_CONNECTING = QStringLiteral("Connecting to our world");
    inline static const QString LOADING_EVENTS = QStringLiteral("Loading events..");
    inline static const QString LOADING_VALIDATING = QStringLiteral("Validating your presence");
    inline static const QString SAVING_CARD = QStringLiteral("Creating your Vemblo..");
    inline static const QString NO_VOICE_ERROR =
        QStringLiteral("mic is null, nothing recorded, or permissions not granted");
    inline static const QString NO_VOICE_NOTICE =
        QStringLiteral("No voice input detected. Record louder OR check if your mic is in use by another app.");
    inline static const QString WRONG_CODE_NOTICE =
        QStringLiteral("Oops! You entered the wrong code. Please check and retry.");
    inline static const QString CREATE_FAILED_TITLE = QStringLiteral("Retry Saving Card?");
    inline static const QString CREATE_FAILED_MESSAGE =
        QStringLiteral("Sorry! Your card could not be saved due to a problem with your internet connection. Would you "
                       "like to try saving again?");
    // The bare answer words of the card endpoint.
    inline static const QString ANSWER_REFUSED = QStringLiteral("false");
    static constexpr int ANSWER_JOINED = 1;

    // The maintenance check's address: a setting, on the server's path /php/maintenance.php.
    explicit PHPManager(QUrl maintenanceUrl);
    ~PHPManager();

    // The maintenance check: may the app run, and where is its server endpoint.
    void PingMaintenancePHP();

    // The account and occasion requests.
    void RegisterUser();
    void GetEventDetails();
    void SendFacebookFriendsData();
    void ModifyFriendsData();
    // Only for a registered user; neither polled nor retried, and its outcome is not read.
    void SendTimeStamp();

    // The card requests.
    void CreateSession();
    void CheckForInviteeCode();
    void GetDashboardData();
    // Joining the card of SessionDetails, and waiting for it while it is closed: the same request, two roads.
    void AddLocalPlayerToInviteeList();
    void AddUserToMailingList();
    void AddToInviteeList();
    // The share picture of the card last sent for creation.
    const QString& ImageURL() const { return m_strImageURL; }

    // Retry support.
    const RetryPolicy::Request& PHPFailedCallback() const { return m_policy.PHPFailedCallback(); }
    void ResetNumOfTimesRetried() { m_policy.ResetNumOfTimesRetried(); }
    // Sends the request in the retry slot again, then starts the count afresh.
    void RetryFailedRequest() { m_policy.Retry(); }
    const RetryPolicy& Policy() const { return m_policy; }

    // How a value becomes form text: a text unchanged, a number in decimal, a truth value as "true" or "false", and
    // nothing as "null".
    static QString FormValue(const QJsonValue& value);

private:
    using AnswerFn = std::function<void(const QString& text)>;
    using FailureFn = std::function<void(const QString& message)>;
    // Posts the variables; with a request to retry, the poll starts and the request fills the slot.
    void Post(const QUrl& url, const platform::HttpClient::Form& variables, const RetryPolicy::Request& request,
              AnswerFn onAnswer, FailureFn onFailure);
    // Posts a card-endpoint request: the variables with its action, to the endpoint the maintenance answer named.
    void PostAction(const QString& action, platform::HttpClient::Form variables, const RetryPolicy::Request& request,
                    AnswerFn onAnswer, FailureFn onFailure);
    // The failure road of a request that retries: its own steps first, then the policy.
    FailureFn Failing(const QString& name, void (PHPManager::*operation)(),
                      std::function<void(const QString& message)> first = {});
    static FailureFn RemoveLoading();
    // The card of SessionDetails and the user, as the two roads of joining send them.
    static platform::HttpClient::Form CardAndUser();
    void OnMaintenanceAnswer(const QString& text);
    void OnMaintenanceFailed();
    void OnCreateSessionAnswer(const QString& text);
    void OnCheckForInviteeCodeAnswer(const QString& text);
    RetryPolicy::Request Named(const QString& name, void (PHPManager::*operation)());

    const QUrl PHP_LOCATION;
    platform::Owner m_owner;
    platform::HttpClient m_client;
    RetryPolicy m_policy;
    QString m_strImageURL;
};
