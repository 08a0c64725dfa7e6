/*
 * Turns a message into a percent-encoded mailto: link, hands it to the desktop through the
 * composer link, and maps the person's answer to the sent or cancelled signal and a link nobody
 * took to the failed one.
 */
#include "platform/device/MailComposer.h"

#include <QTextDocumentFragment>

namespace platform
{

namespace
{
// Line breaks of a mail body travel as CR LF.
QString MailLines(QString text)
{
    // What rich text calls a line or paragraph break is a plain line break here.
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    // Every kind of break becomes a single LF before the last step widens it. Were CR LF not
    // folded first, "a\r\nb" would end up with two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
} // namespace

QUrl MailComposer::MailLink(const QString& subject, const QStringList& recipients, const QString& body, bool isHtml)
{
    QByteArray link = QByteArrayLiteral("mailto:");
    QByteArrayList to;
    for (const QString& recipient : recipients)
        if (!recipient.trimmed().isEmpty())
            to.append(ComposerLink::Encode(recipient.trimmed(), QByteArrayLiteral("@")));
    // The commas join addresses that are already encoded, so they stand as separators. Blank
    // recipients are skipped, and with none left the link starts "mailto:?subject=".
    link += to.join(',');
    const QString text = isHtml ? QTextDocumentFragment::fromHtml(body).toPlainText() : body;
    link += QByteArrayLiteral("?subject=") + ComposerLink::Encode(subject);
    link += QByteArrayLiteral("&body=") + ComposerLink::Encode(MailLines(text));
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

void MailComposer::Compose(Stage& stage, const QString& subject, const QStringList& recipients, const QString& body,
                           bool isHtml)
{
    m_link.OpenAndAsk(
        MailLink(subject, recipients, body, isHtml), stage,
        QStringLiteral("Your e-mail program has the message now. Did you send it?"),
        [this](bool sent) { sent ? m_sent.Emit() : m_cancelled.Emit(); },
        [this] { m_failed.Emit(QStringLiteral("No e-mail program took the message")); });
}

} // namespace platform
