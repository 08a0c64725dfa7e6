// What a handler sees of one request: who sent it, method, decoded path segments, query, headers and the raw body.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

struct HttpRequest
{
    QHostAddress m_peer;
    QByteArray m_method;
    QString m_path;
    QUrlQuery m_query;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;

    QByteArray Header(const QByteArray& name) const
    {
        for (const auto& [key, value] : m_headers)
        {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
    // Every value of a header that may come more than once, as one list: the values joined by commas.
    QByteArray HeaderList(const QByteArray& name) const
    {
        QByteArray list;
        for (const auto& [key, value] : m_headers)
        {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                list += (list.isEmpty() ? "" : ", ") + value;
        }
        return list;
    }
    QString QueryValue(const QString& key) const { return m_query.queryItemValue(key, QUrl::FullyDecoded); }
};
