#pragma once
// The SMS composer: the desktop's sms: handler with the message text filled in, then a question whether the message
// was sent. It reports finished or cancelled.

#include "platform/device/ComposerLink.h"
#include "platform/motion/Signal.h"

namespace platform
{

class SmsComposer : public Owner
{
public:
    void CheckAvailable(std::function<void(bool available)> answered) { m_link.CheckAvailable(std::move(answered)); }
    void Compose(Stage& stage, const QString& text);
    // The link that Compose hands over: no recipient, the text as its body.
    static QUrl SmsLink(const QString& text);

    ComposerLink& Link() { return m_link; }

    Signal<> m_finished;
    Signal<> m_cancelled;

private:
    ComposerLink m_link{QStringLiteral("sms")};
};

} // namespace platform
