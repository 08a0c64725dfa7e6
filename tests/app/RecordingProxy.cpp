/*
 * Stands between the app and the server, passing each request on and recording what was sent and
 * answered, by action. OnReadable gathers a whole request, Handle records and forwards it, and
 * Reply writes the answer and closes the connection. On the way a test can make an action fail,
 * rewrite its answer or hold it until Release or ReleaseOne. All of this runs in Qt signal
 * handlers, so the event loop must run for anything to pass.
 */
#include "RecordingProxy.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace
{
const QByteArray HEADER_END = "\r\n\r\n";
constexpr int SERVER_ERROR = 503;

// The name must be given in lower case, as only the header's side is lowered. Trimming also
// removes the '\r' that splitting at '\n' leaves.
QByteArray HeaderValue(const QByteArray& headers, const QByteArray& name)
{
    for (const QByteArray& line : headers.split('\n'))
    {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

RecordingProxy::Form ParseForm(const QByteArray& body)
{
    RecordingProxy::Form form;
    for (const QByteArray& pair : body.split('&'))
    {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        // The plus signs become blanks before percent-decoding, so an encoded %2B remains a real
        // plus.
        auto decode = [](QByteArray part) { return QUrl::fromPercentEncoding(part.replace('+', ' ')); };
        // Splits at the first equals sign: "a=b=c" gives "a" and "b=c". Without one, left(-1)
        // returns the whole pair as the name and the value is empty.
        form.append({decode(pair.left(equals)), equals < 0 ? QString() : decode(pair.mid(equals + 1))});
    }
    return form;
}
} // namespace

RecordingProxy::~RecordingProxy()
{
    // The connections outlive this object's lists while the listener ends them: they are cut loose first.
    for (QTcpSocket* socket : m_listener.findChildren<QTcpSocket*>())
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
}

bool RecordingProxy::Start()
{
    QObject::connect(&m_listener, &QTcpServer::newConnection, &m_listener,
                     [this]
                     {
                         // One signal can stand for several waiting connections, so all are taken.
                         while (QTcpSocket* socket = m_listener.nextPendingConnection())
                         {
                             QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                              [this, socket] { OnReadable(socket); });
                             QObject::connect(socket, &QTcpSocket::disconnected, socket,
                                              [this, socket]
                                              {
                                                  m_buffers.remove(socket);
                                                  socket->deleteLater();
                                              });
                         }
                     });
    // Port 0 lets the system choose a free one, so Url is only useful after Start.
    return m_listener.listen(QHostAddress::LocalHost, 0);
}

QString RecordingProxy::Url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_listener.serverPort());
}

QList<RecordingProxy::Form> RecordingProxy::Sent(const QString& action) const
{
    QList<Form> forms;
    for (const auto& [name, form] : m_sent)
    {
        if (name == action)
            forms << form;
    }
    return forms;
}

QList<QByteArray> RecordingProxy::Answered(const QString& action) const
{
    QList<QByteArray> answers;
    for (const auto& [name, answer] : m_answered)
    {
        if (name == action)
            answers << answer;
    }
    return answers;
}

// For a repeated name the last value wins; Form keeps them all, in order.
QMap<QString, QString> RecordingProxy::AsMap(const Form& form)
{
    QMap<QString, QString> map;
    for (const auto& [name, value] : form)
        map.insert(name, value);
    return map;
}

void RecordingProxy::Release()
{
    // Holding ends first, so later answers go straight through. The exchange empties the waiting
    // list before any reply is written.
    m_held.clear();
    for (const Answer& answer : std::exchange(m_waiting, {}))
        Reply(answer);
}

// Sends the oldest waiting answer and leaves the hold in place, so later answers still queue up.
void RecordingProxy::ReleaseOne()
{
    if (m_waiting.empty())
        return;
    const Answer answer = m_waiting.front();
    m_waiting.erase(m_waiting.begin());
    Reply(answer);
}

void RecordingProxy::OnReadable(QTcpSocket* socket)
{
    // A request may arrive in pieces, so bytes collect per socket. With the header end at 100 and
    // a content length of 20, the body starts at 104 and handling waits for 124 bytes. A missing
    // length counts as 0.
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf(HEADER_END);
    if (end < 0)
        return;
    const QByteArray headers = buffer.left(end);
    const qsizetype length = HeaderValue(headers, "content-length").toLongLong();
    const qsizetype bodyStart = end + HEADER_END.size();
    if (buffer.size() < bodyStart + length)
        return;
    const QList<QByteArray> requestLine = headers.left(headers.indexOf('\r')).split(' ');
    const QByteArray body = buffer.mid(bodyStart, length);
    buffer.clear();
    if (requestLine.size() < 2)
        return socket->abort();
    Handle(socket, requestLine[0], requestLine[1], HeaderValue(headers, "content-type"), body);
}

void RecordingProxy::Handle(QTcpSocket* socket, const QByteArray& method, const QByteArray& path,
                            const QByteArray& contentType, const QByteArray& body)
{
    const Form form = ParseForm(body);
    // A request without an "action" variable (a read, a post to the people service) goes by its path.
    QString action = AsMap(form).value(QStringLiteral("action"));
    if (action.isEmpty())
        action = QString::fromUtf8(path.split('?').front());
    if (method == "POST")
        m_sent.append({action, form});
    // Counts down per request: with 2 set, two requests get a 503 and the third is forwarded. A
    // failed POST is in the sent list, but has no entry among the answers.
    if (m_failures.value(action) > 0)
    {
        m_failures[action] -= 1;
        return Reply({socket, SERVER_ERROR, "text/plain", {}});
    }
    QNetworkRequest request(QUrl(m_serverUrl + QString::fromUtf8(path)));
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QNetworkReply* reply = m_network.sendCustomRequest(request, method, body);
    // The socket may be deleted before the server answers. QPointer then turns null, and Reply
    // drops the answer.
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [this, reply, action, socket = QPointer(socket)]
                     {
                         reply->deleteLater();
                         Answer answer{socket, reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                       reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(),
                                       reply->readAll()};
                         if (m_rewrites.contains(action))
                             answer.body = m_rewrites.value(action)(answer.body);
                         // Recorded after the rewrite and before any hold, so Answered gives the
                         // body meant for the app even while it waits.
                         m_answered.append({action, answer.body});
                         if (m_held.value(action))
                             return m_waiting.push_back(answer);
                         Reply(answer);
                     });
}

void RecordingProxy::Reply(const Answer& answer)
{
    if (!answer.socket)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Proxied\r\n";
    if (!answer.contentType.isEmpty())
        head += "Content-Type: " + answer.contentType + "\r\n";
    // The length is taken from the body as it is now, since a rewrite may have changed its size.
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    answer.socket->write(head + answer.body);
    // Closes only after the pending bytes are written.
    answer.socket->disconnectFromHost();
}
