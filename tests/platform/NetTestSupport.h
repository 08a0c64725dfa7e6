#pragma once
// What the network and database tests share: an application object made when none exists, a bounded wait on the
// event loop, and a tiny HTTP server on a free loopback port that records each request and answers it, or holds it.

#include "platform/motion/Scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace nettest
{

inline void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int s_argc = 1;
    static char s_name[] = "test-platform";
    static char* s_argv[] = {s_name, nullptr};
    // Never deleted: it must outlive every static that still holds Qt objects at exit.
    new QCoreApplication(s_argc, s_argv);
}

// Runs the event loop until the condition holds; false when it still does not after a generous real-time bound.
inline bool WaitUntil(const std::function<bool()>& condition)
{
    constexpr qint64 GIVE_UP_MS = 10000;
    constexpr int WAKE_MS = 5;
    QTimer wake;
    wake.start(WAKE_MS);
    QElapsedTimer waited;
    waited.start();
    while (!condition())
    {
        if (waited.elapsed() > GIVE_UP_MS)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Decodes a form body as a server does: '+' is a space, then percent escapes.
inline QMap<QString, QString> DecodeForm(const QByteArray& body)
{
    QMap<QString, QString> fields;
    for (QByteArray pair : body.split('&'))
    {
        pair.replace('+', ' ');
        const qsizetype eq = pair.indexOf('=');
        fields.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(pair.left(eq))),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(eq + 1))));
    }
    return fields;
}

struct Request
{
    QByteArray method;
    QByteArray target;
    // Header names in lower case.
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
};

struct Response
{
    int status = 200;
    QByteArray body;
};

class LoopbackServer
{
public:
    // Returns the answer to a request, or none to hold it until Release.
    using Handler = std::function<std::optional<Response>(const Request&)>;

    explicit LoopbackServer(Handler handler = [](const Request&) { return Response{}; }) : m_handler(std::move(handler))
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { Accept(); });
    }

    QUrl Url(const QString& path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    const QList<Request>& Requests() const { return m_requests; }
    int HeldCount() const { return static_cast<int>(m_held.size()); }

    // Answers every held request.
    void Release(const Response& response)
    {
        for (const auto& [socket, request] : std::exchange(m_held, {}))
            if (socket)
                Answer(socket, request, response);
    }

private:
    void Accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection())
        {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket, buffer]
                             {
                                 *buffer += socket->readAll();
                                 if (auto request = Parse(*buffer))
                                 {
                                     QObject::disconnect(socket, &QTcpSocket::readyRead, socket, nullptr);
                                     Handle(socket, *request);
                                 }
                             });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    static std::optional<Request> Parse(const QByteArray& buffer)
    {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return std::nullopt;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.front().trimmed().split(' ');
        Request request{first.value(0), first.value(1), {}, {}};
        for (qsizetype i = 1; i < lines.size(); ++i)
        {
            const qsizetype colon = lines[i].indexOf(':');
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        if (buffer.size() < end + 4 + length)
            return std::nullopt;
        request.body = buffer.mid(end + 4, length);
        return request;
    }

    void Handle(QTcpSocket* socket, const Request& request)
    {
        m_requests.push_back(request);
        if (const auto response = m_handler(request))
            Answer(socket, request, *response);
        else
            m_held.push_back({socket, request});
    }

    static void Answer(QTcpSocket* socket, const Request& request, const Response& response)
    {
        QByteArray bytes = QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(response.status) +
                           " Answer\r\nContent-Length: " + QByteArray::number(response.body.size()) +
                           "\r\nConnection: close\r\n\r\n";
        if (request.method != "HEAD")
            bytes += response.body;
        socket->write(bytes);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    Handler m_handler;
    QList<Request> m_requests;
    QList<std::pair<QPointer<QTcpSocket>, Request>> m_held;
};

// A manual clock for every test, so that time limits run out only when a test says so.
class NetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureApplication();
        m_clock = std::make_shared<platform::ManualClock>();
        platform::Scheduler::Instance().UseClock(m_clock);
    }
    void TearDown() override
    {
        platform::Scheduler::Instance().CancelAll();
        platform::Scheduler::Instance().UseSystemClock();
    }

    std::shared_ptr<platform::ManualClock> m_clock;
};

} // namespace nettest
