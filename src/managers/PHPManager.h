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
    // The action names the server tells the requests apart by.
    inline static const QString LOADING_CONNECTING = QStringLiteral("Connecting to our world");

    // The maintenance check's address: a setting, on the server's path /php/maintenance.php.
    explicit PHPManager(QUrl maintenanceUrl);
    ~PHPManager();

    // The maintenance check: may the app run, and where is its server endpoint.
    void PingMaintenancePHP();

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
    void OnMaintenanceAnswer(const QString& text);
    void OnMaintenanceFailed();
    RetryPolicy::Request Named(const QString& name, void (PHPManager::*operation)());

    const QUrl PHP_LOCATION;
    platform::Owner m_owner;
    platform::HttpClient m_client;
    RetryPolicy m_policy;
};
