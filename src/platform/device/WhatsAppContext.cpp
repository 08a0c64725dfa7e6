/*
 * Turns a named call into an opened web link: a share encodes its text into the address, hands it
 * to UrlOpener and reports the result as one status signal. Create takes the first answer it
 * finds, from s_availability, then from what is already known, and asks the desktop last.
 */
#include "platform/device/WhatsAppContext.h"

#include "platform/device/ComposerLink.h"
#include "platform/device/UrlOpener.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWhatsApp, "vr.device.whatsapp")

namespace platform
{

namespace
{
const QByteArray SHARE_ADDRESS = QByteArrayLiteral("https://wa.me/?text=");
const QString WEB_SCHEME = QStringLiteral("https");
} // namespace

std::function<bool()> WhatsAppContext::s_availability;

std::unique_ptr<WhatsAppContext> WhatsAppContext::Create()
{
    bool there = false;
    if (s_availability)
        there = s_availability();
    else if (const std::optional<bool> known = ComposerLink::KnownAnswer(WEB_SCHEME))
        there = *known;
    else
        there = ComposerLink::HandlerRegistered(WEB_SCHEME);
    if (!there)
        return nullptr;
    return std::unique_ptr<WhatsAppContext>(new WhatsAppContext());
}

void WhatsAppContext::WhenKnown(const Owner& owner, std::function<void()> ready)
{
    if (s_availability)
    {
        ready();
        return;
    }
    // Runs ready for a no as well as a yes; Create reads the answer afterwards.
    ComposerLink::CheckScheme(WEB_SCHEME, owner, [ready = std::move(ready)](bool) { ready(); });
}

QUrl WhatsAppContext::ShareLink(const QString& text)
{
    // Strict parsing gives an invalid URL rather than a repaired one, and OpenWebLink turns that
    // down.
    return QUrl::fromEncoded(SHARE_ADDRESS + ComposerLink::Encode(text), QUrl::StrictMode);
}

void WhatsAppContext::Call(const QString& name, const QString& text)
{
    if (name == INIT)
    {
        m_bInitialized = true;
        return;
    }
    if (name != SHARE)
    {
        qCWarning(lcWhatsApp) << "the extension has no call" << name;
        return;
    }
    // Only logged; the share still goes out.
    if (!m_bInitialized)
        qCInfo(lcWhatsApp) << "a share before initWhatsApp";
    const bool handed = UrlOpener::Instance().OpenWebLink(ShareLink(text));
    m_onStatus.Emit(handed ? COMPLETE_SHARE : FAIL_SHARE, QString());
}

} // namespace platform
