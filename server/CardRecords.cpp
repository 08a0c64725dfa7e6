#include "CardRecords.h"

#include "Database.h"
#include "PeopleService.h"
#include "ServerClock.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace
{
// Items of a comma list may not hold a comma themselves.
QString ListItem(const QString& text)
{
    return QString(text).replace(QLatin1Char(','), QLatin1Char(' '));
}
} // namespace

CardRecords::CardRecords(Database& database, PeopleService& people, QString publicUrl)
    : m_database(database), m_people(people), m_publicUrl(std::move(publicUrl))
{
}

std::optional<CardRow> CardRecords::CardWhere(const QString& condition, const QVariant& value) const
{
    auto query = m_database.Run(QStringLiteral("SELECT ssid, code, name, hostmuid, moodid, eventid, tlofbid,"
                                               " startdate, enddate, senddate, status FROM sessions WHERE ") +
                                    condition,
                                {value});
    if (!query || !query->next())
        return std::nullopt;
    CardRow card;
    card.m_ssid = query->value(0).toLongLong();
    card.m_code = query->value(1).toString();
    card.m_name = query->value(2).toString();
    card.m_hostMuid = query->value(3).toLongLong();
    card.m_moodId = query->value(4).toInt();
    card.m_eventId = query->value(5).toInt();
    card.m_tloFbid = query->value(6).toString();
    card.m_startDate = query->value(7).toString();
    card.m_endDate = query->value(8).toString();
    card.m_sendDate = query->value(9).toString();
    card.m_status = query->value(10).toString();
    return card;
}

std::optional<CardRow> CardRecords::CardById(qint64 ssid) const
{
    return CardWhere(QStringLiteral("ssid = ?"), ssid);
}

std::optional<CardRow> CardRecords::CardByCode(const QString& code) const
{
    return CardWhere(QStringLiteral("code = ?"), code);
}

std::optional<UserRow> CardRecords::UserWhere(const QString& condition, const QVariant& value) const
{
    auto query = m_database.Run(QStringLiteral("SELECT muid, fbid, fname, lname FROM users WHERE ") + condition,
                                {value});
    if (!query || !query->next())
        return std::nullopt;
    return UserRow{query->value(0).toLongLong(), query->value(1).toString(), query->value(2).toString(),
                   query->value(3).toString()};
}

std::optional<UserRow> CardRecords::UserByMuid(qint64 muid) const
{
    return UserWhere(QStringLiteral("muid = ?"), muid);
}

std::optional<UserRow> CardRecords::UserByFbid(const QString& fbid) const
{
    return UserWhere(QStringLiteral("fbid = ?"), fbid);
}

int CardRecords::RecordingCount(qint64 ssid) const
{
    return m_database.Scalar(QStringLiteral("SELECT COUNT(*) FROM recordings WHERE ssid = ?"), {ssid}).toInt();
}

QString CardRecords::StatusOf(const CardRow& card) const
{
    if (card.m_status == CANCELLED)
        return CANCELLED;
    if (ServerClock::Parse(card.m_sendDate) <= ServerClock::Now())
        return PUBLISHED;
    return RecordingCount(card.m_ssid) >= MAX_RECORDINGS ? CLOSED : ACTIVE;
}

bool CardRecords::AcceptsMessages(const CardRow& card) const
{
    const QString status = StatusOf(card);
    return (status == ACTIVE || status == PUBLISHED) && RecordingCount(card.m_ssid) < MAX_RECORDINGS;
}

bool CardRecords::MayTakePart(const CardRow& card, const QString& fbid) const
{
    if (fbid.isEmpty())
        return false;
    const auto host = UserByMuid(card.m_hostMuid);
    if (host && host->m_fbid == fbid)
        return true;
    // The recipient meets the card when it is sent, not while the others are still making it.
    if (card.m_tloFbid == fbid && StatusOf(card) == PUBLISHED)
        return true;
    if (m_database.Scalar(QStringLiteral("SELECT 1 FROM invitees WHERE ssid = ? AND fbid = ?"), {card.m_ssid, fbid})
            .isValid())
        return true;
    return m_database
        .Scalar(QStringLiteral("SELECT 1 FROM recordings r JOIN users u ON u.muid = r.muid"
                               " WHERE r.ssid = ? AND u.fbid = ?"),
                {card.m_ssid, fbid})
        .isValid();
}

