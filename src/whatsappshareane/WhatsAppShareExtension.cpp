/*
 * Passes a share text to the WhatsApp context and turns the context's status reports into events
 * on m_onStatus. Create is the only way to an instance, so m_context is set from the start and the
 * calls need no null check. The calls return nothing; listeners learn the outcome from the signal.
 */
#include "whatsappshareane/WhatsAppShareExtension.h"

#include "platform/device/WhatsAppContext.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWhatsAppShare, "vr.whatsappshare")

namespace whatsappshareane
{

std::unique_ptr<WhatsAppShareExtension> WhatsAppShareExtension::Create(QString* error)
{
    auto context = platform::WhatsAppContext::Create();
    if (!context)
    {
        qCWarning(lcWhatsAppShare) << NOT_SUPPORTED;
        // The caller's string is written only on failure; on success it keeps what it held.
        if (error)
            *error = NOT_SUPPORTED;
        return nullptr;
    }
    return std::unique_ptr<WhatsAppShareExtension>(new WhatsAppShareExtension(std::move(context)));
}

WhatsAppShareExtension::WhatsAppShareExtension(std::unique_ptr<platform::WhatsAppContext> context)
    : m_context(std::move(context))
{
    m_context->m_onStatus.Connect(*this, [this](const QString& code, const QString& level) { onStatus(code, level); });
}

WhatsAppShareExtension::~WhatsAppShareExtension() = default;

void WhatsAppShareExtension::initme()
{
    m_context->Call(platform::WhatsAppContext::INIT);
}

void WhatsAppShareExtension::shareOnWhatsApp(const QString& text)
{
    m_context->Call(platform::WhatsAppContext::SHARE, text);
}

void WhatsAppShareExtension::onStatus(const QString& code, const QString& level)
{
    // The event is a temporary that lasts for this Emit, so a listener that needs it later must
    // copy it.
    m_onStatus.Emit(WhatsAppShareEvents{code, level});
}

} // namespace whatsappshareane
