#include "Database.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QUuid>

Q_LOGGING_CATEGORY(lcDatabase, "vemblo.server.database")

namespace
{
// Run in order at each Open, so each entry must be harmless on a file that already has it. IF NOT
// EXISTS skips an existing table whole: a column added here does not reach older files.
const char* const SCHEMA[] = {
    "CREATE TABLE IF NOT EXISTS users (muid INTEGER PRIMARY KEY, fbid TEXT NOT NULL UNIQUE, fname TEXT, lname TEXT,"
    " email TEXT, thumbnail TEXT, gender TEXT, birthday TEXT, devicetoken TEXT, friends TEXT, created TEXT,"
    " lastactivity TEXT)",
    "CREATE TABLE IF NOT EXISTS sessions (ssid INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE, name TEXT,"
    " hostmuid INTEGER NOT NULL, moodid INTEGER, eventid INTEGER, tlofbid TEXT, tloemail TEXT, startdate TEXT,"
    " enddate TEXT, senddate TEXT, status TEXT, whentosend TEXT)",
    "CREATE TABLE IF NOT EXISTS recordings (id INTEGER PRIMARY KEY AUTOINCREMENT, ssid INTEGER NOT NULL,"
    " muid INTEGER NOT NULL, file TEXT NOT NULL, charid TEXT, bgid TEXT, rectype TEXT, ord INTEGER, created TEXT)",
    "CREATE TABLE IF NOT EXISTS invitees (ssid INTEGER NOT NULL, fbid TEXT NOT NULL, PRIMARY KEY (ssid, fbid))",
    "CREATE TABLE IF NOT EXISTS likes (ssid INTEGER NOT NULL, fbid TEXT NOT NULL, answer TEXT, created TEXT,"
    " PRIMARY KEY (ssid, fbid))",
    "CREATE TABLE IF NOT EXISTS answers (digest TEXT PRIMARY KEY, answer BLOB, created TEXT)",
    "CREATE TABLE IF NOT EXISTS people (id TEXT PRIMARY KEY, first TEXT, last TEXT, gender TEXT, birthday TEXT,"
    " email TEXT, typedname TEXT UNIQUE)",
    "CREATE TABLE IF NOT EXISTS friendships (a TEXT NOT NULL, b TEXT NOT NULL, PRIMARY KEY (a, b))",
    "CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY, person TEXT NOT NULL, scopes TEXT, created TEXT)",
    "CREATE TABLE IF NOT EXISTS posts (id INTEGER PRIMARY KEY AUTOINCREMENT, person TEXT NOT NULL, target TEXT,"
    " name TEXT, caption TEXT, message TEXT, description TEXT, link TEXT, picture TEXT, outcome TEXT, created TEXT)",
    "CREATE TABLE IF NOT EXISTS devicetokens (token TEXT PRIMARY KEY, created TEXT, updated TEXT)",
    "CREATE INDEX IF NOT EXISTS recordings_by_session ON recordings (ssid, id)",
    "CREATE INDEX IF NOT EXISTS sessions_by_host ON sessions (hostmuid)",
    "CREATE INDEX IF NOT EXISTS invitees_by_fbid ON invitees (fbid)",
    // A person's card list finds the cards that the person received or recorded in by these.
    "CREATE INDEX IF NOT EXISTS sessions_by_recipient ON sessions (tlofbid)",
    "CREATE INDEX IF NOT EXISTS recordings_by_author ON recordings (muid)",
    // The next send date to come, which ends what a kept card list holds true for.
    "CREATE INDEX IF NOT EXISTS sessions_by_senddate ON sessions (senddate)",
};
} // namespace

bool Database::Open(const QString& filePath, QString* error)
{
    // A name of its own per object, because addDatabase replaces a connection that has the same
    // name.
    m_connectionName = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(filePath);
    if (!db.open())
    {
        *error = db.lastError().text();
        return false;
    }
    // WAL keeps every committed answer through a killed process; NORMAL sync is enough for that.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA busy_timeout=5000"})
    {
        if (!Run(QString::fromLatin1(pragma)))
        {
            *error = QStringLiteral("cannot set %1").arg(QString::fromLatin1(pragma));
            return false;
        }
    }
    if (!CreateTables())
    {
        *error = QStringLiteral("cannot create the tables");
        return false;
    }
    return true;
}

