#pragma once
// The app's side of its WhatsApp extension: it owns one context of the extension, makes its two calls and passes on
// every status report as a WhatsAppShareEvents. Made only where the device has the extension.

#include "whatsappshareane/WhatsAppShareEvents.h"

#include "platform/motion/Owner.h"
#include "platform/motion/Signal.h"

#include <memory>

namespace platform
{
class WhatsAppContext;
}

namespace whatsappshareane
{

class WhatsAppShareExtension : public platform::Owner
{
public:
    inline static const QString EXTENSION_ID = QStringLiteral("com.vedezovivir.whatsappshareane");
    inline static const QString NOT_SUPPORTED =
        QStringLiteral("WhatsApp native extension is not supported on this platform.");

    // None, with NOT_SUPPORTED in `error`, when the device has no context for the extension.
    static std::unique_ptr<WhatsAppShareExtension> Create(QString* error = nullptr);
    ~WhatsAppShareExtension() override;

    void initme();
    void shareOnWhatsApp(const QString& text);

    platform::Signal<const WhatsAppShareEvents&> m_onStatus;

private:
    explicit WhatsAppShareExtension(std::unique_ptr<platform::WhatsAppContext> context);
    void onStatus(const QString& code, const QString& level);

    std::unique_ptr<platform::WhatsAppContext> m_context;
};

} // namespace whatsappshareane
