/*
 * Answers PUT requests under one path prefix by storing the device token that ends the path.
 * Handle returns nothing for other paths, so the caller can offer the request elsewhere; otherwise
 * it checks the method, then the credentials, then the token's form, before it touches the
 * database.
 */
#include "PushService.h"

#include "Database.h"
#include "ServerClock.h"

#include <QRegularExpression>

namespace
{
const QString PREFIX = QStringLiteral("/api/device_tokens/");
const QByteArray BASIC = "Basic ";

// Compares without stopping at the first difference, so the time taken tells nothing about the secret.
bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    // Unequal sizes set a bit at the start, since padding with zeros alone would make "abc" equal
    // to "abc" plus a zero byte.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    const QByteArray& longer = a.size() >= b.size() ? a : b;
    for (qsizetype i = 0; i < longer.size(); ++i)
        difference |= (i < a.size() ? a.at(i) : 0) ^ (i < b.size() ? b.at(i) : 0);
    return difference == 0;
}
} // namespace

PushService::PushService(Database& database, QString key, QString secret)
    : m_database(database), m_key(key.toUtf8()), m_secret(secret.toUtf8())
{
}

bool PushService::IsAuthorised(const QByteArray& authorization) const
{
    if (m_key.isEmpty() || m_secret.isEmpty() || !authorization.startsWith(BASIC))
        return false;
    const QByteArray decoded = QByteArray::fromBase64(authorization.mid(BASIC.size()).trimmed());
    // The first colon ends the key, so "key:a:b" gives the secret "a:b".
    const qsizetype colon = decoded.indexOf(':');
    if (colon < 0)
        return false;
    // Both comparisons run before the && so that a wrong key does not skip the second one.
    const bool keyMatches = SameBytes(decoded.left(colon), m_key);
    const bool secretMatches = SameBytes(decoded.mid(colon + 1), m_secret);
    return keyMatches && secretMatches;
}

std::optional<HttpReply> PushService::Handle(const HttpRequest& request)
{
    if (!request.m_path.startsWith(PREFIX))
        return std::nullopt;
    if (request.m_method != "PUT")
        return HttpReply::Status(HttpReply::METHOD_NOT_ALLOWED, "PUT only");
    if (!IsAuthorised(request.Header("Authorization")))
    {
        HttpReply reply = HttpReply::Status(HttpReply::UNAUTHORIZED, "wrong application key or secret");
        reply.AddHeader("WWW-Authenticate", "Basic realm=\"push\"");
        return reply;
    }
    static const QRegularExpression tokenPattern(QStringLiteral("^[A-Za-z0-9_-]{1,256}$"));
    const QString token = request.m_path.mid(PREFIX.size());
    if (!tokenPattern.match(token).hasMatch())
        return HttpReply::Status(HttpReply::BAD_REQUEST, "malformed device token");
    const QString now = ServerClock::NowText();
    // Read before the insert, because afterwards the row exists either way and 200 could not be
    // told from 201.
    const bool known =
        m_database.Scalar(QStringLiteral("SELECT 1 FROM devicetokens WHERE token = ?"), {token}).isValid();
    // A repeated token keeps its created time and gets a new updated time.
    if (!m_database.Run(QStringLiteral("INSERT INTO devicetokens (token, created, updated) VALUES (?, ?, ?)"
                                       " ON CONFLICT (token) DO UPDATE SET updated = excluded.updated"),
                        {token, now, now}))
        return HttpReply::Status(HttpReply::SERVER_ERROR, "cannot store the token");
    return HttpReply::Status(known ? HttpReply::OK : HttpReply::CREATED, known ? "OK" : "Created");
}
