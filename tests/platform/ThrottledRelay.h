#pragma once
// A slow link on loopback: a relay between a client and a server that carries bytes both ways only when a test steps
// it, at most a chunk each way a step, so that a test decides how fast the link is and when it stalls.

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace nettest
{

class ThrottledRelay
{
public:
    ThrottledRelay(quint16 serverPort, qint64 chunkBytes) : m_serverPort(serverPort), m_chunkBytes(chunkBytes)
    {
        EXPECT_TRUE(m_listener.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_listener, &QTcpServer::newConnection, [this] { Accept(); });
    }

    QUrl Url(const QString& path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_listener.serverPort()).arg(path));
    }

    // Bytes that wait in the relay for a step, either way.
    qint64 Waiting() const
    {
        qint64 waiting = 0;
        for (const Pair& pair : m_pairs)
        {
            if (pair.client && pair.server && pair.server->state() == QAbstractSocket::ConnectedState)
                waiting += pair.client->bytesAvailable();
            if (pair.server && pair.client)
                waiting += pair.server->bytesAvailable();
        }
        return waiting;
    }

    struct Carried
    {
        qint64 toServer = 0;
        qint64 toClient = 0;
    };
    // Carries at most a chunk each way on every connection.
    Carried Step()
    {
        Carried carried;
        for (Pair& pair : m_pairs)
        {
            if (!pair.client || !pair.server)
                continue;
            if (pair.server->state() == QAbstractSocket::ConnectedState)
                carried.toServer += Carry(*pair.client, *pair.server);
            carried.toClient += Carry(*pair.server, *pair.client);
            // A server that has said all and gone leaves the client its answer, then the end of it.
            if (pair.server->state() == QAbstractSocket::UnconnectedState && pair.server->bytesAvailable() == 0)
                pair.client->disconnectFromHost();
        }
        return carried;
    }

private:
    struct Pair
    {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> server;
    };

    void Accept()
    {
        while (QTcpSocket* client = m_listener.nextPendingConnection())
        {
            // Only what a step takes is read, so the rest waits in the sockets and the client sees a slow link.
            client->setReadBufferSize(m_chunkBytes);
            auto* server = new QTcpSocket(client);
            server->setReadBufferSize(m_chunkBytes);
            server->connectToHost(QHostAddress::LocalHost, m_serverPort);
            QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            m_pairs.push_back({client, server});
        }
    }

    qint64 Carry(QTcpSocket& from, QTcpSocket& to) const
    {
        const QByteArray bytes = from.read(m_chunkBytes);
        if (!bytes.isEmpty())
            to.write(bytes);
        return bytes.size();
    }

    QTcpServer m_listener;
    quint16 m_serverPort;
    qint64 m_chunkBytes;
    std::vector<Pair> m_pairs;
};

} // namespace nettest
