/*
 * Moves request addresses onto the base, when one is set, and makes transports with the factory
 * or, without one, Qt's own.
 */
#include "platform/net/NetworkSeam.h"

#include <QNetworkAccessManager>

namespace platform
{

NetworkSeam& NetworkSeam::Instance()
{
    static NetworkSeam s_instance;
    return s_instance;
}

QUrl NetworkSeam::Route(const QUrl& url) const
{
    if (m_base.isEmpty())
        return url;
    QUrl routed = url;
    routed.setScheme(m_base.scheme());
    routed.setHost(m_base.host());
    routed.setPort(m_base.port());
    QString prefix = m_base.path();
    // The request's path brings its own slash: base path "/api/" and "/list" give "/api/list", not
    // "/api//list".
    if (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    routed.setPath(prefix + url.path());
    return routed;
}

std::unique_ptr<QNetworkAccessManager> NetworkSeam::MakeTransport() const
{
    if (m_factory)
        return m_factory();
    return std::make_unique<QNetworkAccessManager>();
}

} // namespace platform
