#pragma once
// What a phone's WhatsApp extension of the app's own does, in its desktop form: called by name ("initWhatsApp",
// "ShareWhatsApp" with the text), it hands the text to WhatsApp's web address through the URL opener and reports
// by status codes ("OnCompleteShare" once the text has been handed over, "OnFailShare" when nothing took it).

#include "platform/motion/Owner.h"
#include "platform/motion/Signal.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace platform
{

class WhatsAppContext : public Owner
{
public:
    inline static const QString INIT = QStringLiteral("initWhatsApp");
    inline static const QString SHARE = QStringLiteral("ShareWhatsApp");
    inline static const QString COMPLETE_SHARE = QStringLiteral("OnCompleteShare");
    inline static const QString FAIL_SHARE = QStringLiteral("OnFailShare");

    // None when the device offers no native side for the extension: here, when nothing opens web links.
    // Uses what the desktop said this run; asks it and waits only when nothing has asked before.
    static std::unique_ptr<WhatsAppContext> Create();
    // `ready` runs once Create can answer without waiting: at once when it can, else once the desktop has said,
    // while the screen goes on; never once `owner` has gone.
    static void WhenKnown(const Owner& owner, std::function<void()> ready);
    // The address that the text goes to, every byte of it but the unreserved characters percent-encoded, so that
    // no text can end the address or add a field to it.
    static QUrl ShareLink(const QString& text);

    // Makes one of the extension's calls; the text goes with "ShareWhatsApp" only.
    void Call(const QString& name, const QString& text = {});
    // A status code and its level.
    Signal<const QString&, const QString&> m_onStatus;

    // Tests decide whether the device has the native side.
    static std::function<bool()> s_availability;

private:
    WhatsAppContext() = default;
    bool m_bInitialized = false;
};

} // namespace platform
