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
    const bool there = s_availability ? s_availability() : ComposerLink::HandlerRegistered(WEB_SCHEME);
    if (!there)
        return nullptr;
    return std::unique_ptr<WhatsAppContext>(new WhatsAppContext());
}

QUrl WhatsAppContext::ShareLink(const QString& text)
{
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
    if (!m_bInitialized)
        qCInfo(lcWhatsApp) << "a share before initWhatsApp";
    const bool handed = UrlOpener::Instance().OpenWebLink(ShareLink(text));
    m_onStatus.Emit(handed ? COMPLETE_SHARE : FAIL_SHARE, QString());
}

} // namespace platform
