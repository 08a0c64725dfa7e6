#pragma once
// The e-mail composer: the desktop's mailto: handler with subject, recipients and body filled in, then a question
// whether the message was sent. It reports sent, cancelled or failed; a draft is never reported here, since the
// desktop's handler does not say that it kept one.

#include "platform/device/ComposerLink.h"
#include "platform/motion/Signal.h"

#include <QStringList>

namespace platform
{

class MailComposer : public Owner
{
public:
    void CheckAvailable(std::function<void(bool available)> answered) { m_link.CheckAvailable(std::move(answered)); }
    // An HTML body goes as its plain text, since a mailto: link carries text only.
    void Compose(Stage& stage, const QString& subject, const QStringList& recipients, const QString& body, bool isHtml);
    // The link that Compose hands over.
    static QUrl MailLink(const QString& subject, const QStringList& recipients, const QString& body, bool isHtml);

    ComposerLink& Link() { return m_link; }

    Signal<> m_sent;
    Signal<> m_cancelled;
    Signal<QString /*message*/> m_failed;
    Signal<> m_saved;

private:
    ComposerLink m_link{QStringLiteral("mailto")};
};

} // namespace platform