QString CardRecords::Link(const CardRow& card) const
{
    return m_publicUrl + QStringLiteral("/card/") + card.m_code;
}

CardRecords::Name CardRecords::NameOf(const QString& fbid) const
{
    if (const auto user = UserByFbid(fbid))
        return {user->m_first, user->m_last};
    if (const auto person = m_people.FindPerson(fbid))
        return {person->m_first, person->m_last};
    return {};
}

QString CardRecords::LikesText(qint64 ssid) const
{
    QJsonArray likes;
    auto query = m_database.Run(QStringLiteral("SELECT fbid FROM likes WHERE ssid = ? ORDER BY created, fbid"), {ssid});
    while (query && query->next())
    {
        const QString fbid = query->value(0).toString();
        const Name name = NameOf(fbid);
        likes.append(QJsonObject{{QStringLiteral("fbid"), fbid},
                                 {QStringLiteral("fname"), name.m_first},
                                 {QStringLiteral("lname"), name.m_last}});
    }
    return QString::fromUtf8(QJsonDocument(likes).toJson(QJsonDocument::Compact));
}

QStringList CardRecords::InviteeFbids(qint64 ssid) const
{
    QStringList fbids;
    auto query = m_database.Run(QStringLiteral("SELECT fbid FROM invitees WHERE ssid = ? ORDER BY rowid"), {ssid});
    while (query && query->next())
        fbids.append(query->value(0).toString());
    return fbids;
}

QJsonObject CardRecords::Details(const CardRow& card) const
{
    const UserRow host = UserByMuid(card.m_hostMuid).value_or(UserRow{});
    const Name tlo = NameOf(card.m_tloFbid);
    const auto tloUser = card.m_tloFbid.isEmpty() ? std::nullopt : UserByFbid(card.m_tloFbid);

    QJsonArray recordings;
    auto query = m_database.Run(QStringLiteral("SELECT r.muid, r.file, r.charid, r.bgid, r.rectype, r.ord, u.fbid,"
                                               " u.fname, u.lname FROM recordings r JOIN users u ON u.muid = r.muid"
                                               " WHERE r.ssid = ? ORDER BY r.ord, r.id"),
                                {card.m_ssid});
    while (query && query->next())
    {
        recordings.append(QJsonObject{
            {QStringLiteral("url"), m_publicUrl + QStringLiteral("/voices/") + query->value(1).toString()},
            {QStringLiteral("muid"), query->value(0).toLongLong()},
            {QStringLiteral("fbid"), query->value(6).toString()},
            {QStringLiteral("fname"), query->value(7).toString()},
            {QStringLiteral("lname"), query->value(8).toString()},
            {QStringLiteral("charID"), query->value(2).toString()},
            {QStringLiteral("bgID"), query->value(3).toString()},
            {QStringLiteral("order"), query->value(5).toInt()},
            {QStringLiteral("rectype"), query->value(4).toString()},
        });
    }
    QJsonArray invitees;
    for (const QString& fbid : InviteeFbids(card.m_ssid))
    {
        const Name name = NameOf(fbid);
        invitees.append(QJsonObject{{QStringLiteral("fbid"), fbid},
                                    {QStringLiteral("fname"), name.m_first},
                                    {QStringLiteral("lname"), name.m_last}});
    }
    return QJsonObject{
        {QStringLiteral("sessionID"), card.m_ssid},
        {QStringLiteral("sessionCode"), card.m_code},
        {QStringLiteral("sessionName"), card.m_name},
        {QStringLiteral("sessionStatus"), StatusOf(card)},
        {QStringLiteral("hostFBID"), host.m_fbid},
        {QStringLiteral("hostMUID"), host.m_muid},
        {QStringLiteral("hostFirstName"), host.m_first},
        {QStringLiteral("hostLastName"), host.m_last},
        {QStringLiteral("tloFBID"), card.m_tloFbid},
        {QStringLiteral("tloMUID"), tloUser ? tloUser->m_muid : -1},
        {QStringLiteral("tloFirstName"), tlo.m_first},
        {QStringLiteral("tloLastName"), tlo.m_last},
        {QStringLiteral("eventID"), card.m_eventId},
        {QStringLiteral("moodID"), card.m_moodId},
        {QStringLiteral("endDate"), card.m_endDate},
        {QStringLiteral("startDate"), card.m_startDate},
        {QStringLiteral("maxRecordings"), MAX_RECORDINGS},
        {QStringLiteral("sessionRecordings"), recordings},
        {QStringLiteral("invitees"), invitees},
        {QStringLiteral("html5PlayerLink"), Link(card)},
        {QStringLiteral("likes"), LikesText(card.m_ssid)},
    };
}

