/*
 * Reads cards and the people around them from the database and shapes them into JSON, without
 * writing anything. Details gathers one card through several small lookups, while ListRecordsOf
 * covers all the cards of a person with four joined statements and matches their rows by ssid.
 * Both take a card's status from StatusAt, which weighs the stored status, the send date and the
 * number of recordings. Names come from the registered user first and from the people service's
 * data otherwise. A lookup without a result leads to empty values or an id of -1 rather than an
 * error.
 */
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
    // Works on a copy, as replace changes the string in place. "Ann,Lee" becomes "Ann Lee"; with
    // its comma it would read as two items and shift all later names against the ids in the
    // neighbouring lists.
    return QString(text).replace(QLatin1Char(','), QLatin1Char(' '));
}

// The cards of a person, from which every statement of the card list starts. Its values, in order: the person's
// user id, Facebook id, the time now, the Facebook id and the user id.
const QString PERSONS_CARDS = QStringLiteral(
    "WITH mine AS (SELECT ssid FROM sessions WHERE hostmuid = ? OR (tlofbid = ? AND senddate <= ?)"
    " OR ssid IN (SELECT ssid FROM invitees WHERE fbid = ?) OR ssid IN (SELECT ssid FROM recordings WHERE muid = ?)) ");

// A date as the protocol writes it is fixed-width and most significant first, so its text sorts as its time does.
bool IsDue(const QString& date, const QString& now)
{
    // Equal texts count as due, so a card is out at its very send date. PERSONS_CARDS and
    // NextSendDateAfter draw the same border in SQL, and all three must change together. An empty
    // date sorts first and so is due.
    return date <= now;
}

// A whole number that an outer join may have left empty.
qint64 IdOr(const QVariant& value, qint64 none)
{
    // A null value would convert to 0, which could pass for a real id.
    return value.isNull() ? none : value.toLongLong();
}
} // namespace

// The database and the people service are only referred to, so both must outlive this object. The
// public URL is joined with paths that begin with a slash and should not end in one.
CardRecords::CardRecords(Database& database, PeopleService& people, QString publicUrl)
    : m_database(database), m_people(people), m_publicUrl(std::move(publicUrl))
{
}

// The condition becomes part of the SQL text, so it must be a fixed phrase with exactly one
// placeholder; whatever comes from a request belongs in the value, which is bound.
std::optional<CardRow> CardRecords::CardWhere(const QString& condition, const QVariant& value) const
{
    auto query = m_database.Run(QStringLiteral("SELECT ssid, code, name, hostmuid, moodid, eventid, tlofbid,"
                                               " startdate, enddate, senddate, status FROM sessions WHERE ") +
                                    condition,
                                {value});
    if (!query || !query->next())
        return std::nullopt;
    return CardFrom(*query);
}

// The columns, from the first on: ssid, code, name, hostmuid, moodid, eventid, tlofbid, startdate, enddate,
// senddate, status.
CardRow CardRecords::CardFrom(const QSqlQuery& row)
{
    // Columns are read by position. CardWhere and ListRecordsOf both select these eleven first, in
    // this order, so a new card column has to be added to both statements, and it moves the
    // numbers of the extra columns that ListRecordsOf reads from 11 on.
    CardRow card;
    card.m_ssid = row.value(0).toLongLong();
    card.m_code = row.value(1).toString();
    card.m_name = row.value(2).toString();
    card.m_hostMuid = row.value(3).toLongLong();
    card.m_moodId = row.value(4).toInt();
    card.m_eventId = row.value(5).toInt();
    card.m_tloFbid = row.value(6).toString();
    card.m_startDate = row.value(7).toString();
    card.m_endDate = row.value(8).toString();
    card.m_sendDate = row.value(9).toString();
    card.m_status = row.value(10).toString();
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
    auto query =
        m_database.Run(QStringLiteral("SELECT muid, fbid, fname, lname FROM users WHERE ") + condition, {value});
    if (!query || !query->next())
        return std::nullopt;
    // Filled by position: the selected columns must keep the order of UserRow's fields.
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
    // Counts recordings of every rectype, so the number can exceed the "solo" ones that the card
    // list and the web page show.
    return m_database.Scalar(QStringLiteral("SELECT COUNT(*) FROM recordings WHERE ssid = ?"), {ssid}).toInt();
}

