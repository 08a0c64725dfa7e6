// Rows of a card as the database holds them, and the two JSON shapes in which the app reads a card.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

class Database;
class QSqlQuery;
class PeopleService;

struct CardRow
{
    qint64 m_ssid = -1;
    QString m_code;
    QString m_name;
    qint64 m_hostMuid = -1;
    int m_moodId = 0;
    int m_eventId = 0;
    QString m_tloFbid;
    QString m_startDate;
    QString m_endDate;
    QString m_sendDate;
    QString m_status;
};

struct UserRow
{
    qint64 m_muid = -1;
    QString m_fbid;
    QString m_first;
    QString m_last;
};

class CardRecords
{
public:
    static constexpr int MAX_RECORDINGS = 20;
    static inline const QString ACTIVE = QStringLiteral("active");
    static inline const QString CLOSED = QStringLiteral("closed");
    static inline const QString PUBLISHED = QStringLiteral("published");
    static inline const QString CANCELLED = QStringLiteral("cancelled");

    CardRecords(Database& database, PeopleService& people, QString publicUrl);

    std::optional<CardRow> CardById(qint64 ssid) const;
    std::optional<CardRow> CardByCode(const QString& code) const;
    std::optional<UserRow> UserByMuid(qint64 muid) const;
    std::optional<UserRow> UserByFbid(const QString& fbid) const;

    // The status as of now: a card waits, "active", until its send date, or "closed" when it is full.
    QString StatusOf(const CardRow& card) const;
    // The same, for a card with that many messages, at a time written as the protocol writes it.
    static QString StatusAt(const CardRow& card, int recordings, const QString& now);
    int RecordingCount(qint64 ssid) const;
    bool AcceptsMessages(const CardRow& card) const;
    bool MayTakePart(const CardRow& card, const QString& fbid) const;
    QString Link(const CardRow& card) const;

    // The card details object of the code and card answers.
    QJsonObject Details(const CardRow& card) const;
    // The card-list records of the person's cards, latest change first: those the person hosts, receives (once
    // sent), was invited to or recorded in, as they are at the time now. A few statements serve all the cards,
    // however many there are.
    QJsonArray ListRecordsOf(const UserRow& user, const QString& now) const;
    // The earliest send date of any card that is later than now, or an empty text when none is. Until then, every
    // card that is sent at now is still sent, and every other still waits.
    QString NextSendDateAfter(const QString& now) const;

private:
    struct Name
    {
        QString m_first;
        QString m_last;
    };
    Name NameOf(const QString& fbid) const;
    static QJsonObject LikeObject(const QString& fbid, const Name& name);
    QString LikesText(qint64 ssid) const;
    QStringList InviteeFbids(qint64 ssid) const;
    static CardRow CardFrom(const QSqlQuery& row);
    std::optional<CardRow> CardWhere(const QString& condition, const QVariant& value) const;
    std::optional<UserRow> UserWhere(const QString& condition, const QVariant& value) const;

    Database& m_database;
    PeopleService& m_people;
    QString m_publicUrl;
};
