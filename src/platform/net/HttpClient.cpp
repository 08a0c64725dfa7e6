/*
 * Sends web requests and reports each outcome once, through a callback, unless the call is
 * cancelled or its owner is gone. Every request goes through Send, which puts a Call in a table
 * under its id; the transfer's signals carry only that id and look the call up again. Success,
 * failure and stalling all meet in Deliver, which ends the transfer and queues the callback on the
 * event loop, so a callback does not run inside the method that started the request. The
 * application's event loop must therefore be running.
 */
#include "platform/net/HttpClient.h"

#include "platform/motion/Scheduler.h"
#include "platform/net/NetworkSeam.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace
{
Q_LOGGING_CATEGORY(lcHttp, "vr.net.http")
}

namespace platform
{

namespace
{
constexpr int FIRST_SUCCESS_STATUS = 200;
constexpr int FIRST_STATUS_AFTER_SUCCESS = 300;

bool IsSuccess(int status)
{
    // Covers 200 to 299.
    return status >= FIRST_SUCCESS_STATUS && status < FIRST_STATUS_AFTER_SUCCESS;
}
} // namespace

// A host is required as well as the scheme, so an address such as "http:/path" is refused.
bool HttpClient::IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The state of one request, owned by the table until its outcome is delivered or it is cancelled.
// A null reply means that no transfer is running, which the signal handlers check before touching
// it.
struct HttpClient::Call
{
    std::weak_ptr<const void> owner;
    AnswerFn done;
    FailFn failed;
    std::optional<qint64> maxBytes;
    bool anyStatus = false;
    QNetworkReply* reply = nullptr;
    QByteArray body;
    Timer limit;
    // How much of the request has gone; the limit starts again whenever it grows, or bytes of the answer come.
    qint64 sent = 0;
    // Set once an outcome is on its way; a late signal of the transfer is then ignored.
    bool reported = false;
    // Lives as long as the call is wanted: Cancel and the client's end take it away.
    std::shared_ptr<char> wanted = std::make_shared<char>(0);

    void Detach(QObject* receiver)
    {
        limit.Stop();
        if (!reply)
            return;
        // The pointer is cleared and the signals cut before abort, because abort emits finished at
        // once and would lead back into OnFinished. The reply may be the very object whose signal
        // is being handled, so it is deleted later.
        QNetworkReply* const r = std::exchange(reply, nullptr);
        QObject::disconnect(r, nullptr, receiver, nullptr);
        r->abort();
        r->deleteLater();
    }
};

HttpClient::HttpClient(qint64 timeLimitMs)
    : m_timeLimitMs(timeLimitMs), m_transport(NetworkSeam::Instance().MakeTransport()),
      m_receiver(std::make_unique<QObject>())
{
}

HttpClient::~HttpClient()
{
    // Ends running transfers and also silences outcomes already queued, whose lambdas hold this
    // client's address.
    CancelAll();
}

QByteArray HttpClient::EncodeForm(const Form& variables)
{
    QByteArray body;
    for (const auto& [name, value] : variables)
    {
        if (!body.isEmpty())
            body += '&';
        // Each part is encoded by itself, so separators inside the data cannot be mistaken for
        // real ones: name "q" with value "a&b c" becomes q=a%26b%20c.
        body += name.toUtf8().toPercentEncoding() + '=' + value.toUtf8().toPercentEncoding();
    }
    return body;
}

HttpClient::CallId HttpClient::PostForm(const QUrl& url, const Form& variables, const Owner& owner, TextFn done,
                                        FailFn failed)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return Send(Verb::Post, std::move(request), EncodeForm(variables), owner, AsText(std::move(done)),
                std::move(failed), std::nullopt, false);
}

// Without maxBytes the answer may be of any length; it is collected in memory before done gets it.
HttpClient::CallId HttpClient::Download(const QUrl& url, const Owner& owner, BytesFn done, FailFn failed,
                                        std::optional<qint64> maxBytes)
{
    AnswerFn onAnswer;
    // An empty callback is left empty, not wrapped: the wrapper would look callable to Succeed and
    // then throw when it called the empty function.
    if (done)
        onAnswer = [done = std::move(done)](const Answer& answer) { done(answer.body); };
    return Send(Verb::Get, QNetworkRequest(url), {}, owner, std::move(onAnswer), std::move(failed), maxBytes, false);
}

