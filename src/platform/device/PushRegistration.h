#pragma once
// The device's push identity. A phone gets it from its push service; here the identity is made once for the
// device and kept in its storage folder, and it arrives the way a phone delivers it: on the Android road as the
// answer of "register" or a registered event, on the iOS road as a token event after subscribing.

#include "platform/motion/Scheduler.h"
#include "platform/motion/Signal.h"

#include <QString>
#include <QStringList>

namespace platform
{

class AndroidPushExtension
{
public:
    inline static const QString REGISTRATION_PREFIX = QStringLiteral("registrationID:");
    inline static const QString NO_PAYLOAD = QStringLiteral("false");

    // Answers at once with "registrationID:<id>" when the device already has an id; otherwise the id comes later
    // with the registered event.
    QString Register(const QString& senderId);
    QString CheckPendingPayload() const { return NO_PAYLOAD; }

    Signal<const QString&> m_onRegistered;
    Signal<> m_onUnregistered;
    Signal<const QString&> m_onMessage;
    Signal<const QString&> m_onError;
    Signal<const QString&> m_onRecoverableError;

private:
    Timer m_pending;
};

class RemoteNotifier
{
public:
    // Asks for notifications with these styles ("alert", "badge", "sound"); the token event follows.
    void Subscribe(const QStringList& styles);

    Signal<const QString&> m_onToken;
    Signal<const QString&> m_onNotification;
    Signal<const QString&> m_onStatus;

private:
    Timer m_pending;
};

// The identity kept for this device, made on first use.
QString DevicePushIdentity(bool* madeNow = nullptr);

} // namespace platform
