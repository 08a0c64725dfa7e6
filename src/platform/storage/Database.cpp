#include "platform/storage/Database.h"

#include "platform/storage/StorageFolder.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

namespace
{
Q_LOGGING_CATEGORY(lcDatabase, "vr.storage.database")
}

namespace platform
{

namespace
{
const QString DRIVER = QStringLiteral("QSQLITE");

// Runs fn on a later turn of the event loop while guard lives.
void Later(const std::weak_ptr<char>& guard, std::function<void()> fn)
{
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [guard, fn = std::move(fn)]
                       {
                           if (!guard.expired())
                               fn();
                       });
}
} // namespace

Database::Database(QString fileName)
    : m_path(StorageFolder::Instance().PathOf(fileName)),
      m_connection(QStringLiteral("vr-database-%1").arg(reinterpret_cast<quintptr>(this), 0, 16))
{
}

Database::~Database()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

void Database::Open(const Owner& owner, OpenedFn opened, FailFn failed)
{
    if (m_state != State::Closed)
        return;
    m_state = State::Opening;
    Later(m_alive, [this, owner = owner.LifeToken(), opened = std::move(opened), failed = std::move(failed)]
          { OpenNow(owner, opened, failed); });
}

void Database::OpenNow(const std::weak_ptr<const void>& owner, const OpenedFn& opened, const FailFn& failed)
{
    if (m_path.isEmpty())
        m_openError = QStringLiteral("The storage folder is not set");
    else
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(DRIVER, m_connection);
        db.setDatabaseName(m_path);
        if (!db.open())
            m_openError = db.lastError().text();
    }
    m_state = m_openError.isEmpty() ? State::Open : State::Failed;
    if (m_state == State::Failed)
        qCWarning(lcDatabase) << "cannot open" << m_path << ":" << m_openError;
    ScheduleNext();
    if (owner.expired())
        return;
    if (m_state == State::Open && opened)
        opened();
    else if (m_state == State::Failed && failed)
        failed(m_openError);
}

void Database::Execute(const QString& sql, const QVariantMap& values, const Owner& owner, RowsFn done, FailFn failed)
{
    m_waiting.push_back({sql, values, owner.LifeToken(), std::move(done), std::move(failed)});
    ScheduleNext();
}

void Database::ScheduleNext()
{
    if (m_scheduled || m_waiting.empty() || m_state == State::Closed || m_state == State::Opening)
        return;
    m_scheduled = true;
    Later(m_alive, [this] { RunNext(); });
}

void Database::RunNext()
{
    m_scheduled = false;
    if (m_waiting.empty())
        return;
    const Statement statement = std::move(m_waiting.front());
    m_waiting.pop_front();
    auto [rows, error] = m_state == State::Open ? Run(statement) : std::pair{Rows{}, std::optional{m_openError}};
    // The next statement is on its way before this outcome is told, since the callback may end this database.
    ScheduleNext();
    if (statement.owner.expired())
        return;
    if (!error && statement.done)
        statement.done(rows);
    else if (error && statement.failed)
        statement.failed(*error);
}

std::pair<Database::Rows, std::optional<QString>> Database::Run(const Statement& statement) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.prepare(statement.sql))
        return {{}, query.lastError().text()};
    for (auto it = statement.values.begin(); it != statement.values.end(); ++it)
    {
        const QString& key = it.key();
        query.bindValue(key.startsWith(QLatin1Char(':')) ? key : QLatin1Char(':') + key, it.value());
    }
    if (!query.exec())
    {
        qCInfo(lcDatabase) << "statement failed:" << query.lastError().text();
        return {{}, query.lastError().text()};
    }
    Rows rows;
    while (query.next())
    {
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), record.value(i));
        rows.push_back(std::move(row));
    }
    return {rows, std::nullopt};
}

} // namespace platform