HttpClient::CallId HttpClient::PutWithBasicAuth(const QUrl& url, const QString& user, const QString& password,
                                                const Owner& owner, TextFn done, FailFn failed)
{
    QNetworkRequest request(url);
    // Basic authentication joins name and password with a colon, so the name itself cannot contain
    // one.
    request.setRawHeader("Authorization", "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64());
    request.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    return Send(Verb::Put, std::move(request), {}, owner, AsText(std::move(done)), std::move(failed), std::nullopt,
                false);
}

// Any HTTP status counts as an answer here, so a 404 goes to answered; failed is for calls that
// got no status at all.
HttpClient::CallId HttpClient::Head(const QUrl& url, const Owner& owner, StatusFn answered, FailFn failed)
{
    AnswerFn onAnswer;
    if (answered)
        onAnswer = [answered = std::move(answered)](const Answer& answer) { answered(answer.status); };
    return Send(Verb::Head, QNetworkRequest(url), {}, owner, std::move(onAnswer), std::move(failed), std::nullopt,
                true);
}

HttpClient::AnswerFn HttpClient::AsText(TextFn done)
{
    if (!done)
        return {};
    return [done = std::move(done)](const Answer& answer) { done(QString::fromUtf8(answer.body)); };
}

// The id is returned even when the request is refused, and failed then runs later from the event
// loop, so the caller has the id before any callback.
HttpClient::CallId HttpClient::Send(Verb verb, QNetworkRequest request, const QByteArray& body, const Owner& owner,
                                    AnswerFn done, FailFn failed, std::optional<qint64> maxBytes, bool anyStatus)
{
    const CallId id = ++m_nextId;
    auto call = std::make_unique<Call>();
    call->owner = owner.LifeToken();
    call->done = std::move(done);
    call->failed = std::move(failed);
    call->maxBytes = maxBytes;
    call->anyStatus = anyStatus;
    Call& c = *call;
    // The call enters the table before the address check because Fail finds it there by id. The
    // reference c stays valid, since the table holds a pointer and the Call itself does not move.
    m_calls.emplace(id, std::move(call));

    const QUrl asked = request.url();
    // The route may lead to another address, so both the one asked for and the one actually used
    // must be web addresses.
    const QUrl routed = NetworkSeam::Instance().Route(asked);
    // Qt would also open file: and other schemes; only the web is ours to reach.
    if (!IsWebAddress(asked) || !IsWebAddress(routed))
    {
        Fail(id, QStringLiteral("Not a web address: %1").arg(asked.toDisplayString()));
        return id;
    }
    request.setUrl(routed);
    // Redirects are followed, except from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    switch (verb)
    {
    case Verb::Get:
        c.reply = m_transport->get(request);
        break;
    case Verb::Post:
        c.reply = m_transport->post(request, body);
        break;
    case Verb::Put:
        c.reply = m_transport->put(request, body);
        break;
    case Verb::Head:
        c.reply = m_transport->head(request);
        break;
    }
    // All signals are tied to m_receiver, which lets Detach cut exactly this client's connections
    // to a reply.
    QObject::connect(c.reply, &QNetworkReply::readyRead, m_receiver.get(), [this, id] { OnReadyRead(id); });
    QObject::connect(c.reply, &QNetworkReply::finished, m_receiver.get(), [this, id] { OnFinished(id); });
    // Bytes moving either way show that the link is alive, however slow: a big form over a slow link takes as long
    // as it takes, and only a link where nothing moves is given up on. Bytes received re-arm the limit as they are
    // read; the sending side through its progress, which the transport reports at most every few tenths of a second.
    QObject::connect(c.reply, &QNetworkReply::uploadProgress, m_receiver.get(),
                     [this, id](qint64 sent, qint64) { OnUploadProgress(id, sent); });
    ArmStallLimit(id);
    // Without the query, which may carry an access token.
    qCDebug(lcHttp) << "call" << id << "sent to" << asked.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    return id;
}

// Limits the silence, not the whole duration: with a limit of 10 s, an answer that brings some
// bytes every 9 s may go on for minutes.
void HttpClient::ArmStallLimit(CallId id)
{
    const auto it = m_calls.find(id);
    if (it == m_calls.end() || !it->second->reply)
        return;
    it->second->limit.Once(m_timeLimitMs,
                           [this, id] { Fail(id, QStringLiteral("Nothing moved for %1 ms").arg(m_timeLimitMs)); });
}

void HttpClient::OnUploadProgress(CallId id, qint64 sent)
{
    const auto it = m_calls.find(id);
    // A repeated count is no movement: a second report of 4096 bytes sent does not extend the
    // limit.
    if (it == m_calls.end() || !it->second->reply || sent <= it->second->sent)
        return;
    it->second->sent = sent;
    ArmStallLimit(id);
}

void HttpClient::OnReadyRead(CallId id)
{
    const auto it = m_calls.find(id);
    if (it == m_calls.end() || !it->second->reply)
        return;
    Call& c = *it->second;
    const QByteArray more = c.reply->readAll();
    if (more.isEmpty())
        return;
    c.body += more;
    ArmStallLimit(id);
    // Checked on each arrival, so an oversized download stops early. With a limit of 1000, 900
    // bytes held and 200 more make 1100 and fail, while exactly 1000 pass.
    if (c.maxBytes && c.body.size() > *c.maxBytes)
        Fail(id, QStringLiteral("The answer is longer than %1 bytes").arg(*c.maxBytes));
}

void HttpClient::OnFinished(CallId id)
{
    // Collects bytes that are still unread. This can itself fail the call by exceeding maxBytes,
    // which clears the reply, hence the check that follows.
    OnReadyRead(id);
    const auto it = m_calls.find(id);
    if (it == m_calls.end() || !it->second->reply)
        return;
    Call& c = *it->second;
    const int status = c.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // No status attribute converts to 0, which means that no HTTP answer came, as when the host
    // cannot be reached.
    const bool answered = status != 0;
    qCDebug(lcHttp) << "call" << id << "answered" << status;
    if (c.anyStatus && answered)
        Succeed(id, {status, {}});
    else if (answered && !IsSuccess(status))
        Fail(id, QStringLiteral("HTTP status %1").arg(status));
    else if (c.reply->error() != QNetworkReply::NoError)
        Fail(id, c.reply->errorString());
    else
        Succeed(id, {status, std::move(c.body)});
}

void HttpClient::Succeed(CallId id, Answer answer)
{
    Deliver(id,
            [answer = std::move(answer)](Call& c)
            {
                if (c.done)
                    c.done(answer);
            });
}

void HttpClient::Fail(CallId id, const QString& message)
{
    qCInfo(lcHttp) << "call" << id << "failed:" << message;
    Deliver(id,
            [message](Call& c)
            {
                if (c.failed)
                    c.failed(message);
            });
}

// The first outcome wins and later ones are ignored. The call stays in the table until the queued
// lambda runs, so Cancel can still withdraw an outcome that is already decided.
void HttpClient::Deliver(CallId id, std::function<void(Call&)> report)
{
    const auto it = m_calls.find(id);
    if (it == m_calls.end() || it->second->reported)
        return;
    Call& c = *it->second;
    c.reported = true;
    c.Detach(m_receiver.get());
    const std::weak_ptr<char> wanted = c.wanted;
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [this, id, wanted, report = std::move(report)]
                       {
                           // Must come before any use of this: the token is gone if the call was
                           // cancelled or the client destroyed, and otherwise the entry is sure to
                           // be in the table.
                           if (wanted.expired())
                               return;
                           // Out of the table before the callback, which may well destroy this client.
                           auto node = m_calls.extract(id);
                           Call& call = *node.mapped();
                           // An owner that has gone gets neither callback.
                           if (call.owner.expired())
                               return;
                           report(call);
                       });
}

// Neither callback runs afterwards. An unknown id is ignored, and so is a call's own id inside its
// callback, since the entry has left the table by then.
void HttpClient::Cancel(CallId id)
{
    const auto it = m_calls.find(id);
    if (it == m_calls.end())
        return;
    it->second->Detach(m_receiver.get());
    m_calls.erase(it);
}

void HttpClient::CancelAll()
{
    // Detach cuts the signals before aborting, so no handler runs and changes the table during
    // this loop.
    for (auto& [id, call] : m_calls)
        call->Detach(m_receiver.get());
    m_calls.clear();
}

} // namespace platform
