/*
 * Answers form-encoded card requests in two stages. Prepare parses the body, computes its digest
 * and encodes a recorded take without touching the database; Handle then picks a method by the
 * form's `action` field and wraps its answer in an HttpReply. Actions that must not take effect
 * twice go through Remembered, which replays a stored answer, while the two card lists go through
 * CardList and its in-memory store. While Handle runs, m_request points at the prepared request so
 * that Remembered and StoreVoice can reach it, so one object can handle only one request at a
 * time. Refusals and failures are answered with FALSE_WORD.
 */
#include "CardService.h"

#include "Catalogue.h"
#include "Database.h"
#include "PeopleService.h"
#include "ServerClock.h"
#include "Transaction.h"
#include "VoiceCodec.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcCards, "vemblo.server.cards")

namespace
{
// Room for the card lists of about 150 people with 300 cards each.
constexpr qsizetype MAX_KEPT_LIST_BYTES = 32 * 1024 * 1024;
// Also the signal by which Remembered recognises a failed action, so no action may return this
// text for a success.
const QByteArray FALSE_WORD = "false";
const QByteArray DONE_WORD = "1";
// One day, 86400 seconds. Remembered and Prune must use the same window, or Prune would delete
// answers that are still replayed.
constexpr qint64 RESEND_WINDOW_SECONDS = 24 * 3600;
// Ids are random, not counted, so that one card or user cannot be found from another.
constexpr qint64 MIN_ID = 100000;
// The largest signed 32-bit value. FreshId uses it as an exclusive upper bound, so the highest id
// given out is 2147483646.
constexpr qint64 MAX_ID = 2147483647;
constexpr int CODE_LENGTH = 6;
// 24 capital letters and 8 digits, without I, O, 0 and 1, which are easily misread. Six characters
// out of 32 give 32^6, about 1.07 billion codes. ValidateCode upper-cases its input, so a
// lower-case letter added here could never be matched.
const char CODE_ALPHABET[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int MAX_TEXT_LENGTH = 200;
// Counted in UTF-16 units of the decoded text, not in bytes of the request.
constexpr int MAX_FRIENDS_TEXT = 512 * 1024;
constexpr int MINUTES_PER_HOUR = 60;
constexpr int SECONDS_PER_MINUTE = 60;

QByteArray JsonText(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Reads a decimal id from a form field. Blanks around it are accepted, but the rest must be a
// number: " 123456 " gives 123456, while "12a" and a missing field give nullopt, which callers
// treat like an unknown id.
std::optional<qint64> Id(const QString& text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

// The friends text is an object whose `data` holds one object with an `FBID` for each friend.
std::optional<QSet<QString>> FriendIds(const QString& text)
{
    // Checked before parsing, so an oversized text costs no JSON work.
    if (text.size() > MAX_FRIENDS_TEXT)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject() || !document.object().value(QStringLiteral("data")).isArray())
        return std::nullopt;
    // A set drops duplicates and order, which lets UpdateFriendsDetails compare two lists by their
    // people alone. An empty `data` array gives an empty set, not nullopt.
    QSet<QString> ids;
    for (const QJsonValue& friendValue : document.object().value(QStringLiteral("data")).toArray())
    {
        // toString() gives an empty string for a value that is not a JSON string, so an FBID sent
        // as a bare number counts as missing. One such entry rejects the whole list instead of
        // being skipped, so a partial list is never taken for a full one.
        const QString id = friendValue.toObject().value(QStringLiteral("FBID")).toString();
        if (id.isEmpty())
            return std::nullopt;
        ids.insert(id);
    }
    return ids;
}

// The planned send time: the date and time in the zone the app gave ("GMT" or the offset as H:M).
std::optional<QDateTime> SendMoment(const QString& when, const QString& date, const QString& time,
                                    const QString& zone)
{
    // With no date there is nothing to plan, so the time and zone fields are not even looked at.
    if (when == QStringLiteral("now") || date.isEmpty())
        return ServerClock::Now();
    static const QRegularExpression datePattern(QStringLiteral("^(\\d{1,2})-(\\d{1,2})-(\\d{4})$"));
    static const QRegularExpression timePattern(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    static const QRegularExpression zonePattern(QStringLiteral("^(-?)(\\d{1,2}):(\\d{1,2})$"));
    const auto dateMatch = datePattern.match(date);
    // A date without a time means 11:59 in the given zone.
    const auto timeMatch = timePattern.match(time.isEmpty() ? QStringLiteral("11:59") : time);
    if (!dateMatch.hasMatch() || !timeMatch.hasMatch())
        return std::nullopt;
    // The app sends day-month-year, while QDate takes year, month, day; hence the reversed
    // captures.
    const QDate day(dateMatch.captured(3).toInt(), dateMatch.captured(2).toInt(), dateMatch.captured(1).toInt());
    const QTime clock(timeMatch.captured(1).toInt(), timeMatch.captured(2).toInt());
    // The patterns check only the number of digits. This rejects values such as 31-2 or 24:00,
    // which match them but do not exist.
    if (!day.isValid() || !clock.isValid())
        return std::nullopt;
    int offsetMinutes = 0;
    if (zone != QStringLiteral("GMT") && zone != QStringLiteral("UTC") && !zone.isEmpty())
    {
        const auto zoneMatch = zonePattern.match(zone);
        if (!zoneMatch.hasMatch())
            return std::nullopt;
        // The sign is captured apart from the hours so that it covers the minutes too: "-5:30" is
        // -(5 * 60 + 30) = -330. Reading "-5" as a number and adding 30 would give -270.
        offsetMinutes = zoneMatch.captured(2).toInt() * MINUTES_PER_HOUR + zoneMatch.captured(3).toInt();
        if (!zoneMatch.captured(1).isEmpty())
            offsetMinutes = -offsetMinutes;
    }
    // The local time is first taken as if it were UTC and then moved back by the offset. 09:00 in
    // zone "5:30" moves back 330 minutes to 03:30 UTC; 09:00 in zone "-5:00" moves forward to
    // 14:00 UTC.
    return QDateTime(day, clock, Qt::UTC).addSecs(-qint64(offsetMinutes) * SECONDS_PER_MINUTE);
}
} // namespace

// m_records is declared before m_publicUrl in the class, so it receives publicUrl while the string
// is still whole; the move comes after. Changing the order of these members would hand m_records a
// moved-from string.
CardService::CardService(Database& database, Catalogue& catalogue, PeopleService& people, QString publicUrl,
                         QString voicesDir)
    : m_database(database), m_catalogue(catalogue), m_people(people), m_records(database, people, publicUrl),
      m_publicUrl(std::move(publicUrl)), m_voicesDir(std::move(voicesDir)), m_keptLists(MAX_KEPT_LIST_BYTES)
{
}

// The cutoff is the one Remembered applies when it looks up answers, so a deleted row is one it
// would already ignore. This must not run while a request is between StoreVoice and the commit of
// its recording row, because the new file would look unused and be removed.
void CardService::Prune()
{
    m_database.Run(QStringLiteral("DELETE FROM answers WHERE created < ?"),
                   {ServerClock::Text(ServerClock::Now().addSecs(-RESEND_WINDOW_SECONDS))});
    // A voice is written before the transaction that names it; a kill in between leaves it without a card.
    const QDir voices(m_voicesDir);
    // Other files in the folder are left alone, as only *.mp3 names are listed.
    for (const QString& file : voices.entryList({QStringLiteral("*.mp3")}, QDir::Files))
    {
        if (!m_database.Scalar(QStringLiteral("SELECT 1 FROM recordings WHERE file = ?"), {file}).isValid())
            QFile::remove(voices.filePath(file));
    }
}

// A body that does not parse gives a Prepared without a form, which Handle answers with
// FALSE_WORD. The digest is taken here because Remembered needs it to recognise a repeated form.
CardService::Prepared CardService::Prepare(const QByteArray& body)
{
    Prepared prepared;
    prepared.m_form = FormBody::Parse(body);
    if (!prepared.m_form)
        return prepared;
    const Fields& form = *prepared.m_form;
    prepared.m_digest = FormBody::Digest(form);
    const QString action = form.value(QStringLiteral("action"));
    // The two actions that carry a recording name its field differently, though both give the
    // length in `recbytearraylength`. Another action that stores a voice has to be added here, or
    // StoreVoice will find no MP3 for it.
    const QString takeField = action == QStringLiteral("createsession")     ? QStringLiteral("recbytearray")
                              : action == QStringLiteral("handlevoicedata") ? QStringLiteral("wavbytearray")
                                                                             : QString();
    if (takeField.isEmpty())
        return prepared;
    // A take that cannot be decoded is not reported here: m_voiceMp3 stays empty, StoreVoice then
    // returns nullopt and the action answers FALSE_WORD.
    if (const auto samples = VoiceCodec::DecodeTake(form.value(takeField), form.value(QStringLiteral("recbytearraylength"))))
        prepared.m_voiceMp3 = VoiceCodec::EncodeMp3(*samples);
    return prepared;
}

// Finds the action in one of three tables, which differ in how a repeat is treated and in what the
// method returns. An unknown or missing action matches none of them and leaves the answer at
// FALSE_WORD.
HttpReply CardService::Handle(const Prepared& request)
{
    // The request belongs to the caller; the pointer is valid only during this call and is cleared
    // before the reply is built.
    m_request = &request;
    const auto& form = request.m_form;
    QByteArray answer = FALSE_WORD;
    QByteArray gzip;
    if (form)
    {
        // Actions for which a repeat would do harm, such as a second card or a second recording.
        // They run inside a transaction opened by Remembered, so they must not open their own.
        static const QHash<QString, Action> remembered = {
            {QStringLiteral("register"), &CardService::Register},
            {QStringLiteral("createsession"), &CardService::CreateSession},
            {QStringLiteral("handlevoicedata"), &CardService::HandleVoiceData},
            {QStringLiteral("registeruserfriends"), &CardService::RegisterUserFriends},
            {QStringLiteral("updatefriendsdetails"), &CardService::UpdateFriendsDetails},
        };
        // These either read or change nothing the second time, so a re-send is harmless by itself.
        static const QHash<QString, ListAction> lists = {
            {QStringLiteral("getmooddetails"), &CardService::GetMoodDetails},
            {QStringLiteral("sessions"), &CardService::Sessions},
        };
        // These run without a surrounding transaction. Those that make several changes that belong
        // together, AddFbidsToInviteeList and LikeSession, open one themselves.
        static const QHash<QString, Action> direct = {
            {QStringLiteral("validatecode"), &CardService::ValidateCode},
            {QStringLiteral("addtoinviteelist"), &CardService::AddToInviteeList},
            {QStringLiteral("registeruseractivity"), &CardService::RegisterUserActivity},
            {QStringLiteral("addfbidstoinviteelist"), &CardService::AddFbidsToInviteeList},
            {QStringLiteral("getsessiondetails"), &CardService::GetSessionDetails},
            {QStringLiteral("getassetlist"), &CardService::GetAssetList},
            {QStringLiteral("likesession"), &CardService::LikeSession},
            {QStringLiteral("unlikesession"), &CardService::UnlikeSession},
        };
        const QString action = form->value(QStringLiteral("action"));
        if (const auto it = remembered.constFind(action); it != remembered.constEnd())
            answer = Remembered(*form, *it);
        else if (const auto list = lists.constFind(action); list != lists.constEnd())
        {
            // Only list answers bring a gzip form with them; for other actions m_gzipBody stays
            // empty.
            const KeptAnswers::Answer kept = (this->*(*list))(*form);
            answer = kept.m_text;
            gzip = kept.m_gzip;
        }
        else if (const auto found = direct.constFind(action); found != direct.constEnd())
            answer = (this->*(*found))(*form);
    }
    m_request = nullptr;
    // The type follows from the first character, so actions need not state it. FALSE_WORD,
    // DONE_WORD and the time answered by LikeSession go out as plain text.
    const bool json = answer.startsWith('{') || answer.startsWith('[');
    HttpReply reply = HttpReply::Bytes(answer, json ? "application/json" : "text/plain; charset=utf-8");
    reply.m_gzipBody = gzip;
    return reply;
}

// The digest stands for the whole form, so a request that differs in any field covered by it is a
// new one. Failures are not stored, which lets the app send the same form again and have it tried
// afresh.
QByteArray CardService::Remembered(const Fields& form, Action action)
{
    const QByteArray& digest = m_request->m_digest;
    // A row older than the window counts as absent even if Prune has not removed it yet; the
    // INSERT OR REPLACE below then overwrites it.
    const QVariant earlier =
        m_database.Scalar(QStringLiteral("SELECT answer FROM answers WHERE digest = ? AND created >= ?"),
                          {digest, ServerClock::Text(ServerClock::Now().addSecs(-RESEND_WINDOW_SECONDS))});
    if (earlier.isValid())
        return earlier.toByteArray();
    Transaction transaction(m_database);
    if (!transaction.IsOpen())
        return FALSE_WORD;
    // Runs between opening the transaction and Commit, so the rows written by the action and the
    // stored answer are committed together. Returning early means that Commit is not reached.
    const QByteArray answer = (this->*action)(form);
    if (answer == FALSE_WORD)
        return answer;
    // The answer is stored with the change it reports, so neither survives a crash without the other.
    if (!m_database.Run(QStringLiteral("INSERT OR REPLACE INTO answers (digest, answer, created) VALUES (?, ?, ?)"),
                        {digest, answer, ServerClock::NowText()}) ||
        !transaction.Commit())
        return FALSE_WORD;
    return answer;
}

// Draws ids until one is unused. The table and column become part of the SQL text, because names
// cannot be bound as values, so callers must pass fixed names and never text from a request. The
// id itself is bound.
qint64 CardService::FreshId(const QString& table, const QString& column) const
{
    for (;;)
    {
        const qint64 id = QRandomGenerator::system()->bounded(MIN_ID, MAX_ID);
        if (!m_database.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, column), {id}).isValid())
            return id;
    }
}

QString CardService::FreshCode() const
{
    // sizeof counts the terminating zero of the literal, so 33 - 1 = 32 usable characters.
    const int alphabetSize = int(sizeof(CODE_ALPHABET)) - 1;
    for (;;)
    {
        QString code;
        for (int i = 0; i < CODE_LENGTH; ++i)
            code.append(QLatin1Char(CODE_ALPHABET[QRandomGenerator::system()->bounded(alphabetSize)]));
        // A code must lead to one card only, since ValidateCode finds the card by its code alone.
        if (!m_records.CardByCode(code))
            return code;
    }
}

// Creates the user on first contact and refreshes the details on later ones. The insert and both
// updates rely on the transaction held by Remembered, so a failure halfway leaves no half-filled
// user. An identical form within the window gets the first answer again, so `newUser` may still be
// true then.
QByteArray CardService::Register(const Fields& form)
{
    const QString fbid = form.value(QStringLiteral("fbuid"));
    const auto person = m_people.FindPerson(fbid);
    if (!person)
        return FALSE_WORD;
    const QString friends = form.value(QStringLiteral("friends"));
    // Checked before storing, because UpdateFriendsDetails later parses the stored text to find
    // its owner.
    if (!friends.isEmpty() && !FriendIds(friends))
        return FALSE_WORD;
    // The order must match the columns in the UPDATE below, as the values are bound by position:
    // the two names, these five, the activity time and last the muid.
    const QStringList textFields = {QStringLiteral("email"),  QStringLiteral("thumbnail"), QStringLiteral("gender"),
                                    QStringLiteral("birthday"), QStringLiteral("devicetoken")};
    for (const QString& field : textFields)
    {
        if (form.value(field).size() > MAX_TEXT_LENGTH)
            return FALSE_WORD;
    }
    // A known person keeps the muid; cards, recordings and the app refer to it.
    const auto existing = m_records.UserByFbid(fbid);
    const qint64 muid = existing ? existing->m_muid : FreshId(QStringLiteral("users"), QStringLiteral("muid"));
    const QString now = ServerClock::NowText();
    // A new user starts as a bare row, so that the UPDATE below can fill in new and known users
    // alike.
    if (!existing &&
        !m_database.Run(QStringLiteral("INSERT INTO users (muid, fbid, created) VALUES (?, ?, ?)"), {muid, fbid, now}))
        return FALSE_WORD;
    // The names are the people service's: the request carries no proof of who sends it.
    QVariantList values{person->m_first, person->m_last};
    for (const QString& field : textFields)
        values.append(form.value(field));
    values.append(now);
    values.append(muid);
    if (!m_database.Run(QStringLiteral("UPDATE users SET fname = ?, lname = ?, email = ?, thumbnail = ?, gender = ?,"
                                       " birthday = ?, devicetoken = ?, lastactivity = ? WHERE muid = ?"),
                        values))
        return FALSE_WORD;
    // A form without friends leaves the stored list as it was instead of clearing it.
    if (!friends.isEmpty() &&
        !m_database.Run(QStringLiteral("UPDATE users SET friends = ? WHERE muid = ?"), {friends, muid}))
        return FALSE_WORD;
    const QList<Asset> assets = m_catalogue.Assets();
    // The first character in the catalogue's order is offered as the default. With none there, the
    // app gets id -1 and an empty name.
    const auto character = std::find_if(assets.begin(), assets.end(),
                                        [](const Asset& asset) { return asset.m_type == Catalogue::CHARACTER_SPRITE; });
    return JsonText(QJsonObject{
        {QStringLiteral("muid"), muid},
        {QStringLiteral("charID"), character == assets.end() ? -1 : character->m_id},
        {QStringLiteral("charName"), character == assets.end() ? QString() : character->m_name},
        {QStringLiteral("newUser"), !existing},
    });
}

// Answers an object with the occasions and the person's cards, whereas Sessions answers the bare
// array of cards. Each passes its own action name, so the two answers are kept apart.
KeptAnswers::Answer CardService::GetMoodDetails(const Fields& form)
{
    return CardList(form, QStringLiteral("getmooddetails"),
                    [this](const UserRow& user, const QString& now)
                    {
                        return JsonText(QJsonObject{{QStringLiteral("events"), m_catalogue.EventsJson(m_publicUrl)},
                                                    {QStringLiteral("sessions"), m_records.ListRecordsOf(user, now)}});
                    });
}

KeptAnswers::Answer CardService::Sessions(const Fields& form)
{
    return CardList(form, QStringLiteral("sessions"),
                    [this](const UserRow& user, const QString& now)
                    { return QJsonDocument(m_records.ListRecordsOf(user, now)).toJson(QJsonDocument::Compact); });
}

KeptAnswers::Answer CardService::CardList(const Fields& form, const QString& action, const ListBuilder& build)
{
    // A list of many cards is a large answer and costs far more to build than to send; most asks find it unchanged.
    // It depends only on the database and on which send dates have passed (the occasions and the public address
    // are fixed while the server runs), so it is kept for as long as neither changes.
    const QString fbid = form.value(QStringLiteral("fbid"));
    // The line break separates the two parts; the action names contain none, so different pairs
    // cannot run together into one key.
    const QString key = action + QLatin1Char('\n') + fbid;
    const QString now = ServerClock::NowText();
    if (auto kept = m_keptLists.Find(key, m_database.Generation(), now))
        return *kept;
    const auto user = m_records.UserByFbid(fbid);
    // The refusal is not kept, so a person who registers gets a list at the next ask.
    if (!user)
        return {FALSE_WORD, {}};
    // Read before building: if the database changed during the build, the answer is filed under
    // the older generation and is not taken for a current one.
    const quint64 generation = m_database.Generation();
    // Time alone can change a list. If the next card is due at 12:00, a list built at 10:00 holds
    // only until then, even when nobody writes to the database.
    KeptAnswers::Span span{now, m_records.NextSendDateAfter(now)};
    return m_keptLists.Keep(key, build(*user, now), generation, std::move(span));
}

// Writes the MP3 of the current request and returns its bare file name, so it works only while
// Handle has m_request set. The caller owns the file from then on and must remove it if the rows
// that name it cannot be written.
std::optional<QString> CardService::StoreVoice(qint64 ssid)
{
    const auto& mp3 = m_request->m_voiceMp3;
    if (!mp3)
        return std::nullopt;
    // The random part is 64 bits as 16 hex digits, padded with zeros: card 123456 and the value
    // 255 give "123456-00000000000000ff.mp3". It keeps several voices of one card apart and keeps
    // the name from following from the card's id.
    const QString name = QStringLiteral("%1-%2.mp3").arg(ssid).arg(QRandomGenerator::system()->generate64(), 16, 16,
                                                                    QLatin1Char('0'));
    QSaveFile file(m_voicesDir + QLatin1Char('/') + name);
    // QSaveFile puts the file under its final name only at commit(), so a short write or a full
    // disk leaves no truncated voice there.
    if (!file.open(QIODevice::WriteOnly) || file.write(*mp3) != mp3->size() || !file.commit())
    {
        qCWarning(lcCards) << "cannot write" << file.fileName();
        return std::nullopt;
    }
    return name;
}

// Adds a voice to the end of a card and marks the card as changed through `enddate`. Both callers
// run under Remembered, so the order number is read and used within one transaction and a failed
// second statement is not committed.
bool CardService::AddRecording(qint64 ssid, qint64 muid, const QString& file, const QString& charId,
                               const QString& bgId, const QString& type)
{
    // MAX over no rows is NULL, which COALESCE turns into 0, so the first recording gets 1; after
    // recordings 1 to 3 the next gets 4.
    const int order =
        m_database.Scalar(QStringLiteral("SELECT COALESCE(MAX(ord), 0) + 1 FROM recordings WHERE ssid = ?"), {ssid})
            .toInt();
    const QString now = ServerClock::NowText();
    return m_database.Run(QStringLiteral("INSERT INTO recordings (ssid, muid, file, charid, bgid, rectype, ord, created)"
                                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {ssid, muid, file, charId, bgId, type, order, now}) &&
           m_database.Run(QStringLiteral("UPDATE sessions SET enddate = ? WHERE ssid = ?"), {now, ssid});
}

// Checks the whole form before it writes anything, then stores the voice, the card and its first
// recording in that order.
QByteArray CardService::CreateSession(const Fields& form)
{
    const auto host = m_records.UserByFbid(form.value(QStringLiteral("hostFBID")));
    const auto moodId = Id(form.value(QStringLiteral("moodID")));
    if (!host || !moodId || !m_catalogue.HasMood(int(*moodId)))
        return FALSE_WORD;
    const QString tlo = form.value(QStringLiteral("tloFBID"));
    // The recipient's id may be left out, but one that is given must belong to a known person.
    if (!tlo.isEmpty() && !m_people.FindPerson(tlo))
        return FALSE_WORD;
    const QString when = form.value(QStringLiteral("whentosend"));
    const QString type = form.value(QStringLiteral("recordingtype"));
    const QString charId = form.value(QStringLiteral("charselected")).trimmed();
    const QString bgId = form.value(QStringLiteral("bgselected")).trimmed();
    const QString name = form.value(QStringLiteral("sessionName")).simplified();
    const QString email = form.value(QStringLiteral("tloEmail"));
    // These checks stand before StoreVoice so that a refused form leaves no file behind. The
    // sprite checks also ensure that a character's id is not accepted as a background, or the
    // reverse.
    if ((when != QStringLiteral("now") && when != QStringLiteral("today") && when != QStringLiteral("later")) ||
        (type != QStringLiteral("solo") && type != QStringLiteral("chorus")) ||
        !m_catalogue.FindAsset(Catalogue::CHARACTER_SPRITE, charId) ||
        !m_catalogue.FindAsset(Catalogue::BACKGROUND_SPRITE, bgId) || name.size() > MAX_TEXT_LENGTH ||
        email.size() > MAX_TEXT_LENGTH)
        return FALSE_WORD;
    const auto send = SendMoment(when, form.value(QStringLiteral("date")), form.value(QStringLiteral("time")),
                                 form.value(QStringLiteral("zone")));
    if (!send)
        return FALSE_WORD;
    const qint64 ssid = FreshId(QStringLiteral("sessions"), QStringLiteral("ssid"));
    const auto voice = StoreVoice(ssid);
    if (!voice)
        return FALSE_WORD;
    const QString now = ServerClock::NowText();
    const QString code = FreshCode();
    // A planned time in the past is raised to the present. At 10:00, a card planned for 09:00 gets
    // 10:00 and is PUBLISHED at once, while one planned for 12:00 keeps its time and starts as
    // ACTIVE.
    const QDateTime sendUtc = std::max(*send, ServerClock::Parse(now));
    const QString status = sendUtc > ServerClock::Parse(now) ? CardRecords::ACTIVE : CardRecords::PUBLISHED;
    if (!m_database.Run(QStringLiteral("INSERT INTO sessions (ssid, code, name, hostmuid, moodid, eventid, tlofbid,"
                                       " tloemail, startdate, enddate, senddate, status, whentosend)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {ssid, code, name, host->m_muid, *moodId, m_catalogue.EventOfMood(int(*moodId)), tlo, email, now,
                         now, ServerClock::Text(sendUtc), status, when}) ||
        !AddRecording(ssid, host->m_muid, *voice, charId, bgId, type))
    {
        // The transaction covers only the database, so the file has to be removed by hand.
        QFile::remove(m_voicesDir + QLatin1Char('/') + *voice);
        return FALSE_WORD;
    }
    // Reads back the row just inserted, because Link works on a stored card.
    const auto card = m_records.CardById(ssid);
    return JsonText(QJsonObject{{QStringLiteral("ssid"), ssid},
                                {QStringLiteral("sscode"), code},
                                {QStringLiteral("ssStartTime"), now},
                                {QStringLiteral("sessionCustomData"), QStringLiteral("null")},
                                {QStringLiteral("html5PlayerLink"), m_records.Link(*card)}});
}

QByteArray CardService::ValidateCode(const Fields& form)
{
    // Codes are stored in capitals, so a typed " ab3k9z " is looked up as AB3K9Z.
    const auto card = m_records.CardByCode(form.value(QStringLiteral("code")).trimmed().toUpper());
    if (!card)
        return FALSE_WORD;
    return JsonText(m_records.Details(*card));
}

QByteArray CardService::GetSessionDetails(const Fields& form)
{
    const auto ssid = Id(form.value(QStringLiteral("sessionid")));
    // A malformed id and an unknown card both end as nullopt and get the same answer.
    const auto card = ssid ? m_records.CardById(*ssid) : std::nullopt;
    if (!card)
        return FALSE_WORD;
    return JsonText(m_records.Details(*card));
}

QByteArray CardService::AddToInviteeList(const Fields& form)
{
    const auto ssid = Id(form.value(QStringLiteral("ssid")));
    const auto muid = Id(form.value(QStringLiteral("muid")));
    const auto card = ssid ? m_records.CardById(*ssid) : std::nullopt;
    const auto user = muid ? m_records.UserByMuid(*muid) : std::nullopt;
    if (!card || !user || m_records.StatusOf(*card) == CardRecords::CANCELLED)
        return FALSE_WORD;
    // The form names the user by muid, but invitees are stored by fbid, as in
    // AddFbidsToInviteeList. Inviting somebody again is ignored by the database and still answered
    // as done.
    if (!m_database.Run(QStringLiteral("INSERT OR IGNORE INTO invitees (ssid, fbid) VALUES (?, ?)"),
                        {card->m_ssid, user->m_fbid}))
        return FALSE_WORD;
    return DONE_WORD;
}

QByteArray CardService::AddFbidsToInviteeList(const Fields& form)
{
    const auto ssid = Id(form.value(QStringLiteral("ssid")));
    const auto card = ssid ? m_records.CardById(*ssid) : std::nullopt;
    const auto host = card ? m_records.UserByMuid(card->m_hostMuid) : std::nullopt;
    // Empty parts are dropped, so "a,,b," gives two ids; a text of commas alone gives none and is
    // refused.
    const QStringList fbids = form.value(QStringLiteral("fbids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!card || !host || fbids.isEmpty())
        return FALSE_WORD;
    // Only the host's friends can be invited this way: an invitee may add messages to the card.
    for (const QString& fbid : fbids)
    {
        // The whole list is checked before the first insert, so one stranger in it means that
        // nobody is invited.
        if (!m_people.AreFriends(host->m_fbid, fbid.trimmed()))
            return FALSE_WORD;
    }
    // Either the whole list is added or none of it; a failed insert returns before Commit.
    Transaction transaction(m_database);
    for (const QString& fbid : fbids)
    {
        if (!m_database.Run(QStringLiteral("INSERT OR IGNORE INTO invitees (ssid, fbid) VALUES (?, ?)"),
                            {card->m_ssid, fbid.trimmed()}))
            return FALSE_WORD;
    }
    return transaction.Commit() ? DONE_WORD : FALSE_WORD;
}

QByteArray CardService::RegisterUserFriends(const Fields& form)
{
    const auto muid = Id(form.value(QStringLiteral("muid")));
    const auto user = muid ? m_records.UserByMuid(*muid) : std::nullopt;
    const QString friends = form.value(QStringLiteral("friends"));
    // Unlike in Register, the list is required here: an empty text is not a JSON object and is
    // refused.
    if (!user || !FriendIds(friends))
        return FALSE_WORD;
    if (!m_database.Run(QStringLiteral("UPDATE users SET friends = ? WHERE muid = ?"), {friends, user->m_muid}))
        return FALSE_WORD;
    return DONE_WORD;
}

QByteArray CardService::UpdateFriendsDetails(const Fields& form)
{
    // The request names nobody, so its owner is the one user whose stored friends are the same people.
    const QString friends = form.value(QStringLiteral("friends"));
    const auto ids = FriendIds(friends);
    // An empty list would match any user stored without friends, so it cannot identify an owner.
    if (!ids || ids->isEmpty())
        return FALSE_WORD;
    QList<qint64> owners;
    auto query = m_database.Run(QStringLiteral("SELECT muid, friends FROM users WHERE friends IS NOT NULL"));
    while (query && query->next())
    {
        // Compares sets of ids, so changed details or another order still match. A stored text
        // that does not parse gives nullopt, which never equals the filled `ids`.
        if (FriendIds(query->value(1).toString()) == ids)
            owners.append(query->value(0).toLongLong());
    }
    // With two users having the same friends the owner is ambiguous, and with none there is nobody
    // to update; both are refused rather than guessed.
    if (owners.size() != 1 ||
        !m_database.Run(QStringLiteral("UPDATE users SET friends = ? WHERE muid = ?"), {friends, owners.first()}))
        return FALSE_WORD;
    return DONE_WORD;
}

QByteArray CardService::RegisterUserActivity(const Fields& form)
{
    const auto muid = Id(form.value(QStringLiteral("muid")));
    // The user is looked up first because an UPDATE that matches no row is not an error, and an
    // unknown muid would otherwise be answered as done.
    if (!muid || !m_records.UserByMuid(*muid))
        return FALSE_WORD;
    if (!m_database.Run(QStringLiteral("UPDATE users SET lastactivity = ? WHERE muid = ?"),
                        {ServerClock::NowText(), *muid}))
        return FALSE_WORD;
    return DONE_WORD;
}

QByteArray CardService::GetAssetList(const Fields& form)
{
    const auto moodId = Id(form.value(QStringLiteral("moodid")));
    const auto list = moodId ? m_catalogue.AssetListJson(int(*moodId), m_publicUrl) : std::nullopt;
    if (!list)
        return FALSE_WORD;
    return JsonText(*list);
}

// Adds another person's message to an existing card. The mood must be a known one but is not
// stored, since the card keeps the mood it was created with.
QByteArray CardService::HandleVoiceData(const Fields& form)
{
    const auto ssid = Id(form.value(QStringLiteral("ssid")));
    const auto muid = Id(form.value(QStringLiteral("muid")));
    const auto moodId = Id(form.value(QStringLiteral("moodid")));
    const auto card = ssid ? m_records.CardById(*ssid) : std::nullopt;
    const auto user = muid ? m_records.UserByMuid(*muid) : std::nullopt;
    const QString charId = form.value(QStringLiteral("char")).trimmed();
    const QString bgId = form.value(QStringLiteral("bg")).trimmed();
    const QString type = form.value(QStringLiteral("recordingtype"));
    if (!card || !user || !moodId || !m_catalogue.HasMood(int(*moodId)) ||
        !m_catalogue.FindAsset(Catalogue::CHARACTER_SPRITE, charId) ||
        !m_catalogue.FindAsset(Catalogue::BACKGROUND_SPRITE, bgId) ||
        (type != QStringLiteral("solo") && type != QStringLiteral("chorus")) || !m_records.AcceptsMessages(*card) ||
        !m_records.MayTakePart(*card, user->m_fbid))
        return FALSE_WORD;
    // Written only after the checks on card, person and sprites, so a refusal leaves no file to
    // clean up.
    const auto voice = StoreVoice(card->m_ssid);
    if (!voice)
        return FALSE_WORD;
    if (!AddRecording(card->m_ssid, user->m_muid, *voice, charId, bgId, type))
    {
        QFile::remove(m_voicesDir + QLatin1Char('/') + *voice);
        return FALSE_WORD;
    }
    return DONE_WORD;
}

// Shared check of LikeSession and UnlikeSession. It does not look at the card's status;
// LikeSession does that itself, and a like can be withdrawn whatever the status is.
std::optional<CardRow> CardService::CardOfParticipant(const QString& ssidText, const QString& fbid) const
{
    const auto ssid = Id(ssidText);
    const auto card = ssid ? m_records.CardById(*ssid) : std::nullopt;
    if (!card || !m_records.UserByFbid(fbid) || !m_records.MayTakePart(*card, fbid))
        return std::nullopt;
    return card;
}

QByteArray CardService::LikeSession(const Fields& form)
{
    const QString fbid = form.value(QStringLiteral("fbid"));
    const auto card = CardOfParticipant(form.value(QStringLiteral("ssid")), fbid);
    if (!card)
        return FALSE_WORD;
    // Uses StatusOf rather than a stored field, as AddToInviteeList does, so that both judge a
    // card by the same rule.
    const QString status = m_records.StatusOf(*card);
    if (status != CardRecords::ACTIVE && status != CardRecords::PUBLISHED)
        return FALSE_WORD;
    // A like that is there already answers as it did the first time.
    const QVariant earlier =
        m_database.Scalar(QStringLiteral("SELECT answer FROM likes WHERE ssid = ? AND fbid = ?"), {card->m_ssid, fbid});
    if (earlier.isValid())
        return earlier.toByteArray();
    const QString now = ServerClock::NowText();
    // The like and the card's new `enddate` belong together, so neither is committed alone.
    Transaction transaction(m_database);
    // The time is stored both as the creation time and as the answer; the lookup above returns the
    // latter, so a like repeated an hour later still reports the first time.
    if (!m_database.Run(QStringLiteral("INSERT INTO likes (ssid, fbid, answer, created) VALUES (?, ?, ?, ?)"),
                        {card->m_ssid, fbid, now, now}) ||
        !m_database.Run(QStringLiteral("UPDATE sessions SET enddate = ? WHERE ssid = ?"), {now, card->m_ssid}) ||
        !transaction.Commit())
        return FALSE_WORD;
    return now.toUtf8();
}

QByteArray CardService::UnlikeSession(const Fields& form)
{
    const QString fbid = form.value(QStringLiteral("fbid"));
    const auto card = CardOfParticipant(form.value(QStringLiteral("ssid")), fbid);
    if (!card)
        return FALSE_WORD;
    // Deleting a like that is not there also succeeds, so a repeat is answered as done. The stored
    // answer goes with the row, and a later like gets a new time.
    if (!m_database.Run(QStringLiteral("DELETE FROM likes WHERE ssid = ? AND fbid = ?"), {card->m_ssid, fbid}))
        return FALSE_WORD;
    return DONE_WORD;
}
