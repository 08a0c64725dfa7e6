// The HTTP side of the server: takes connections, bounds request bodies, and hands whole requests to one handler,
// which may answer at once or later (after work on another thread).
#pragma once

#include "BodyGuard.h"
#include "HttpReply.h"
#include "HttpRequest.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <functional>

class QTcpServer;

class HttpFront : public QAbstractHttpServer
{
    Q_OBJECT
public:
    using Responder = std::function<void(const HttpReply&)>;
    using Handler = std::function<void(const HttpRequest&, Responder)>;

    HttpFront(const BodyGuard::Limits& limits, Handler handler, QObject* parent = nullptr);

    // Listens on the address; port 0 picks a free one. Returns the port, or 0 when the address cannot be used.
    quint16 Listen(const QHostAddress& address, quint16 port);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    BodyGuard::Limits m_limits;
    Handler m_handler;
};
