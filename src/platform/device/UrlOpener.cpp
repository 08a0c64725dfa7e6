/*
 * Passes http and https links to the handler when one is set, otherwise to the desktop; other or
 * invalid links get false.
 */
#include "platform/device/UrlOpener.h"

#include <QDesktopServices>

namespace platform
{

UrlOpener& UrlOpener::Instance()
{
    static UrlOpener s_instance;
    return s_instance;
}

bool UrlOpener::OpenWebLink(const QUrl& url)
{
    if (!url.isValid() || (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")))
        return false;
    if (m_handler)
        return m_handler(url);
    return QDesktopServices::openUrl(url);
}

} // namespace platform
