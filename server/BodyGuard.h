// Watches one connection and refuses a request whose body would pass the limit, before it is buffered whole.
#pragma once

#include <QByteArray>
#include <QObject>

class QTcpSocket;

class BodyGuard : public QObject
{
    Q_OBJECT
public:
    // Connects to the socket's readyRead, so it must be made before the HTTP parser connects.
    BodyGuard(QTcpSocket* socket, qint64 maxBodyBytes, QObject* httpServer);

    // A request on this connection was handled: the next bytes start a new request.
    void StartNextRequest();
    static BodyGuard* Of(QTcpSocket* socket);

private:
    void OnReadyRead();
    void Refuse(qint64 declaredBodyBytes);
    void Drain();

    QTcpSocket* m_socket;
    qint64 m_maxBodyBytes;
    QObject* m_httpServer;
    QByteArray m_head;
    bool m_headComplete = false;
    qint64 m_received = 0;
    qint64 m_drainLeft = -1;
};
