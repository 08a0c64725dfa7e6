#pragma once
// A loopback stand between the app and the real server. It forwards every request unchanged and keeps the forms of
// the posts that went through it, so that a test reads the variables exactly as the app sent them. It can also hold
// the answers of one action back until released, change the text of an answer, or answer an action with a server
// error in place of the server, which the app takes as a failed transfer.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QNetworkAccessManager>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <vector>

class RecordingProxy
{
public:
    using Form = QList<QPair<QString, QString>>;
    using Rewrite = std::function<QByteArray(const QByteArray& answer)>;

    ~RecordingProxy();
    // Listens on a free loopback port; requests go on to the server named by ForwardTo.
    bool Start();
    void ForwardTo(const QString& serverUrl) { m_serverUrl = serverUrl; }
    QString Url() const;

    // An action is a post's "action" variable, or else the request's path ("/graph/me"). The forms posted with this
    // action, in the order they arrived.
    QList<Form> Sent(const QString& action) const;
    int Count(const QString& action) const { return int(Sent(action).size()); }
    // The answers that reached the app for this action, after any rewrite.
    QList<QByteArray> Answered(const QString& action) const;

    void Hold(const QString& action) { m_held.insert(action, true); }
    // Sends every held answer on and stops holding.
    void Release();
    // Sends the oldest held answer on; the holding goes on.
    void ReleaseOne();
    int HeldCount() const { return int(m_waiting.size()); }
    void RewriteAnswers(const QString& action, Rewrite rewrite) { m_rewrites.insert(action, std::move(rewrite)); }
    // The next `times` posts of this action are answered with a server error and never reach the server.
    void FailNext(const QString& action, int times) { m_failures.insert(action, times); }

    static QMap<QString, QString> AsMap(const Form& form);

private:
    struct Answer
    {
        QPointer<QTcpSocket> socket;
        int status = 0;
        QByteArray contentType;
        QByteArray body;
    };
    void OnReadable(QTcpSocket* socket);
    void Handle(QTcpSocket* socket, const QByteArray& method, const QByteArray& path, const QByteArray& contentType,
                const QByteArray& body);
    static void Reply(const Answer& answer);

    QTcpServer m_listener;
    QNetworkAccessManager m_network;
    QString m_serverUrl;
    QMap<QTcpSocket*, QByteArray> m_buffers;
    QList<QPair<QString, Form>> m_sent;
    QList<QPair<QString, QByteArray>> m_answered;
    QMap<QString, bool> m_held;
    QMap<QString, Rewrite> m_rewrites;
    QMap<QString, int> m_failures;
    std::vector<Answer> m_waiting;
};
