/*
 * Keeps one random identity in the storage folder and hands it out through both push interfaces,
 * so the two report the same value on one device.
 */
#include "platform/device/PushRegistration.h"

#include "platform/storage/StorageFolder.h"

#include <QRandomGenerator>

namespace platform
{

namespace
{
const QString IDENTITY_FILE = QStringLiteral("push-identity");
constexpr int IDENTITY_BYTES = 32;
} // namespace

// A missing or blank file counts as no identity. A new one is 32 random bytes written as 64 hex
// digits, and madeNow, which may be null, tells the two cases apart.
QString DevicePushIdentity(bool* madeNow)
{
    auto& folder = StorageFolder::Instance();
    if (const auto kept = folder.Read(IDENTITY_FILE); kept && !kept->trimmed().isEmpty())
    {
        if (madeNow)
            *madeNow = false;
        return QString::fromLatin1(kept->trimmed());
    }
    QByteArray bytes(IDENTITY_BYTES, 0);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    const QString identity = QString::fromLatin1(bytes.toHex());
    folder.Write(IDENTITY_FILE, identity.toLatin1());
    if (madeNow)
        *madeNow = true;
    return identity;
}

QString AndroidPushExtension::Register(const QString&)
{
    bool madeNow = false;
    const QString id = DevicePushIdentity(&madeNow);
    if (!madeNow)
        return REGISTRATION_PREFIX + id;
    // A first registration: the id comes with the registered event, as it would from the service.
    m_pending.Once(0, [this, id] { m_onRegistered.Emit(id); });
    return {};
}

void RemoteNotifier::Subscribe(const QStringList&)
{
    const QString token = DevicePushIdentity();
    // Runs from the timer, not inside Subscribe, for a kept identity as well as a new one.
    m_pending.Once(0, [this, token] { m_onToken.Emit(token); });
}

} // namespace platform
