/*
 * Answers requests about people, their logins, a small graph of friends and permissions, and drawn
 * pictures, from tables reached through one Database. Handle picks the route by path and method. A
 * login turns an id or a typed name into a person and stores a random token with its scopes; a
 * graph call brings that token back, and SessionOf turns it into the person and scopes that the
 * graph methods work with. No session is held in memory, so a changed scope or a deleted token
 * counts from the next request. The fixed people are found only once Seed has run.
 */
#include "PeopleService.h"

#include "AvatarPainter.h"
#include "Database.h"
#include "FormBody.h"
#include "ServerClock.h"
#include "Transaction.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace
{
// One row of the fixed people, as plain literals that are turned into database text when used.
// Inside PeopleService the bare name Seed means the method, so the loops there take their rows
// with auto.
struct Seed
{
    const char* m_id;
    const char* m_first;
    const char* m_last;
    const char* m_gender;
    // Month, day and year as in 03/14/1991, empty for a person who gives none, or the word that
    // TODAY holds.
    const char* m_birthday;
};

// "today" is resolved when asked, so one person always has a birthday on the day the app runs.
const QString TODAY = QStringLiteral("today");
// These ids have four digits and start with 1, so they cannot meet an id made from a typed name,
// which has ten digits and starts with 2. Seeding inserts but does not delete, so a changed id
// adds a person beside the old one.
const Seed SEEDS[] = {
    {"1001", "Ada", "Hart", "female", "03/14/1991"},     {"1002", "Ben", "Okafor", "male", "07/02/1988"},
    {"1003", "Chloe", "Martin", "female", "today"},      {"1004", "Dev", "Patel", "male", "11/23/1990"},
    {"1005", "Elena", "Rossi", "female", ""},            {"1006", "Felix", "Wagner", "male", "01/09/1985"},
    {"1007", "Grace", "Kim", "female", "05/30/1993"},    {"1008", "Hugo", "Silva", "male", ""},
    {"1009", "Isla", "Brown", "female", "09/12/1996"},   {"1010", "Jonas", "Berg", "male", "12/25/1979"},
    {"1011", "Keiko", "Tanaka", "female", "02/28/1992"}, {"1012", "Luca", "Moreau", "male", ""},
};
// Must stay a multiple of 4, since Login fills the bytes in whole 32-bit words: 24 bytes are 6
// words and come out as 48 hex digits.
constexpr int TOKEN_BYTES = 24;
// 60 days, which is 5,184,000 seconds; SessionOf counts them from the time stored with the token.
constexpr qint64 TOKEN_LIFETIME_SECONDS = 60LL * 24 * 3600;
constexpr int MAX_NAME_LENGTH = 60;
constexpr int MAX_POST_FIELD_LENGTH = 2000;
constexpr int MIN_PICTURE_SIZE = 16;
constexpr int MAX_PICTURE_SIZE = 512;
constexpr int DEFAULT_PICTURE_SIZE = 50;
// With the one-digit prefix this gives ids of ten digits. The idRange in PersonByTypedName has to
// be 10 to this power, or the padding no longer fits the numbers.
constexpr int TYPED_ID_DIGITS = 9;
const QString TYPED_ID_PREFIX = QStringLiteral("2");

// What Me asks PersonJson for. A name in this list is a wish, not a promise: empty values, a
// birthday without its scope and a false installed are left out of the answer.
const QStringList LOGIN_FIELDS = {QStringLiteral("id"),     QStringLiteral("name"),     QStringLiteral("first_name"),
                                  QStringLiteral("last_name"), QStringLiteral("gender"), QStringLiteral("email"),
                                  QStringLiteral("birthday"),  QStringLiteral("installed")};

// The error form of the people and graph routes: a JSON object with result "failed" and the
// reason, beside the HTTP status. Picture errors are plain text instead.
HttpReply Failed(int status, const QString& error)
{
    return HttpReply::Json(
        QJsonDocument(QJsonObject{{QStringLiteral("result"), QStringLiteral("failed")},
                                  {QStringLiteral("error"), error}}),
        status);
}

// Reads by position, so the SELECT must name id, first, last, gender, birthday and email in this
// order, and the query must stand on a row. The birthday comes out as stored, perhaps as the word
// today, so it goes through BirthdayText before it is shown.
Person PersonFrom(const QSqlQuery& query)
{
    return Person{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                  query.value(3).toString(), query.value(4).toString(), query.value(5).toString()};
}

// A token in the query wins over one in the form. For a request other than POST the form is empty,
// so there the query is the only source.
QString Token(const HttpRequest& request, const QMap<QString, QString>& form)
{
    const QString fromQuery = request.QueryValue(QStringLiteral("access_token"));
    return fromQuery.isEmpty() ? form.value(QStringLiteral("access_token")) : fromQuery;
}
} // namespace

