// Watches one connection before the HTTP parser sees its bytes: refuses a request whose length is unsound or whose
// body would pass the limit, before it is buffered whole, and cuts off a connection whose request does not arrive in
// time, so that clients that open connections and then dawdle cannot hold them.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>

class QTcpSocket;

class BodyGuard : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        qint64 m_maxBodyBytes = 0;
        // How long a connection may wait for its next request to begin, and how long a begun head may take; a body
        // gets as long again and must then keep up a modest pace.
        std::chrono::milliseconds m_requestTimeout{};
    };

    // Connects to the socket's readyRead, so it must be made before the HTTP parser connects.
    BodyGuard(QTcpSocket* socket, const Limits& limits, QObject* httpServer);

    // The parser has a whole request; no deadline runs while the server works on its answer.
    void RequestTaken();
    // An answer went out: the connection waits for its next request.
    void AnswerWritten();
    static BodyGuard* Of(QTcpSocket* socket);

private:
    void OnReadyRead();
    // Reads the head once it is whole; false when the request was refused for it.
    bool ReadHead(qint64 arrived);
    void WaitForRequest();
    void ScheduleDeadline();
    void OnDeadline();
    void Refuse(const QByteArray& status, const QByteArray& text, qint64 declaredBodyBytes);
    void Drain();

    QTcpSocket* m_socket;
    Limits m_limits;
    QObject* m_httpServer;
    QByteArray m_head;
    qint64 m_headBytes = -1; // the head's length with its blank line, once it is whole
    qint64 m_received = 0;
    bool m_refused = false;
    qint64 m_drainLeft = 0;
    int m_pendingAnswers = 0;
    QElapsedTimer m_phaseStart; // since the wait, the head or the body began
    QTimer m_deadline;
};
