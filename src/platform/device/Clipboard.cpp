/*
 * Passes text to and from the global clipboard, not the mouse selection; with no clipboard object,
 * setting does nothing and reading gives an empty string.
 */
#include "platform/device/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform
{

void Clipboard::SetText(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

QString Clipboard::Text()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text(QClipboard::Clipboard) : QString();
}

} // namespace platform