QString CardRecords::StatusOf(const CardRow& card) const
{
    // The time is taken once, so both checks agree even if the send date passes in between. For a
    // cancelled or due card StatusAt answers before it looks at the count, so 0 can stand in and a
    // query is saved.
    const QString now = ServerClock::NowText();
    if (card.m_status == CANCELLED || IsDue(card.m_sendDate, now))
        return StatusAt(card, 0, now);
    return StatusAt(card, RecordingCount(card.m_ssid), now);
}

QString CardRecords::StatusAt(const CardRow& card, int recordings, const QString& now)
{
    // The order of the tests matters. A cancelled card stays cancelled after its send date, and a
    // full card becomes published once it is due. Before that date, 19 recordings give "active"
    // and 20 give "closed".
    if (card.m_status == CANCELLED)
        return CANCELLED;
    if (IsDue(card.m_sendDate, now))
        return PUBLISHED;
    return recordings >= MAX_RECORDINGS ? CLOSED : ACTIVE;
}

bool CardRecords::AcceptsMessages(const CardRow& card) const
{
    const QString status = StatusOf(card);
    // A sent card reads "published" however full it is, so the count needs its own test: with 20
    // recordings it takes no more.
    return (status == ACTIVE || status == PUBLISHED) && RecordingCount(card.m_ssid) < MAX_RECORDINGS;
}

bool CardRecords::MayTakePart(const CardRow& card, const QString& fbid) const
{
    // Must come first: an empty id would equal the empty id of a card without a recipient, or of a
    // host without one.
    if (fbid.isEmpty())
        return false;
    const auto host = UserByMuid(card.m_hostMuid);
    if (host && host->m_fbid == fbid)
        return true;
    // The recipient meets the card when it is sent, not while the others are still making it.
    if (card.m_tloFbid == fbid && StatusOf(card) == PUBLISHED)
        return true;
    // The recipient's test above only grants and does not refuse, so a recipient who was also
    // invited or has recorded gets in here or below before the send date.
    if (m_database.Scalar(QStringLiteral("SELECT 1 FROM invitees WHERE ssid = ? AND fbid = ?"), {card.m_ssid, fbid})
            .isValid())
        return true;
    // Recordings know their speaker by muid only, so the way to the Facebook id leads through
    // users.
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
    // A registered user wins even when the stored name is empty. Someone known to neither source
    // gets two empty names. ListRecordsOf follows the same rule with joins, so a change here
    // belongs there too.
    if (const auto user = UserByFbid(fbid))
        return {user->m_first, user->m_last};
    if (const auto person = m_people.FindPerson(fbid))
        return {person->m_first, person->m_last};
    return {};
}

QJsonObject CardRecords::LikeObject(const QString& fbid, const Name& name)
{
    // Used for both JSON shapes, so that a like has the same keys in each.
    return QJsonObject{{QStringLiteral("fbid"), fbid},
                       {QStringLiteral("fname"), name.m_first},
                       {QStringLiteral("lname"), name.m_last}};
}

