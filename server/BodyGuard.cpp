#include "BodyGuard.h"

#include <QTcpSocket>
#include <algorithm>
#include <limits>
#include <optional>

namespace
{
constexpr qint64 MAX_HEAD_BYTES = 64 * 1024;
constexpr qint64 MAX_DRAIN_BYTES = 64LL * 1024 * 1024;
constexpr int DRAIN_TIMEOUT_MS = 10000;
// The slowest body that is waited for, after its grace: 128 kbit/s, a poor mobile link.
constexpr qint64 MIN_BODY_BYTES_PER_SECOND = 16 * 1024;
constexpr qint64 MS_PER_SECOND = 1000;
// More digits than this could not be read into a number; such a length is past any limit anyway.
constexpr qsizetype MAX_LENGTH_DIGITS = 18;
constexpr qint64 NO_LENGTH = -1;
const char* const GUARD_PROPERTY = "vrBodyGuard";
const QByteArray HEAD_END = "\r\n\r\n";
const QByteArray CONTENT_LENGTH = "content-length";

// The body length that a head states (NO_LENGTH when it states none), or nothing when what it states is unsound:
// lengths that differ, one that is not plain digits, or a header name with a blank before its colon. Two parsers that
// chose differently between them would not agree on where this request ends and the next begins.
std::optional<qint64> StatedLength(const QByteArray& head)
{
    qint64 stated = NO_LENGTH;
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) // after the request line
    {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // A blank before the colon leaves it open whether the name is the one it looks like.
        if (colon > 0 && (line[colon - 1] == ' ' || line[colon - 1] == '\t'))
            return std::nullopt;
        if (colon < 0 || line.left(colon).compare(CONTENT_LENGTH, Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray& item : line.mid(colon + 1).split(','))
        {
            const QByteArray digits = item.trimmed();
            if (digits.isEmpty() ||
                !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return std::nullopt;
            const qint64 length = digits.size() > MAX_LENGTH_DIGITS ? MAX_DRAIN_BYTES : digits.toLongLong();
            if (stated != NO_LENGTH && length != stated)
                return std::nullopt;
            stated = length;
        }
    }
    return stated;
}
} // namespace

BodyGuard::BodyGuard(QTcpSocket* socket, const Limits& limits, QObject* httpServer)
    : QObject(socket), m_socket(socket), m_limits(limits), m_httpServer(httpServer)
{
    socket->setProperty(GUARD_PROPERTY, QVariant::fromValue(static_cast<QObject*>(this)));
    connect(socket, &QTcpSocket::readyRead, this, &BodyGuard::OnReadyRead);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &BodyGuard::OnDeadline);
    WaitForRequest();
}

BodyGuard* BodyGuard::Of(QTcpSocket* socket)
{
    return qobject_cast<BodyGuard*>(socket->property(GUARD_PROPERTY).value<QObject*>());
}

void BodyGuard::RequestTaken()
{
    ++m_pendingAnswers;
    m_head.clear();
    m_headBytes = -1;
    m_received = 0;
    m_deadline.stop();
}

void BodyGuard::AnswerWritten()
{
    if (m_pendingAnswers > 0)
        --m_pendingAnswers;
    if (m_pendingAnswers == 0)
        WaitForRequest();
}

void BodyGuard::OnReadyRead()
{
    if (m_refused)
    {
        Drain();
        return;
    }
    const qint64 arrived = m_socket->bytesAvailable();
    if (arrived <= 0)
        return;
    if (m_received == 0)
        m_phaseStart.start(); // the head begins
    if (m_headBytes < 0 && !ReadHead(arrived))
        return;
    m_received += arrived;
    if (m_received > m_limits.m_maxBodyBytes + MAX_HEAD_BYTES)
    {
        Refuse("413 Payload Too Large", "Request body too large\n", 0);
        return;
    }
    ScheduleDeadline();
}

bool BodyGuard::ReadHead(qint64 arrived)
{
    if (m_head.size() >= MAX_HEAD_BYTES)
        return true;
    m_head += m_socket->peek(qMin(arrived, MAX_HEAD_BYTES - m_head.size()));
    const qsizetype end = m_head.indexOf(HEAD_END);
    if (end < 0)
        return true;
    m_headBytes = end + HEAD_END.size();
    m_phaseStart.start(); // the body begins
    const auto stated = StatedLength(m_head.left(end));
    if (!stated)
    {
        Refuse("400 Bad Request", "Request head is unsound\n", 0);
        return false;
    }
    if (*stated > m_limits.m_maxBodyBytes)
    {
        Refuse("413 Payload Too Large", "Request body too large\n", *stated);
        return false;
    }
    return true;
}

void BodyGuard::WaitForRequest()
{
    m_phaseStart.start();
    ScheduleDeadline();
}

void BodyGuard::ScheduleDeadline()
{
    if (m_pendingAnswers > 0 || m_refused)
    {
        m_deadline.stop();
        return;
    }
    // A body may take the time a head may, and then as long as its bytes so far need at the slowest pace.
    qint64 allowedMs = m_limits.m_requestTimeout.count();
    if (m_headBytes >= 0)
        allowedMs += (m_received - m_headBytes) * MS_PER_SECOND / MIN_BODY_BYTES_PER_SECOND;
    m_deadline.start(int(std::clamp<qint64>(allowedMs - m_phaseStart.elapsed(), 0, std::numeric_limits<int>::max())));
}

void BodyGuard::OnDeadline()
{
    // An idle connection between requests is simply closed, as a client that keeps connections expects; one whose
    // request stalled is told why.
    if (m_received == 0)
        m_socket->disconnectFromHost();
    else
        Refuse("408 Request Timeout", "Request took too long\n", 0);
}

void BodyGuard::Refuse(const QByteArray& status, const QByteArray& text, qint64 declaredBodyBytes)
{
    // The parser must not see this request; the client is told why and its body is read away, so that it
    // gets the answer instead of a reset connection.
    m_refused = true;
    QObject::disconnect(m_socket, nullptr, m_httpServer, nullptr);
    connect(m_socket, &QTcpSocket::disconnected, m_socket, &QObject::deleteLater);
    m_deadline.stop();
    if (m_socket->isTransactionStarted())
        m_socket->commitTransaction();
    m_socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(text.size()) + "\r\n\r\n" + text);
    // What is left to read of this request: its head and stated body, less what the parser took before.
    m_drainLeft = qMax<qint64>(0, m_headBytes) + qMin(declaredBodyBytes, MAX_DRAIN_BYTES) - m_received;
    QTimer::singleShot(DRAIN_TIMEOUT_MS, m_socket,
                       [socket = m_socket]
                       {
                           socket->abort();
                           socket->deleteLater();
                       });
    Drain();
}

void BodyGuard::Drain()
{
    m_drainLeft -= m_socket->readAll().size();
    if (m_drainLeft <= 0)
        m_socket->disconnectFromHost();
}
