// One answer of the server: status, type, body and extra headers, written by the front in one piece; the body may
// come in a second, compressed form, which the front sends instead to a client that takes it.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>

struct HttpReply
{
    static constexpr int OK = 200;
    static constexpr int CREATED = 201;
    static constexpr int BAD_REQUEST = 400;
    static constexpr int UNAUTHORIZED = 401;
    static constexpr int FORBIDDEN = 403;
    static constexpr int NOT_FOUND = 404;
    static constexpr int METHOD_NOT_ALLOWED = 405;
    static constexpr int PAYLOAD_TOO_LARGE = 413;
    static constexpr int TOO_MANY_REQUESTS = 429;
    static constexpr int SERVER_ERROR = 500;

    int m_status = OK;
    QByteArray m_contentType = "text/plain; charset=utf-8";
    QByteArray m_body;
    // The body as gzip, or empty: the same text once inflated.
    QByteArray m_gzipBody;
    QList<QPair<QByteArray, QByteArray>> m_headers;

    void AddHeader(const QByteArray& name, const QByteArray& value) { m_headers.append(qMakePair(name, value)); }

    static HttpReply Text(const QByteArray& text, int status = OK)
    {
        HttpReply reply;
        reply.m_status = status;
        reply.m_body = text;
        return reply;
    }
    static HttpReply Json(const QJsonDocument& document, int status = OK)
    {
        HttpReply reply;
        reply.m_status = status;
        reply.m_contentType = "application/json";
        reply.m_body = document.toJson(QJsonDocument::Compact);
        return reply;
    }
    static HttpReply Bytes(const QByteArray& body, const QByteArray& contentType)
    {
        HttpReply reply;
        reply.m_contentType = contentType;
        reply.m_body = body;
        return reply;
    }
    static HttpReply Status(int status, const QByteArray& text)
    {
        return Text(text + "\n", status);
    }
};
