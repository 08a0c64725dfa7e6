#pragma once
// Sends the app's HTTP requests (form posts, downloads, bodiless PUTs, probes) over http and https only, each bound to
// an owner whose going silences it, given up when no byte has moved for a while, and reports every outcome on a later
// turn of the event loop.

#include "platform/motion/Owner.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QObject;
class QNetworkReply;
class QNetworkRequest;

namespace platform
{

class HttpClient
{
public:
    static constexpr qint64 DEFAULT_TIME_LIMIT_MS = 30000;

    // Names and values of a form, in the order sent.
    using Form = QList<QPair<QString, QString>>;
    using TextFn = std::function<void(const QString& text)>;
    using BytesFn = std::function<void(const QByteArray& bytes)>;
    using StatusFn = std::function<void(int status)>;
    using FailFn = std::function<void(const QString& message)>;
    // Names one call, for Cancel; never 0.
    using CallId = quint64;

    // A call fails when no byte has moved either way for this long: from the send, and again after each byte sent or
    // received. However long the whole transfer takes, it goes on while bytes move.
    explicit HttpClient(qint64 timeLimitMs = DEFAULT_TIME_LIMIT_MS);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A form-encoded POST; the answer's body is handed on as UTF-8 text.
    CallId PostForm(const QUrl& url, const Form& variables, const Owner& owner, TextFn done, FailFn failed);
    // A GET whose body is gathered as it streams in; a body longer than maxBytes fails the call.
    CallId Download(const QUrl& url, const Owner& owner, BytesFn done, FailFn failed,
                    std::optional<qint64> maxBytes = std::nullopt);
    // A PUT without a body, with basic authentication; the answer's body is handed on as text.
    CallId PutWithBasicAuth(const QUrl& url, const QString& user, const QString& password, const Owner& owner,
                            TextFn done, FailFn failed);
    // A HEAD whose success is any answer at all, whatever its status: it tells that the server is there.
    CallId Head(const QUrl& url, const Owner& owner, StatusFn answered, FailFn failed);

    // The call ends without a word to either callback.
    void Cancel(CallId id);
    void CancelAll();
    bool IsPending(CallId id) const { return m_calls.contains(id); }

    // Every byte outside the unreserved characters is percent-encoded, so Base64's '+', '/' and '=' arrive intact.
    static QByteArray EncodeForm(const Form& variables);
    // An http or https address with a host: the only kind this client opens.
    static bool IsWebAddress(const QUrl& url);

private:
    struct Answer
    {
        int status = 0;
        QByteArray body;
    };
    using AnswerFn = std::function<void(const Answer&)>;
    struct Call;

    enum class Verb
    {
        Get,
        Post,
        Put,
        Head
    };

    CallId Send(Verb verb, QNetworkRequest request, const QByteArray& body, const Owner& owner, AnswerFn done,
                FailFn failed, std::optional<qint64> maxBytes, bool anyStatus);
    void ArmStallLimit(CallId id);
    void OnUploadProgress(CallId id, qint64 sent);
    void OnReadyRead(CallId id);
    void OnFinished(CallId id);
    // Ends the transfer at once and reports on the next turn; only the first outcome of a call counts.
    void Succeed(CallId id, Answer answer);
    void Fail(CallId id, const QString& message);
    void Deliver(CallId id, std::function<void(Call&)> report);
    static AnswerFn AsText(TextFn done);

    qint64 m_timeLimitMs;
    std::unique_ptr<QNetworkAccessManager> m_transport;
    // The receiver of this client's connections to its replies, so that they can be cut without Qt's own.
    std::unique_ptr<QObject> m_receiver;
    std::map<CallId, std::unique_ptr<Call>> m_calls;
    CallId m_nextId = 0;
};

} // namespace platform
