#include "HttpFront.h"

#include "BodyGuard.h"
#include "GuardedTcpServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QTcpSocket>

HttpFront::HttpFront(qint64 maxBodyBytes, Handler handler, QObject* parent)
    : QAbstractHttpServer(parent), m_maxBodyBytes(maxBodyBytes), m_handler(std::move(handler))
{
}

quint16 HttpFront::Listen(const QHostAddress& address, quint16 port)
{
    auto* tcp = new GuardedTcpServer(m_maxBodyBytes, this, this);
    if (!tcp->listen(address, port))
    {
        delete tcp;
        return 0;
    }
    bind(tcp);
    return tcp->serverPort();
}

bool HttpFront::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    if (auto* guard = BodyGuard::Of(socket))
        guard->StartNextRequest();
    HttpRequest view;
    view.m_method = QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(
                                   static_cast<int>(request.method())))
                        .toUpper();
    view.m_path = request.url().path(QUrl::FullyEncoded);
    view.m_query = request.query();
    view.m_headers = request.headers();
    view.m_body = request.body();
    const HttpReply reply = m_handler(view);

    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.m_status));
    responder.writeHeader("Content-Type", reply.m_contentType);
    responder.writeHeader("Content-Length", QByteArray::number(reply.m_body.size()));
    for (const auto& [name, value] : reply.m_headers)
        responder.writeHeader(name, value);
    responder.writeBody(reply.m_body);
    return true;
}

void HttpFront::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
