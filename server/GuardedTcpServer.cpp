#include "GuardedTcpServer.h"

#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcConnections, "vemblo.server.connections")

namespace
{
// While no connection can be taken, the listening socket stays readable; it is tried again this often, or as soon
// as one of ours closes.
constexpr int ACCEPT_RETRY_MS = 250;
// Connections taken in one turn of the loop, so that a flood of them does not hold up the requests of others.
constexpr int ACCEPTS_PER_TURN = 64;
// Connections the kernel may hold for us while the loop is busy. With Qt's 50, a burst of connects on a busy machine
// overflows the queue, and the clients of the dropped ones believe themselves connected to a server that never had
// them.
constexpr int LISTEN_BACKLOG = 1024;
} // namespace

GuardedTcpServer::GuardedTcpServer(const BodyGuard::Limits& limits, QObject* httpServer, QObject* parent)
    : QTcpServer(parent), m_limits(limits), m_httpServer(httpServer)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(ACCEPT_RETRY_MS);
    connect(&m_retry, &QTimer::timeout, this, &GuardedTcpServer::ResumeAccepting);
}

bool GuardedTcpServer::Listen(const QHostAddress& address, quint16 port)
{
    setListenBacklogSize(LISTEN_BACKLOG);
    if (!listen(address, port))
        return false;
    // Connections are taken here rather than by QTcpServer, which tries again at once, and so spins, when the
    // process is out of file descriptors.
    pauseAccepting();
    m_waiting = new QSocketNotifier(socketDescriptor(), QSocketNotifier::Read, this);
    connect(m_waiting, &QSocketNotifier::activated, this, &GuardedTcpServer::AcceptWaiting);
    return true;
}

void GuardedTcpServer::AcceptWaiting()
{
    for (int taken = 0; taken < ACCEPTS_PER_TURN;)
    {
        const int descriptor = accept4(int(socketDescriptor()), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor >= 0)
        {
            incomingConnection(descriptor);
            ++taken;
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        // Out of descriptors or memory: wait for a connection to close, or for a while.
        if (!m_starved)
            qCWarning(lcConnections) << "cannot take a connection:" << std::strerror(errno)
                                     << "- waiting for one to close";
        m_starved = true;
        m_waiting->setEnabled(false);
        m_retry.start();
        return;
    }
}

void GuardedTcpServer::incomingConnection(qintptr socketDescriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor))
    {
        delete socket;
        ::close(int(socketDescriptor));
        return;
    }
    m_starved = false;
    connect(socket, &QObject::destroyed, this, &GuardedTcpServer::ResumeAccepting);
    new BodyGuard(socket, m_limits, m_httpServer);
    addPendingConnection(socket);
    // Handing a connection over lets QTcpServer accept on its own again; it must not.
    pauseAccepting();
}

void GuardedTcpServer::ResumeAccepting()
{
    if (!m_waiting || m_waiting->isEnabled())
        return;
    m_retry.stop();
    m_waiting->setEnabled(true);
}