PeopleService::PeopleService(Database& database, QString publicUrl)
    : m_database(database), m_publicUrl(std::move(publicUrl))
{
}

// Can run again on a filled database, since an insert that meets an existing row is ignored. The
// first statement that fails ends it before Commit.
bool PeopleService::Seed()
{
    Transaction transaction(m_database);
    for (const auto& seed : SEEDS)
    {
        const QString id = QString::fromLatin1(seed.m_id);
        const QString first = QString::fromLatin1(seed.m_first);
        const QString last = QString::fromLatin1(seed.m_last);
        const QString email = (first + QLatin1Char('.') + last).toLower() + QStringLiteral("@people.example");
        if (!m_database.Run(QStringLiteral("INSERT OR IGNORE INTO people (id, first, last, gender, birthday, email)"
                                           " VALUES (?, ?, ?, ?, ?, ?)"),
                            {id, first, last, QString::fromLatin1(seed.m_gender),
                             QString::fromLatin1(seed.m_birthday), email}))
            return false;
        // A friendship is two rows, one from each side, because AreFriends and Friends search by
        // column a alone. The two loops meet every pair from both ends, so one insert per step is
        // enough: 12 people give 12 times 11, or 132 rows.
        for (const auto& other : SEEDS)
        {
            // Compares pointers, not text. That works because both loops walk the same array; it
            // keeps people from being their own friends.
            if (other.m_id == seed.m_id)
                continue;
            if (!m_database.Run(QStringLiteral("INSERT OR IGNORE INTO friendships (a, b) VALUES (?, ?)"),
                                {id, QString::fromLatin1(other.m_id)}))
                return false;
        }
    }
    return transaction.Commit();
}

// Empty both for an unknown id and for a failed query. The birthday is already resolved here, so a
// caller can give it out as it stands.
std::optional<Person> PeopleService::FindPerson(const QString& id) const
{
    auto query = m_database.Run(
        QStringLiteral("SELECT id, first, last, gender, birthday, email FROM people WHERE id = ?"), {id});
    if (!query || !query->next())
        return std::nullopt;
    Person person = PersonFrom(*query);
    person.m_birthday = BirthdayText(person.m_birthday);
    return person;
}

// Asks only for the row from a to b; the order does not matter as long as every writer stores both
// directions. Nobody is stored as her own friend, so Feed tests for one's own wall separately.
bool PeopleService::AreFriends(const QString& a, const QString& b) const
{
    return m_database.Scalar(QStringLiteral("SELECT 1 FROM friendships WHERE a = ? AND b = ?"), {a, b}).isValid();
}

// The path has to fit the picture pattern in Handle. The slash is added here, so a public URL that
// ends in one would give two.
QString PeopleService::PictureUrl(const QString& id) const
{
    return m_publicUrl + QLatin1Char('/') + id + QStringLiteral("/picture");
}

// Changes only the word today, by the local date of the server: on 14 March it becomes 03/14/1990.
QString PeopleService::BirthdayText(const QString& stored)
{
    constexpr int birthdayYear = 1990;
    if (stored != TODAY)
        return stored;
    const QDate today = QDate::currentDate();
    // 1990 has no 29 February; that date would be invalid and print as empty text, so on a leap
    // day the 28th is given.
    return QDate(birthdayYear, today.month(), today.day() == 29 && today.month() == 2 ? 28 : today.day())
        .toString(QStringLiteral("MM/dd/yyyy"));
}

