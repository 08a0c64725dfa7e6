#include "managers/NotificationsManager.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "managers/UtilitiesManager.h"

namespace
{
const QStringList SUBSCRIPTION_STYLES = {QStringLiteral("alert"), QStringLiteral("badge"), QStringLiteral("sound")};
}

NotificationsManager::NotificationsManager(const AppSettings& settings)
    : GCM_SENDER_ID(settings.pushSenderId), m_pushServiceUrl(settings.pushServiceUrl),
      m_strPushKey(settings.pushApplicationKey), m_strPushSecret(settings.pushApplicationSecret)
{
    init();
}

NotificationsManager::~NotificationsManager() = default;

void NotificationsManager::init()
{
    const UtilitiesManager* utilities = UtilitiesManager::GetInstance();
    const QString os = utilities ? utilities->GetOSName() : QString();
    if (os == UtilitiesManager::DEVICE_NAME_ANDROID)
    {
        _gcmi = std::make_unique<platform::AndroidPushExtension>();
        _gcmi->m_onRegistered.Connect(*this, [this](const QString& id) { handleRegistered(id); });
        _gcmi->m_onMessage.Connect(*this, [this](const QString& message) { handleMessage(message); });
        registerAndroid();
        return;
    }
    if (os == UtilitiesManager::DEVICE_NAME_IOS)
    {
        m_remoteNotifier = std::make_unique<platform::RemoteNotifier>();
        m_remoteNotifier->m_onToken.Connect(*this, [this](const QString& token) { tokenHandler(token); });
        m_remoteNotifier->Subscribe(SUBSCRIPTION_STYLES);
        return;
    }
    // A platform without push: no identity will ever come, and waiting for one would leave the app in its first
    // state for good. The app goes on to the login with an empty device token, on the next turn like a real answer.
    m_noPush.Once(0, [] {
        if (Main* hub = Main::GetInstance())
            hub->ChangeToLoginState();
    });
}

void NotificationsManager::registerAndroid()
{
    const QString answer = _gcmi->Register(GCM_SENDER_ID);
    const auto at = answer.indexOf(platform::AndroidPushExtension::REGISTRATION_PREFIX);
    if (at < 0)
        return; // the id comes with the registered event
    _gcmDeviceID = answer.mid(answer.indexOf(QLatin1Char(':')) + 1);
    handleRegistrationIDReceived();
    checkPendingFromLaunchPayload();
}

void NotificationsManager::handleRegistered(const QString& registrationId)
{
    _gcmDeviceID = registrationId;
    handleRegistrationIDReceived();
}

void NotificationsManager::handleRegistrationIDReceived()
{
    if (VozuRedaruv* store = VozuRedaruv::GetInstance())
        store->SetDeviceToken(_gcmDeviceID);
    if (Main* hub = Main::GetInstance())
        hub->ChangeToLoginState();
}

void NotificationsManager::checkPendingFromLaunchPayload()
{
    const QString payload = _gcmi->CheckPendingPayload();
    if (payload == platform::AndroidPushExtension::NO_PAYLOAD)
        return;
    _payload = payload;
    handlePayload(_payload);
}

void NotificationsManager::handleMessage(const QString& message)
{
    _payload = message;
    handlePayload(_payload);
}

void NotificationsManager::handlePayload(const QString&)
{
    // A notification changes no screen and no state.
}

void NotificationsManager::tokenHandler(const QString& token)
{
    if (VozuRedaruv* store = VozuRedaruv::GetInstance())
        store->SetDeviceToken(token);
    if (Main* hub = Main::GetInstance())
        hub->ChangeToLoginState();
    RegisterTokenWithPushService(token);
}

void NotificationsManager::RegisterTokenWithPushService(const QString& token)
{
    QUrl url = m_pushServiceUrl;
    url.setPath(url.path().chopped(url.path().endsWith('/') ? 1 : 0) + DEVICE_TOKENS_PATH +
                QString::fromLatin1(QUrl::toPercentEncoding(token)));
    // The answer and any failure change nothing: the token is already stored and the hub told.
    m_client.PutWithBasicAuth(url, m_strPushKey, m_strPushSecret, *this, [](const QString&) {}, [](const QString&) {});
}
