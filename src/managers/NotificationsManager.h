#pragma once
// Registers the device for push notifications and hands its push identity to the rest of the app: the identity
// goes into the shared state, from where registration carries it to the server, and its arrival opens the login.

#include "core/AppSettings.h"
#include "platform/device/PushRegistration.h"
#include "platform/motion/Owner.h"
#include "platform/net/HttpClient.h"

#include <memory>

class NotificationsManager : public platform::Owner
{
public:
    inline static const QString DEVICE_TOKENS_PATH = QStringLiteral("/api/device_tokens/");

    // Starts at once, by platform: the Android road, the iOS road, or on any other platform no push at all.
    explicit NotificationsManager(const AppSettings& settings);
    ~NotificationsManager() override;

private:
    void init();
    void registerAndroid();
    void handleRegistered(const QString& registrationId);
    void handleRegistrationIDReceived();
    void checkPendingFromLaunchPayload();
    void handleMessage(const QString& message);
    void handlePayload(const QString& payload);
    void tokenHandler(const QString& token);
    void RegisterTokenWithPushService(const QString& token);

    const QString GCM_SENDER_ID;
    const QUrl m_pushServiceUrl;
    const QString m_strPushKey;
    const QString m_strPushSecret;
    std::unique_ptr<platform::AndroidPushExtension> _gcmi;
    QString _gcmDeviceID;
    QString _payload;
    std::unique_ptr<platform::RemoteNotifier> m_remoteNotifier;
    platform::HttpClient m_client;
    platform::Timer m_noPush;
};