// An empty result means that the path does not belong to this service. A path under /people/ or
// /graph/ gets a reply in any case, if only a 404.
std::optional<HttpReply> PeopleService::Handle(const HttpRequest& request)
{
    // Tested first, as a picture path begins with the id itself and has no prefix to go by. Up to
    // 20 digits leaves room for both the seeded ids of four digits and the made ones of ten.
    static const QRegularExpression picture(QStringLiteral("^/([0-9]{1,20})/picture$"));
    const auto pictureMatch = picture.match(request.m_path);
    if (pictureMatch.hasMatch())
    {
        if (request.m_method != "GET")
            return HttpReply::Status(HttpReply::METHOD_NOT_ALLOWED, "GET only");
        return Picture(pictureMatch.captured(1), request);
    }
    const bool isPeople = request.m_path == QStringLiteral("/people") || request.m_path.startsWith(QStringLiteral("/people/"));
    const bool isGraph = request.m_path.startsWith(QStringLiteral("/graph/"));
    if (!isPeople && !isGraph)
        return std::nullopt;
    // Stays empty unless the request is a POST. A body that does not parse ends the request with
    // 400 before a route is chosen, so even on an unknown path.
    QMap<QString, QString> form;
    if (request.m_method == "POST")
    {
        const auto parsed = FormBody::Parse(request.m_body);
        if (!parsed)
            return Failed(HttpReply::BAD_REQUEST, QStringLiteral("malformed form"));
        form = *parsed;
    }
    if (request.m_path == QStringLiteral("/people") && request.m_method == "GET")
        return ListPeople();
    if (request.m_path == QStringLiteral("/people/login") && request.m_method == "POST")
        return Login(form);
    if (request.m_path == QStringLiteral("/people/logout") && request.m_method == "POST")
        return Logout(form);
    // Passes on what follows the prefix: /graph/me/friends becomes me/friends.
    if (isGraph)
        return Graph(request, request.m_path.mid(QStringLiteral("/graph/").size()), form);
    return Failed(HttpReply::NOT_FOUND, QStringLiteral("no such path"));
}

HttpReply PeopleService::ListPeople() const
{
    QJsonArray people;
    // The first sort key is 0 for seeded people and 1 for those made from a typed name, so the
    // seeded ones lead the list and each group is sorted by name. The id settles equal names,
    // which keeps the order stable.
    auto query = m_database.Run(QStringLiteral("SELECT id, first, last, gender, birthday, email FROM people"
                                               " ORDER BY typedname IS NOT NULL, first, last, id"));
    while (query && query->next())
    {
        const Person person = PersonFrom(*query);
        people.append(QJsonObject{{QStringLiteral("id"), person.m_id},
                                  {QStringLiteral("name"), person.FullName()},
                                  {QStringLiteral("first_name"), person.m_first},
                                  {QStringLiteral("last_name"), person.m_last},
                                  {QStringLiteral("picture"), PictureUrl(person.m_id)}});
    }
    return HttpReply::Json(QJsonDocument(QJsonObject{{QStringLiteral("data"), people}}));
}

