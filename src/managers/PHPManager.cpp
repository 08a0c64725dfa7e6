#include "managers/PHPManager.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "managers/UtilitiesManager.h"
#include "platform/net/NetworkInformation.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace
{
const QString KEY_MAINTENANCE = QStringLiteral("maintenance");
const QString KEY_MAJOR = QStringLiteral("major");
const QString KEY_MINOR = QStringLiteral("minor");
const QString KEY_URL = QStringLiteral("url");
const QString NOTICE_INFO = QStringLiteral("info");

bool IsPresent(const QJsonObject& answer, const QString& key)
{
    return answer.contains(key) && !answer.value(key).isNull() && !answer.value(key).isUndefined();
}

bool IsEndpoint(const QString& text)
{
    const QUrl url(text);
    return url.isValid() && (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https")) &&
           !url.host().isEmpty();
}

RetryPolicy::Hooks HubHooks()
{
    return {[] {
                const auto& network = platform::NetworkInformation::Instance();
                return network.IsConnected() || network.IsConnectedByWifi();
            },
            [](const QString& title, const QString& message) {
                if (Main* hub = Main::GetInstance())
                    hub->ShowRetryUI(title, message);
            },
            [] {
                if (Main* hub = Main::GetInstance())
                    hub->RemoveRetryUI();
            }};
}
} // namespace

PHPManager::PHPManager(QUrl maintenanceUrl) : PHP_LOCATION(std::move(maintenanceUrl)), m_policy(HubHooks()) {}

PHPManager::~PHPManager() = default;

QString PHPManager::FormValue(const QJsonValue& value)
{
    switch (value.type())
    {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::String:
        return value.toString();
    default:
        return QStringLiteral("null");
    }
}

RetryPolicy::Request PHPManager::Named(const QString& name, void (PHPManager::*operation)())
{
    return {name, [this, operation] { (this->*operation)(); }};
}

void PHPManager::Post(const QUrl& url, const platform::HttpClient::Form& variables, const RetryPolicy::Request& request,
                      AnswerFn onAnswer, FailureFn onFailure)
{
    m_client.PostForm(url, variables, m_owner, std::move(onAnswer), std::move(onFailure));
    if (!request.IsEmpty())
        m_policy.Sent(request);
}

void PHPManager::PingMaintenancePHP()
{
    Main* hub = Main::GetInstance();
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    const UtilitiesManager* utilities = UtilitiesManager::GetInstance();
    if (!hub || !store)
        return;
    hub->ShowLoadingUI(LOADING_CONNECTING);
    const QString os = utilities ? utilities->GetOSName().toLower() : QString();
    Post(PHP_LOCATION, {{QStringLiteral("os"), os}, {QStringLiteral("version"), store->AppXMLVersionNum()}},
         Named(QStringLiteral("PingMaintenancePHP"), &PHPManager::PingMaintenancePHP),
         [this](const QString& text) { OnMaintenanceAnswer(text); }, [this](const QString&) { OnMaintenanceFailed(); });
}

void PHPManager::OnMaintenanceAnswer(const QString& text)
{
    Main* hub = Main::GetInstance();
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store)
        return;
    hub->RemoveLoadingUI();
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    const QJsonObject answer = doc.object();
    // An answer that gives neither a verdict nor a usable endpoint would leave the app waiting without a word:
    // it is treated like a failed transfer, and Retry asks again.
    const auto giveUp = [this] { OnMaintenanceFailed(); };
    if (!doc.isObject())
        return giveUp();
    if (IsPresent(answer, KEY_MAINTENANCE))
    {
        m_policy.Succeeded(QStringLiteral("PingMaintenancePHP"));
        hub->ShowMaintenanceUI();
        return;
    }
    if (IsPresent(answer, KEY_MAJOR))
    {
        m_policy.Succeeded(QStringLiteral("PingMaintenancePHP"));
        store->SetMajorChangeText(answer.value(KEY_MAJOR).toVariant().toString());
        hub->ShowAppUpdateUI();
        return;
    }
    const QString endpoint = answer.value(KEY_URL).toString();
    if (!IsEndpoint(endpoint))
        return giveUp();
    m_policy.Succeeded(QStringLiteral("PingMaintenancePHP"));
    if (IsPresent(answer, KEY_MINOR))
    {
        store->SetMinorChangeText(answer.value(KEY_MINOR).toVariant().toString());
        hub->SetPHPLocation(endpoint);
        hub->ShowNotificationsUI(NOTICE_INFO, store->MinorChangeText(), true);
        return;
    }
    hub->SetPHPLocation(endpoint);
}

void PHPManager::OnMaintenanceFailed()
{
    if (Main* hub = Main::GetInstance())
        hub->RemoveLoadingUI();
    m_policy.CheckForProblem(Named(QStringLiteral("PingMaintenancePHP"), &PHPManager::PingMaintenancePHP));
}
