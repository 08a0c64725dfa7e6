// The stand-in for Facebook: local accounts without passwords, a small Graph, feed posts and drawn profile pictures.
#pragma once

#include "HttpReply.h"
#include "HttpRequest.h"
#include "Person.h"

#include <QJsonObject>
#include <QSet>
#include <optional>

class Database;

class PeopleService
{
public:
    // The one scope that Login leaves out and GrantPermission adds; it opens the birthdays of
    // friends.
    static inline const QString EXTRA_PERMISSION = QStringLiteral("friends_birthday");

    PeopleService(Database& database, QString publicUrl);

    // Puts the dozen seeded people and their friendships in place; harmless when they are there.
    bool Seed();

    // Gives no reply for a path outside this service, which leaves the request to the caller.
    std::optional<HttpReply> Handle(const HttpRequest& request);

    std::optional<Person> FindPerson(const QString& id) const;
    bool AreFriends(const QString& a, const QString& b) const;
    QString PictureUrl(const QString& id) const;

private:
    // What a valid token stands for, read from the database for one request and not kept after it.
    struct Session
    {
        QString m_person;
        // A set, so that a scope is there once and quickly looked up.
        QSet<QString> m_scopes;
    };

    HttpReply ListPeople() const;
    HttpReply Login(const QMap<QString, QString>& form);
    HttpReply Logout(const QMap<QString, QString>& form);
    HttpReply Graph(const HttpRequest& request, const QString& path, const QMap<QString, QString>& form);
    HttpReply Me(const Session& session) const;
    HttpReply Friends(const Session& session, const QString& fields) const;
    HttpReply Permissions(const Session& session) const;
    HttpReply GrantPermission(const QString& token, const Session& session, const QMap<QString, QString>& form);
    HttpReply Feed(const Session& session, const QMap<QString, QString>& form);
    HttpReply Picture(const QString& id, const HttpRequest& request) const;

    std::optional<Session> SessionOf(const QString& token) const;
    // Not const like the lookups, since it may add a person and her friendships.
    std::optional<Person> PersonByTypedName(const QString& name);
    QJsonObject PersonJson(const Person& person, const QStringList& fields, bool withBirthday) const;
    // Turns the stored word today into a date and returns other text unchanged.
    static QString BirthdayText(const QString& stored);

    // Held by reference, so the database must outlive this service.
    Database& m_database;
    // The start of picture addresses, without a closing slash.
    QString m_publicUrl;
};