// Looks for a person typed before, then for a seeded one, and makes a new one last. Empty stands
// for a blank name, one over 60 characters or a failed write; Login answers all of these with 404.
std::optional<Person> PeopleService::PersonByTypedName(const QString& typed)
{
    // Trims the ends and makes each run of white space one space, so "  ada   HART " gets the key
    // "ada hart" and finds the seeded Ada Hart. The length is checked after this.
    const QString name = typed.simplified();
    if (name.isEmpty() || name.size() > MAX_NAME_LENGTH)
        return std::nullopt;
    const QString key = name.toLower();
    const QVariant known = m_database.Scalar(QStringLiteral("SELECT id FROM people WHERE typedname = ?"), {key});
    if (known.isValid())
        return FindPerson(known.toString());
    // The whole name of a seeded person is that person, as if picked from the list; a second person of that name
    // would be made otherwise, and listed among her own friends.
    const QVariant listed = m_database.Scalar(
        QStringLiteral("SELECT id FROM people WHERE typedname IS NULL AND lower(first || ' ' || last) = ?"), {key});
    if (listed.isValid())
        return FindPerson(listed.toString());
    // The id comes from the name itself, so the same name is the same person even in a new data folder.
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
    // Builds the number from the first 8 bytes of the digest, highest byte first, so it does not
    // depend on the byte order of the machine.
    quint64 number = 0;
    for (int i = 0; i < 8; ++i)
        number = (number << 8) | quint8(digest.at(i));
    constexpr quint64 idRange = 1000000000ULL;
    QString id;
    for (quint64 step = 0;; ++step)
    {
        // A remainder of 42 gives 2000000042. When an id is taken the next number is tried, and
        // 999999999 is followed by 0, so the search stays within the ten-digit ids.
        id = TYPED_ID_PREFIX + QStringLiteral("%1").arg((number + step) % idRange, TYPED_ID_DIGITS, 10, QLatin1Char('0'));
        if (!m_database.Scalar(QStringLiteral("SELECT 1 FROM people WHERE id = ?"), {id}).isValid())
            break;
    }
    // Cuts at the first space only: "Anna Maria Bell" gives Anna and Maria Bell. A single word
    // leaves the last name empty.
    const int space = name.indexOf(QLatin1Char(' '));
    const QString first = space < 0 ? name : name.left(space);
    const QString last = space < 0 ? QString() : name.mid(space + 1);
    // Opened once the lookups are done. The person and her friendships belong together, so Commit
    // comes after the last of them and a failed statement returns before it.
    Transaction transaction(m_database);
    if (!m_database.Run(QStringLiteral("INSERT INTO people (id, first, last, gender, birthday, email, typedname)"
                                       " VALUES (?, ?, ?, '', '', '', ?)"),
                        {id, first, last, key}))
        return std::nullopt;
    // A new person knows the seeded people, so that there is someone to send a card to.
    for (const auto& seed : SEEDS)
    {
        const QString other = QString::fromLatin1(seed.m_id);
        // Writes both directions in one statement, as AreFriends and Friends need. People made
        // from typed names are not linked to one another here.
        if (!m_database.Run(QStringLiteral("INSERT OR IGNORE INTO friendships (a, b) VALUES (?, ?), (?, ?)"),
                            {id, other, other, id}))
            return std::nullopt;
    }
    if (!transaction.Commit())
        return std::nullopt;
    return FindPerson(id);
}

// An id in the form decides alone: when it is unknown, a name beside it is not tried. A login adds
// a token and leaves the person's earlier ones in place.
HttpReply PeopleService::Login(const QMap<QString, QString>& form)
{
    std::optional<Person> person;
    if (form.contains(QStringLiteral("id")))
        person = FindPerson(form.value(QStringLiteral("id")));
    else if (form.contains(QStringLiteral("name")))
        person = PersonByTypedName(form.value(QStringLiteral("name")));
    if (!person)
        return Failed(HttpReply::NOT_FOUND, QStringLiteral("no such person"));
    // The extra permission is never part of a login: the app asks for it on its own.
    QStringList scopes;
    for (const QString& scope : form.value(QStringLiteral("scope")).split(QLatin1Char(','), Qt::SkipEmptyParts))
    {
        if (scope.trimmed() != EXTRA_PERMISSION)
            scopes.append(scope.trimmed());
    }
    // A scope of "user_birthday, friends_birthday,user_birthday" is stored as user_birthday alone.
    // The granted field of the reply tells the app what was kept.
    scopes.removeDuplicates();
    QByteArray random(TOKEN_BYTES, Qt::Uninitialized);
    // The count is in 32-bit words, not bytes, hence the division. It has to cover the whole
    // array, which starts uninitialised.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), TOKEN_BYTES / sizeof(quint32));
    const QString token = QString::fromLatin1(random.toHex());
    if (!m_database.Run(QStringLiteral("INSERT INTO tokens (token, person, scopes, created) VALUES (?, ?, ?, ?)"),
                        {token, person->m_id, scopes.join(QLatin1Char(',')), ServerClock::NowText()}))
        return Failed(HttpReply::SERVER_ERROR, QStringLiteral("cannot store the login"));
    return HttpReply::Json(QJsonDocument(QJsonObject{
        {QStringLiteral("access_token"), token},
        {QStringLiteral("expires"), double(ServerClock::Now().toSecsSinceEpoch() + TOKEN_LIFETIME_SECONDS)},
        {QStringLiteral("id"), person->m_id},
        {QStringLiteral("name"), person->FullName()},
        {QStringLiteral("granted"), scopes.join(QLatin1Char(','))}}));
}

