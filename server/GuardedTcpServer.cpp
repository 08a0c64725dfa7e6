#include "GuardedTcpServer.h"

#include "BodyGuard.h"

#include <QTcpSocket>

GuardedTcpServer::GuardedTcpServer(qint64 maxBodyBytes, QObject* httpServer, QObject* parent)
    : QTcpServer(parent), m_maxBodyBytes(maxBodyBytes), m_httpServer(httpServer)
{
}

void GuardedTcpServer::incomingConnection(qintptr socketDescriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor))
    {
        delete socket;
        return;
    }
    new BodyGuard(socket, m_maxBodyBytes, m_httpServer);
    addPendingConnection(socket);
}
