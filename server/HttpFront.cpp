#include "HttpFront.h"

#include "BodyGuard.h"
#include "ContentCoding.h"
#include "GuardedTcpServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>

namespace
{
// Bodies from this size on are written on their own, not copied into the reply's head.
constexpr qsizetype SHARED_BODY_BYTES = 64 * 1024;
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
    const bool takesGzip = ContentCoding::Accepts(view.HeaderList("Accept-Encoding"), ContentCoding::GZIP);
    m_handler(view,
              [connection = QPointer<QTcpSocket>(socket), head, close, takesGzip](const HttpReply& reply)
              {
                  if (!connection || connection->state() != QAbstractSocket::ConnectedState)
                      return;
                  const bool coded = !reply.m_gzipBody.isEmpty();
                  const bool gzip = coded && takesGzip;
                  const QByteArray& body = gzip ? reply.m_gzipBody : reply.m_body;
                  QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.m_status) + ' ' + Reason(reply.m_status) +
                                   "\r\nContent-Type: " + reply.m_contentType +
                                   "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
                  if (gzip)
                      out += "Content-Encoding: gzip\r\n";
                  // Either form may be sent, so both say that the choice followed the request's Accept-Encoding.
                  if (coded)
                      out += "Vary: Accept-Encoding\r\n";
                  for (const auto& [name, value] : reply.m_headers)
                      out += name + ": " + value + "\r\n";
                  if (close)
                      out += "Connection: close\r\n";
                  out += "\r\n";
                  // A large body (a kept card list) is handed to the socket as it is rather than copied behind the
                  // head: the socket's buffer shares it.
                  if (!head && body.size() < SHARED_BODY_BYTES)
                      out += body;
                  connection->write(out);
                  if (!head && body.size() >= SHARED_BODY_BYTES)
                  {
                      // The head and the body now leave in two writes: the body's last short segment must not wait
                      // for the peer to acknowledge the short head.
                      connection->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                      connection->write(body);
                  }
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
