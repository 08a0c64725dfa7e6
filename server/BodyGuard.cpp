#include "BodyGuard.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

namespace
{
constexpr qint64 MAX_HEAD_BYTES = 64 * 1024;
constexpr qint64 MAX_DRAIN_BYTES = 64LL * 1024 * 1024;
constexpr int DRAIN_TIMEOUT_MS = 10000;
const char* const GUARD_PROPERTY = "vrBodyGuard";
const QByteArray HEAD_END = "\r\n\r\n";
} // namespace

BodyGuard::BodyGuard(QTcpSocket* socket, qint64 maxBodyBytes, QObject* httpServer)
    : QObject(socket), m_socket(socket), m_maxBodyBytes(maxBodyBytes), m_httpServer(httpServer)
{
    socket->setProperty(GUARD_PROPERTY, QVariant::fromValue(static_cast<QObject*>(this)));
    connect(socket, &QTcpSocket::readyRead, this, &BodyGuard::OnReadyRead);
}

BodyGuard* BodyGuard::Of(QTcpSocket* socket)
{
    return qobject_cast<BodyGuard*>(socket->property(GUARD_PROPERTY).value<QObject*>());
}

void BodyGuard::StartNextRequest()
{
    m_head.clear();
    m_headComplete = false;
    m_received = 0;
}

void BodyGuard::OnReadyRead()
{
    if (m_drainLeft >= 0)
    {
        Drain();
        return;
    }
    const qint64 arrived = m_socket->bytesAvailable();
    if (!m_headComplete && m_head.size() < MAX_HEAD_BYTES)
    {
        m_head += m_socket->peek(qMin(arrived, MAX_HEAD_BYTES - m_head.size()));
        const qsizetype end = m_head.indexOf(HEAD_END);
        if (end >= 0)
        {
            m_headComplete = true;
            static const QRegularExpression lengthHeader(QStringLiteral("\\r\\ncontent-length:\\s*(\\d+)"),
                                                         QRegularExpression::CaseInsensitiveOption);
            const auto match = lengthHeader.match(QString::fromLatin1(m_head.left(end)));
            if (match.hasMatch())
            {
                bool ok = false;
                const qint64 declared = match.captured(1).toLongLong(&ok);
                if (!ok || declared > m_maxBodyBytes)
                {
                    Refuse(ok ? declared : MAX_DRAIN_BYTES);
                    return;
                }
            }
        }
    }
    m_received += arrived;
    if (m_received > m_maxBodyBytes + MAX_HEAD_BYTES)
        Refuse(0);
}

void BodyGuard::Refuse(qint64 declaredBodyBytes)
{
    // The parser must not see this request; the client is told why and its body is read away, so that it
    // gets the answer instead of a reset connection.
    QObject::disconnect(m_socket, nullptr, m_httpServer, nullptr);
    if (m_socket->isTransactionStarted())
        m_socket->commitTransaction();
    const QByteArray text = "Request body too large\n";
    m_socket->write("HTTP/1.1 413 Payload Too Large\r\nContent-Type: text/plain\r\nConnection: close\r\n"
                    "Content-Length: " +
                    QByteArray::number(text.size()) + "\r\n\r\n" + text);
    // What is left to read of this request: its head and stated body, less what the parser took before.
    const qint64 headBytes = qMax<qint64>(0, m_head.indexOf(HEAD_END) + HEAD_END.size());
    m_drainLeft = headBytes + qMin(declaredBodyBytes, MAX_DRAIN_BYTES) - m_received;
    QTimer::singleShot(DRAIN_TIMEOUT_MS, m_socket, [socket = m_socket] { socket->abort(); });
    Drain();
}

void BodyGuard::Drain()
{
    m_drainLeft -= m_socket->readAll().size();
    if (m_drainLeft <= 0)
        m_socket->disconnectFromHost();
}
