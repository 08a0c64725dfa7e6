#include "platform/device/SmsComposer.h"

namespace platform
{

QUrl SmsComposer::SmsLink(const QString& text)
{
    return QUrl::fromEncoded(QByteArrayLiteral("sms:?body=") + ComposerLink::Encode(text), QUrl::StrictMode);
}

void SmsComposer::Compose(Stage& stage, const QString& text)
{
    // Nothing took the link: the message was not sent, and SMS knows no other outcome.
    m_link.OpenAndAsk(
        SmsLink(text), stage, QStringLiteral("Your messages program has the text now. Did you send it?"),
        [this](bool sent) { sent ? m_finished.Emit() : m_cancelled.Emit(); }, [this] { m_cancelled.Emit(); });
}

} // namespace platform