// Takes the token from the form, not from the query. An unknown or missing token deletes nothing
// and gets the same answer, so a logout can be repeated.
HttpReply PeopleService::Logout(const QMap<QString, QString>& form)
{
    m_database.Run(QStringLiteral("DELETE FROM tokens WHERE token = ?"), {form.value(QStringLiteral("access_token"))});
    return HttpReply::Json(QJsonDocument(QJsonObject{{QStringLiteral("result"), QStringLiteral("logged_out")}}));
}

std::optional<PeopleService::Session> PeopleService::SessionOf(const QString& token) const
{
    if (token.isEmpty())
        return std::nullopt;
    auto query = m_database.Run(QStringLiteral("SELECT person, scopes, created FROM tokens WHERE token = ?"), {token});
    if (!query || !query->next())
        return std::nullopt;
    // A token of exactly 60 days still counts; one second more and it is refused. The row itself
    // stays in the table.
    if (ServerClock::Parse(query->value(2).toString()).secsTo(ServerClock::Now()) > TOKEN_LIFETIME_SECONDS)
        return std::nullopt;
    const QStringList scopes = query->value(1).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    return Session{query->value(0).toString(), QSet<QString>(scopes.begin(), scopes.end())};
}

// The token is checked before the path, so without a valid one even an unknown path gets 401, not
// 404. Each route starts at me, the person of the token; no path names someone else.
HttpReply PeopleService::Graph(const HttpRequest& request, const QString& path, const QMap<QString, QString>& form)
{
    const QString token = Token(request, form);
    const auto session = SessionOf(token);
    if (!session)
        return Failed(HttpReply::UNAUTHORIZED, QStringLiteral("no valid access_token"));
    const bool get = request.m_method == "GET";
    if (path == QStringLiteral("me") && get)
        return Me(*session);
    if (path == QStringLiteral("me/friends") && get)
        return Friends(*session, request.QueryValue(QStringLiteral("fields")));
    if (path == QStringLiteral("me/permissions") && get)
        return Permissions(*session);
    if (path == QStringLiteral("me/permissions") && request.m_method == "POST")
        return GrantPermission(token, *session, form);
    if (path == QStringLiteral("me/feed") && request.m_method == "POST")
        return Feed(*session, form);
    return Failed(HttpReply::NOT_FOUND, QStringLiteral("no such Graph path"));
}

// The id is in the object whatever the fields say, and a field name not known here is passed over.
// The caller decides on withBirthday, because one's own birthday and those of friends hang on
// different scopes.
QJsonObject PeopleService::PersonJson(const Person& person, const QStringList& fields, bool withBirthday) const
{
    // Installed means that a users row has this id as its fbid. The key is written only when that
    // is true, so its absence is the no.
    const bool installed =
        m_database.Scalar(QStringLiteral("SELECT 1 FROM users WHERE fbid = ?"), {person.m_id}).isValid();
    QJsonObject object{{QStringLiteral("id"), person.m_id}};
    for (const QString& field : fields)
    {
        if (field == QStringLiteral("name"))
            object.insert(field, person.FullName());
        else if (field == QStringLiteral("first_name"))
            object.insert(field, person.m_first);
        else if (field == QStringLiteral("last_name"))
            object.insert(field, person.m_last);
        else if (field == QStringLiteral("gender") && !person.m_gender.isEmpty())
            object.insert(field, person.m_gender);
        else if (field == QStringLiteral("email") && !person.m_email.isEmpty())
            object.insert(field, person.m_email);
        else if (field == QStringLiteral("birthday") && withBirthday && !person.m_birthday.isEmpty())
            object.insert(field, person.m_birthday);
        else if (field == QStringLiteral("installed") && installed)
            object.insert(field, true);
        else if (field == QStringLiteral("devices"))
            object.insert(field, QJsonArray{});
    }
    return object;
}