Database::~Database()
{
    // Every kept statement is finished before its connection closes.
    m_statements.clear();
    // No name means that Open never ran, so there is no connection to remove.
    if (m_connectionName.isEmpty())
        return;
    // The false keeps a closed connection from being opened just to be closed. The temporary
    // handle is gone before removeDatabase, which needs the connection to be out of use.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool Database::CreateTables()
{
    for (const char* statement : SCHEMA)
    {
        if (!Run(QString::fromLatin1(statement)))
            return false;
    }
    return true;
}

Database::Rows::~Rows()
{
    // Null for a moved-from Rows and for a statement that was prepared for one run only; neither
    // has a place to return to. Otherwise the place lies in the map, so Rows must not outlive the
    // Database.
    if (!m_home)
        return;
    finish();
    m_home->emplace(std::move(*this));
}

std::optional<QSqlQuery>* Database::Prepared(const QString& sql)
{
    if (const auto found = m_statements.find(sql); found != m_statements.end())
        return &found->second;
    QSqlQuery query(QSqlDatabase::database(m_connectionName));
    if (!query.prepare(sql))
    {
        qCWarning(lcDatabase) << "prepare failed:" << query.lastError().text() << sql;
        // Nothing is stored on failure, so the next run of the same text tries to prepare it
        // again.
        return nullptr;
    }
    return &m_statements.emplace(sql, std::move(query)).first->second;
}

std::optional<Database::Rows> Database::Run(const QString& sql, const QVariantList& values)
{
    std::optional<QSqlQuery>* home = Prepared(sql);
    if (!home)
        return std::nullopt;
    if (!*home)
    {
        // Its rows are still being read: this run gets a statement of its own.
        QSqlQuery own(QSqlDatabase::database(m_connectionName));
        if (!own.prepare(sql) || !Execute(own, sql, values))
            return std::nullopt;
        return Rows(std::move(own), nullptr);
    }
    // On failure the statement stays in its place, already finished by Execute, ready for the next
    // run.
    if (!Execute(**home, sql, values))
        return std::nullopt;
    QSqlQuery taken = std::move(**home);
    // An optional whose content was moved out still counts as filled; the reset is what marks the
    // statement as lent out.
    home->reset();
    return Rows(std::move(taken), home);
}

bool Database::Execute(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    // Positions count from 0, so the values must come in the order of the placeholders.
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values.at(i));
    const bool done = query.exec();
    // Every write goes through here, so this is the one place that marks the data as changed. A failed statement
    // counts too: it may have changed some rows before it failed.
    if (!done || !query.isSelect())
        ++m_generation;
    if (done)
        return true;
    qCWarning(lcDatabase) << "statement failed:" << query.lastError().text() << sql;
    // The failed statement may be a kept one; finishing it frees what it holds until it is run
    // again.
    query.finish();
    return false;
}

QVariant Database::Scalar(const QString& sql, const QVariantList& values)
{
    auto query = Run(sql, values);
    // A failed statement and an empty result look the same to the caller: both give an invalid
    // value.
    if (!query || !query->next())
        return {};
    return query->value(0);
}

bool Database::Begin()
{
    return QSqlDatabase::database(m_connectionName).transaction();
}

bool Database::Commit()
{
    // The generation needs no step here, since each write inside the transaction raised it in
    // Execute.
    return QSqlDatabase::database(m_connectionName).commit();
}

// Example: an insert raises the generation from 6 to 7 and a list is built at 7 with the new row;
// the rollback makes it 8, so that list no longer counts as current.
void Database::Rollback()
{
    // What was read inside the transaction may be undone.
    ++m_generation;
    QSqlDatabase::database(m_connectionName).rollback();
}
