#include "HttpFront.h"

#include "BodyGuard.h"
#include "GuardedTcpServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>

namespace
{
QByteArray Reason(int status)
{
    switch (status)
    {
    case HttpReply::OK:
        return "OK";
    case HttpReply::CREATED:
        return "Created";
    case HttpReply::BAD_REQUEST:
        return "Bad Request";
    case HttpReply::UNAUTHORIZED:
        return "Unauthorized";
    case HttpReply::FORBIDDEN:
        return "Forbidden";
    case HttpReply::NOT_FOUND:
        return "Not Found";
    case HttpReply::METHOD_NOT_ALLOWED:
        return "Method Not Allowed";
    case HttpReply::PAYLOAD_TOO_LARGE:
        return "Payload Too Large";
    case HttpReply::TOO_MANY_REQUESTS:
        return "Too Many Requests";
    default:
        return "Internal Server Error";
    }
}
} // namespace

HttpFront::HttpFront(const BodyGuard::Limits& limits, Handler handler, QObject* parent)
    : QAbstractHttpServer(parent), m_limits(limits), m_handler(std::move(handler))
{
}

quint16 HttpFront::Listen(const QHostAddress& address, quint16 port)
{
    auto* tcp = new GuardedTcpServer(m_limits, this, this);
    if (!tcp->Listen(address, port))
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
        guard->RequestTaken();
    HttpRequest view;
    view.m_peer = socket->peerAddress();
    view.m_method =
        QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(static_cast<int>(request.method())))
            .toUpper();
    view.m_path = request.url().path(QUrl::FullyEncoded);
    view.m_query = request.query();
    view.m_headers = request.headers();
    view.m_body = request.body();
    // The connection may be gone by the time a late answer is ready; then the answer is dropped.
    const bool head = view.m_method == "HEAD";
    const bool close = view.Header("Connection").toLower() == "close";
    m_handler(view,
              [connection = QPointer<QTcpSocket>(socket), head, close](const HttpReply& reply)
              {
                  if (!connection || connection->state() != QAbstractSocket::ConnectedState)
                      return;
                  QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.m_status) + ' ' + Reason(reply.m_status) +
                                   "\r\nContent-Type: " + reply.m_contentType +
                                   "\r\nContent-Length: " + QByteArray::number(reply.m_body.size()) + "\r\n";
                  for (const auto& [name, value] : reply.m_headers)
                      out += name + ": " + value + "\r\n";
                  if (close)
                      out += "Connection: close\r\n";
                  out += "\r\n";
                  if (!head)
                      out += reply.m_body;
                  connection->write(out);
                  if (close)
                      connection->disconnectFromHost();
                  else if (auto* guard = BodyGuard::Of(connection))
                      guard->AnswerWritten();
              });
    return true;
}

void HttpFront::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