// One's own birthday needs the scope user_birthday, which a login can grant. FindPerson has
// already resolved the birthday.
HttpReply PeopleService::Me(const Session& session) const
{
    const auto person = FindPerson(session.m_person);
    if (!person)
        return Failed(HttpReply::NOT_FOUND, QStringLiteral("no such person"));
    return HttpReply::Json(QJsonDocument(
        PersonJson(*person, LOGIN_FIELDS, session.m_scopes.contains(QStringLiteral("user_birthday")))));
}

// Fields is a comma list such as "name, birthday"; spaces around the names are dropped. An empty
// list gives objects with only an id.
HttpReply PeopleService::Friends(const Session& session, const QString& fields) const
{
    QStringList wanted = fields.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& field : wanted)
        field = field.trimmed();
    QJsonArray friends;
    auto query = m_database.Run(QStringLiteral("SELECT p.id, p.first, p.last, p.gender, p.birthday, p.email"
                                               " FROM friendships f JOIN people p ON p.id = f.b WHERE f.a = ?"
                                               " ORDER BY p.first, p.last, p.id"),
                                {session.m_person});
    const bool birthdays = session.m_scopes.contains(EXTRA_PERMISSION);
    while (query && query->next())
    {
        Person person = PersonFrom(*query);
        // These rows come straight from the join and not through FindPerson, so without this step
        // the bare word today would go out as a birthday.
        person.m_birthday = BirthdayText(person.m_birthday);
        friends.append(PersonJson(person, wanted, birthdays));
    }
    return HttpReply::Json(QJsonDocument(QJsonObject{{QStringLiteral("data"), friends}}));
}

// The answer is a list with one object, in which a key with value 1 stands for a permission held,
// as in {"data":[{"friends_birthday":1,"installed":1}]}.
HttpReply PeopleService::Permissions(const Session& session) const
{
    QJsonObject granted{{QStringLiteral("installed"), 1}};
    for (const QString& scope : session.m_scopes)
        granted.insert(scope, 1);
    return HttpReply::Json(QJsonDocument(QJsonObject{{QStringLiteral("data"), QJsonArray{granted}}}));
}

// The counterpart of Login, which strips this permission: here it is the only one accepted. The
// token stays the same and its row gets the wider scopes. Asking twice changes nothing, since the
// scopes are a set.
HttpReply PeopleService::GrantPermission(const QString& token, const Session& session,
                                         const QMap<QString, QString>& form)
{
    const QString permission = form.value(QStringLiteral("permission")).trimmed();
    if (permission != EXTRA_PERMISSION)
        return Failed(HttpReply::BAD_REQUEST, QStringLiteral("only friends_birthday can be asked for"));
    QSet<QString> scopes = session.m_scopes;
    scopes.insert(permission);
    QStringList list(scopes.begin(), scopes.end());
    // A QSet has no fixed order; sorting makes the stored text the same for the same scopes.
    list.sort();
    if (!m_database.Run(QStringLiteral("UPDATE tokens SET scopes = ? WHERE token = ?"),
                        {list.join(QLatin1Char(',')), token}))
        return Failed(HttpReply::SERVER_ERROR, QStringLiteral("cannot store the permission"));
    return HttpReply::Json(QJsonDocument(QJsonObject{
        {QStringLiteral("access_token"), token},
        {QStringLiteral("expires"), double(ServerClock::Now().toSecsSinceEpoch() + TOKEN_LIFETIME_SECONDS)},
        {QStringLiteral("granted"), permission}}));
}

