// The stand-in push service: records device tokens sent with the application's key and secret.
#pragma once

#include "HttpReply.h"
#include "HttpRequest.h"

#include <optional>

class Database;

class PushService
{
public:
    PushService(Database& database, QString key, QString secret);

    std::optional<HttpReply> Handle(const HttpRequest& request);

private:
    bool IsAuthorised(const QByteArray& authorization) const;

    Database& m_database;
    QByteArray m_key;
    QByteArray m_secret;
};