QJsonObject CardRecords::ListRecord(const CardRow& card) const
{
    const UserRow host = UserByMuid(card.m_hostMuid).value_or(UserRow{});
    const Name tlo = NameOf(card.m_tloFbid);
    QStringList firsts, lasts, muids, fbids;
    auto query = m_database.Run(QStringLiteral("SELECT u.fname, u.lname, u.muid, u.fbid FROM recordings r"
                                               " JOIN users u ON u.muid = r.muid WHERE r.ssid = ? AND r.rectype = 'solo'"
                                               " ORDER BY r.ord, r.id"),
                                {card.m_ssid});
    while (query && query->next())
    {
        firsts.append(ListItem(query->value(0).toString()));
        lasts.append(ListItem(query->value(1).toString()));
        muids.append(query->value(2).toString());
        fbids.append(ListItem(query->value(3).toString()));
    }
    QStringList invitees;
    for (const QString& fbid : InviteeFbids(card.m_ssid))
        invitees.append(ListItem(fbid));
    const auto comma = QStringLiteral(",");
    return QJsonObject{
        {QStringLiteral("iSessionID"), card.m_ssid},
        {QStringLiteral("strSessionName"), card.m_name},
        {QStringLiteral("sessionCode"), card.m_code},
        {QStringLiteral("status"), StatusOf(card)},
        {QStringLiteral("iHostMUID"), host.m_muid},
        {QStringLiteral("strHostFBID"), host.m_fbid},
        {QStringLiteral("strHostFirstName"), host.m_first},
        {QStringLiteral("strHostLastName"), host.m_last},
        {QStringLiteral("tlofbid"), card.m_tloFbid},
        {QStringLiteral("tlofirstname"), tlo.m_first},
        {QStringLiteral("tlolastname"), tlo.m_last},
        {QStringLiteral("iMoodID"), card.m_moodId},
        {QStringLiteral("strStartTime"), card.m_startDate},
        {QStringLiteral("strEndTime"), card.m_endDate},
        {QStringLiteral("sessionInviteeList"), invitees.join(comma)},
        {QStringLiteral("timeHasElapsed"), ServerClock::Parse(card.m_sendDate) <= ServerClock::Now()},
        {QStringLiteral("strCustomSessionData"), QStringLiteral("null")},
        {QStringLiteral("sessionParticipantFNameList"), firsts.join(comma)},
        {QStringLiteral("sessionParticipantLNameList"), lasts.join(comma)},
        {QStringLiteral("sessionParticipantMUIDList"), muids.join(comma)},
        {QStringLiteral("sessionParticipantFBIDList"), fbids.join(comma)},
        {QStringLiteral("likes"), LikesText(card.m_ssid)},
    };
}