// Records failed and cancelled posts as well as sent ones. An unknown outcome is the exception: it
// is refused before anything is stored. A missing outcome counts as post.
HttpReply PeopleService::Feed(const Session& session, const QMap<QString, QString>& form)
{
    const QString outcome = form.value(QStringLiteral("outcome"), QStringLiteral("post"));
    if (outcome != QStringLiteral("post") && outcome != QStringLiteral("cancel"))
        return Failed(HttpReply::BAD_REQUEST, QStringLiteral("outcome is post or cancel"));
    const QString target = form.value(QStringLiteral("to"));
    QString error;
    // An empty target passes, and so does the person's own id, which AreFriends would not find.
    if (!target.isEmpty() && target != session.m_person && !AreFriends(session.m_person, target))
        error = QStringLiteral("can post only to a friend's wall");
    const QString link = form.value(QStringLiteral("link"));
    if (error.isEmpty() && !link.isEmpty() && !link.startsWith(QStringLiteral("http://")) &&
        !link.startsWith(QStringLiteral("https://")))
        error = QStringLiteral("link must be a web address");
    // The order must match the columns of the INSERT below from name to picture, since the values
    // are bound by position.
    const QStringList fields = {QStringLiteral("name"),    QStringLiteral("caption"),     QStringLiteral("message"),
                                QStringLiteral("description"), QStringLiteral("link"), QStringLiteral("picture")};
    QVariantList values{session.m_person, target};
    for (const QString& field : fields)
    {
        // A field of exactly 2000 characters passes. The loop goes on after an error because the
        // row needs a value for each column; a length error replaces an earlier one, and the last
        // long field is the one reported.
        if (form.value(field).size() > MAX_POST_FIELD_LENGTH)
            error = QStringLiteral("%1 is too long").arg(field);
        values.append(form.value(field));
    }
    // An error outranks the outcome asked for: a cancelled post with a bad link is stored as
    // failed.
    const QString result = !error.isEmpty()                      ? QStringLiteral("failed")
                           : outcome == QStringLiteral("cancel") ? QStringLiteral("cancelled")
                                                                 : QStringLiteral("posted");
    values.append(result);
    values.append(ServerClock::NowText());
    auto inserted = m_database.Run(QStringLiteral("INSERT INTO posts (person, target, name, caption, message,"
                                                  " description, link, picture, outcome, created)"
                                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                   values);
    if (!inserted)
        return Failed(HttpReply::SERVER_ERROR, QStringLiteral("cannot store the post"));
    // Comes after the insert, so that the refused post is on record before the caller gets its
    // 400.
    if (!error.isEmpty())
        return Failed(HttpReply::BAD_REQUEST, error);
    return HttpReply::Json(QJsonDocument(QJsonObject{{QStringLiteral("result"), result},
                                                     {QStringLiteral("id"), inserted->lastInsertId().toLongLong()}}));
}

// Needs no token, unlike the graph routes, so the address from PictureUrl works by itself in a
// list of people.
HttpReply PeopleService::Picture(const QString& id, const HttpRequest& request) const
{
    const auto person = FindPerson(id);
    if (!person)
        return HttpReply::Status(HttpReply::NOT_FOUND, "no such person");
    // Width and height are read separately. A missing or non-numeric value gives 50, while a
    // number is pulled into the range: 5 becomes 16 and 9000 becomes 512.
    const auto size = [&](const QString& key) {
        bool ok = false;
        const int value = request.QueryValue(key).toInt(&ok);
        return ok ? std::clamp(value, MIN_PICTURE_SIZE, MAX_PICTURE_SIZE) : DEFAULT_PICTURE_SIZE;
    };
    const QImage image = AvatarPainter::Paint(*person, QSize(size(QStringLiteral("width")), size(QStringLiteral("height"))));
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes into png, so the encoded image is in memory when the reply is built. The
    // device must be open before the image is saved to it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    HttpReply reply = HttpReply::Bytes(png, "image/png");
    reply.AddHeader("Cache-Control", "max-age=3600");
    return reply;
}
