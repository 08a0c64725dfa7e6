// A TCP server whose connections each get a BodyGuard before the HTTP parser sees them, and which waits, rather
// than spins, while the process can take no more connections.
#pragma once

#include "BodyGuard.h"

#include <QTcpServer>
#include <QTimer>

class QSocketNotifier;

class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT
public:
    GuardedTcpServer(const BodyGuard::Limits& limits, QObject* httpServer, QObject* parent = nullptr);

    // Listens on the address; false when it cannot be used.
    bool Listen(const QHostAddress& address, quint16 port);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void AcceptWaiting();
    void ResumeAccepting();

    BodyGuard::Limits m_limits;
    QObject* m_httpServer;
    QSocketNotifier* m_waiting = nullptr;
    bool m_starved = false; // told once until a connection is taken again
    QTimer m_retry;
};
