#pragma once
// The single place where all HTTP traffic of the app can be pointed at another base address or carried by another
// transport; every client asks it for its transport and for the address each request really goes to.

#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace platform
{

class NetworkSeam
{
public:
    using TransportFactory = std::function<std::unique_ptr<QNetworkAccessManager>()>;

    static NetworkSeam& Instance();

    // From now on every request keeps its path and query but goes to this scheme, host and port, with the base's
    // path in front of its own. An empty address ends the redirection.
    void RedirectTo(const QUrl& base) { m_base = base; }
    // Clients made from now on carry their requests through transports of this factory; empty restores Qt's own.
    void UseTransport(TransportFactory factory) { m_factory = std::move(factory); }

    QUrl Route(const QUrl& url) const;
    std::unique_ptr<QNetworkAccessManager> MakeTransport() const;

private:
    NetworkSeam() = default;
    QUrl m_base;
    TransportFactory m_factory;
};

} // namespace platform