QString CardRecords::LikesText(qint64 ssid) const
{
    QJsonArray likes;
    auto query = m_database.Run(QStringLiteral("SELECT fbid FROM likes WHERE ssid = ? ORDER BY created, fbid"), {ssid});
    while (query && query->next())
    {
        const QString fbid = query->value(0).toString();
        likes.append(LikeObject(fbid, NameOf(fbid)));
    }
    // The likes are sent as JSON text inside a string, not as a nested array, so a reader has to
    // parse that field a second time. Without likes the text is "[]".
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
    // A card whose host has no user row is still described, with muid -1 and empty names.
    const UserRow host = UserByMuid(card.m_hostMuid).value_or(UserRow{});
    const Name tlo = NameOf(card.m_tloFbid);
    // The check for an empty id keeps a card without a recipient from matching a user whose own
    // Facebook id is empty.
    const auto tloUser = card.m_tloFbid.isEmpty() ? std::nullopt : UserByFbid(card.m_tloFbid);

    QJsonArray recordings;
    // The inner join leaves out a recording whose speaker has no user row. The id settles the
    // order between recordings with the same ord, as it does in ListRecordsOf.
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

QString CardRecords::NextSendDateAfter(const QString& now) const
{
    // MIN over no rows is null, which becomes the empty text. Cancelled cards count too: their
    // status stays, but timeHasElapsed in their list record still flips at that date.
    return m_database.Scalar(QStringLiteral("SELECT MIN(senddate) FROM sessions WHERE senddate > ?"), {now}).toString();
}

QJsonArray CardRecords::ListRecordsOf(const UserRow& user, const QString& now) const
{
    // One list of values serves all four statements, since each begins with PERSONS_CARDS and adds
    // no placeholders of its own. Using the same time throughout keeps the set of cards alike
    // between them.
    const QVariantList persons{user.m_muid, user.m_fbid, now, user.m_fbid, user.m_muid};
    // The cards first: a person without any needs none of the rest.
    auto cards = m_database.Run(
        PERSONS_CARDS +
            QStringLiteral("SELECT s.ssid, s.code, s.name, s.hostmuid, s.moodid, s.eventid, s.tlofbid, s.startdate,"
                           " s.enddate, s.senddate, s.status, h.muid, h.fbid, h.fname, h.lname, t.muid, t.fname,"
                           " t.lname, p.first, p.last, (SELECT COUNT(*) FROM recordings r WHERE r.ssid = s.ssid)"
                           " FROM sessions s JOIN mine ON mine.ssid = s.ssid"
                           " LEFT JOIN users h ON h.muid = s.hostmuid LEFT JOIN users t ON t.fbid = s.tlofbid"
                           " LEFT JOIN people p ON p.id = s.tlofbid ORDER BY s.enddate DESC, s.ssid"),
        persons);
    // This already steps onto the first card, which is why the loop at the end tests after its
    // body; a plain while loop would drop that card.
    if (!cards || !cards->next())
        return {};
    struct Lists
    {
        // The first four lists grow together, one entry each per solo recording, so equal
        // positions mean the same speaker. Someone who recorded twice appears twice.
        QStringList m_firsts, m_lasts, m_muids, m_fbids, m_invitees;
        QJsonArray m_likes;
    };
    QHash<qint64, Lists> lists;
    if (auto query = m_database.Run(
            PERSONS_CARDS +
                QStringLiteral("SELECT r.ssid, u.fname, u.lname, u.muid, u.fbid FROM recordings r"
                               " JOIN users u ON u.muid = r.muid WHERE r.ssid IN (SELECT ssid FROM mine) AND"
                               " r.rectype = 'solo' ORDER BY r.ssid, r.ord, r.id"),
            persons))
    {
        while (query->next())
        {
            // The first access to a card creates its empty entry, so cards without any recordings,
            // invitees or likes have no entry at all.
            Lists& card = lists[query->value(0).toLongLong()];
            card.m_firsts.append(ListItem(query->value(1).toString()));
            card.m_lasts.append(ListItem(query->value(2).toString()));
            card.m_muids.append(query->value(3).toString());
            card.m_fbids.append(ListItem(query->value(4).toString()));
        }
    }
    if (auto query = m_database.Run(
            PERSONS_CARDS +
                QStringLiteral(
                    "SELECT ssid, fbid FROM invitees WHERE ssid IN (SELECT ssid FROM mine) ORDER BY ssid, rowid"),
            persons))
    {
        while (query->next())
            lists[query->value(0).toLongLong()].m_invitees.append(ListItem(query->value(1).toString()));
    }
    // A like's name is the registered one, else the people service's.
    if (auto query = m_database.Run(
            PERSONS_CARDS +
                QStringLiteral("SELECT l.ssid, l.fbid, u.muid, u.fname, u.lname,"
                               " p.first, p.last FROM likes l"
                               " LEFT JOIN users u ON u.fbid = l.fbid"
                               " LEFT JOIN people p ON p.id = l.fbid"
                               " WHERE l.ssid IN (SELECT ssid FROM mine) ORDER BY l.ssid, l.created, l.fbid"),
            persons))
    {
        while (query->next())
        {
            // The muid, not the name, tells whether the join found a user, so a registered user
            // with an empty name keeps it, as in NameOf. Columns 3 and 4 then give the name, and
            // otherwise 5 and 6.
            const bool registered = !query->value(2).isNull();
            const Name name{query->value(registered ? 3 : 5).toString(), query->value(registered ? 4 : 6).toString()};
            lists[query->value(0).toLongLong()].m_likes.append(LikeObject(query->value(1).toString(), name));
        }
    }

    QJsonArray records;
    const auto comma = QStringLiteral(",");
    // Stands in for cards without an entry. It lives outside the loop because cardLists refers to
    // it or into the hash without copying; the hash no longer changes by then, so those references
    // hold.
    const Lists none;
    do
    {
        const CardRow card = CardFrom(*cards);
        // Column 15 is the recipient's muid, null when the recipient is not registered; the name
        // is then read from 18 and 19, the people table's columns, instead of 16 and 17.
        const bool tloRegistered = !cards->value(15).isNull();
        const auto found = lists.constFind(card.m_ssid);
        const Lists& cardLists = found == lists.constEnd() ? none : *found;
        // Column 20 holds the count of recordings, so StatusAt needs no query per card. It is
        // given the caller's time, not the clock's, which keeps the status in step with
        // timeHasElapsed and with the choice of received cards.
        records.append(QJsonObject{
            {QStringLiteral("iSessionID"), card.m_ssid},
            {QStringLiteral("strSessionName"), card.m_name},
            {QStringLiteral("sessionCode"), card.m_code},
            {QStringLiteral("status"), StatusAt(card, cards->value(20).toInt(), now)},
            {QStringLiteral("iHostMUID"), IdOr(cards->value(11), -1)},
            {QStringLiteral("strHostFBID"), cards->value(12).toString()},
            {QStringLiteral("strHostFirstName"), cards->value(13).toString()},
            {QStringLiteral("strHostLastName"), cards->value(14).toString()},
            {QStringLiteral("tlofbid"), card.m_tloFbid},
            {QStringLiteral("tlofirstname"), cards->value(tloRegistered ? 16 : 18).toString()},
            {QStringLiteral("tlolastname"), cards->value(tloRegistered ? 17 : 19).toString()},
            {QStringLiteral("iMoodID"), card.m_moodId},
            {QStringLiteral("strStartTime"), card.m_startDate},
            {QStringLiteral("strEndTime"), card.m_endDate},
            {QStringLiteral("sessionInviteeList"), cardLists.m_invitees.join(comma)},
            {QStringLiteral("timeHasElapsed"), IsDue(card.m_sendDate, now)},
            {QStringLiteral("strCustomSessionData"), QStringLiteral("null")},
            {QStringLiteral("sessionParticipantFNameList"), cardLists.m_firsts.join(comma)},
            {QStringLiteral("sessionParticipantLNameList"), cardLists.m_lasts.join(comma)},
            {QStringLiteral("sessionParticipantMUIDList"), cardLists.m_muids.join(comma)},
            {QStringLiteral("sessionParticipantFBIDList"), cardLists.m_fbids.join(comma)},
            {QStringLiteral("likes"),
             QString::fromUtf8(QJsonDocument(cardLists.m_likes).toJson(QJsonDocument::Compact))},
        });
    } while (cards->next());
    return records;
}
