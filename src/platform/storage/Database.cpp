#include "platform/storage/Database.h"

#include "platform/storage/StorageFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <atomic>

namespace
{
Q_LOGGING_CATEGORY(lcDatabase, "vr.storage.database")
}

namespace platform
{

namespace
{
const QString DRIVER = QStringLiteral("QSQLITE");
const QString IN_MEMORY = QStringLiteral(":memory:");

// From the database's thread: runs fn on the UI thread, on a later turn, while guard lives.
void Tell(const std::weak_ptr<char>& guard, std::function<void()> fn)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, fn = std::move(fn)]
        {
            if (!guard.expired())
                fn();
        },
        Qt::QueuedConnection);
}
} // namespace

struct Database::Connection
{
    QString path;
    QString name;
    // Known once the open has run; what every later statement fails with when it did not open.
    QString openError;
    // Set when the file could not be opened and the database lives in memory instead.
    bool inMemory = false;
    // Set by the UI thread when the database goes: what has not begun by then is not run.
    std::atomic<bool> closing = false;

    QString Open()
    {
        openError.clear();
        if (path.isEmpty())
            openError = QStringLiteral("The storage folder is not set");
        else if (!OpenAt(inMemory ? IN_MEMORY : path))
        {
            qCWarning(lcDatabase) << "cannot open" << path << ":" << openError << "; it is kept in memory";
            inMemory = true;
            openError.clear();
            OpenAt(IN_MEMORY);
        }
        return openError;
    }

    bool OpenAt(const QString& file)
    {
        Close();
        QSqlDatabase db = QSqlDatabase::addDatabase(DRIVER, name);
        db.setDatabaseName(file);
        if (db.open())
            return true;
        openError = db.lastError().text();
        return false;
    }

    void MoveAside() const
    {
        const QString aside = path + QLatin1String(DAMAGED_SUFFIX);
        QFile::remove(aside);
        if (!QFile::rename(path, aside))
            QFile::remove(path);
        qCWarning(lcDatabase) << "a damaged database was moved aside to" << aside;
    }

    void Close()
    {
        if (!QSqlDatabase::contains(name))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // The outcome of one statement: its rows, or the error.
    std::pair<Rows, std::optional<QString>> Run(const Statement& statement) const
    {
        if (!openError.isEmpty())
            return {{}, openError};
        QSqlQuery query(QSqlDatabase::database(name, false));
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
};

Database::Database(QString fileName) : m_connection(std::make_shared<Connection>())
{
    m_connection->path = StorageFolder::Instance().PathOf(fileName);
    m_connection->name = QStringLiteral("vr-database-%1").arg(reinterpret_cast<quintptr>(this), 0, 16);
}

Database::~Database()
{
    if (!m_thread)
        return;
    m_connection->closing = true;
    // The connection closes on its own thread, behind the statements already sent, and only then is the thread told
    // to end, from here. A thread that ended itself from inside that call could take its event loop away while the
    // call was still being handed to it, and the hand-over then woke a loop that was gone.
    if (m_thread->isRunning())
        QMetaObject::invokeMethod(
            m_worker.get(), [connection = m_connection] { connection->Close(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    m_worker.reset();
}

void Database::Open(const Owner& owner, OpenedFn opened, FailFn failed)
{
    if (m_state != State::Closed)
        return;
    m_state = State::Opening;
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("vr-database"));
    m_worker = std::make_unique<QObject>();
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
    m_opening = {owner.LifeToken(), std::move(opened), std::move(failed)};
    QMetaObject::invokeMethod(
        m_worker.get(),
        [this, connection = m_connection, guard = std::weak_ptr<char>(m_alive)]
        {
            const QString error = connection->Open();
            Tell(guard, [this, error, inMemory = connection->inMemory] { OnOpened(error, inMemory); });
        },
        Qt::QueuedConnection);
    for (Statement& statement : m_unsent)
        Send(std::move(statement));
    m_unsent.clear();
}

void Database::MoveAsideAndRenew(const Owner& owner, OpenedFn opened, FailFn failed)
{
    Reopen(Reopening::MoveAside, owner, std::move(opened), std::move(failed));
}

void Database::KeepInMemory(const Owner& owner, OpenedFn opened)
{
    Reopen(Reopening::InMemory, owner, std::move(opened), {});
}

void Database::Reopen(Reopening how, const Owner& owner, OpenedFn opened, FailFn failed)
{
    if (m_state == State::Closed)
        return Open(owner, std::move(opened), std::move(failed));
    m_state = State::Opening;
    m_opening = {owner.LifeToken(), std::move(opened), std::move(failed)};
    // Queued behind the statements already sent, which still run on the file they were meant for.
    QMetaObject::invokeMethod(
        m_worker.get(),
        [this, how, connection = m_connection, guard = std::weak_ptr<char>(m_alive)]
        {
            connection->Close();
            if (how == Reopening::MoveAside && !connection->inMemory)
                connection->MoveAside();
            if (how == Reopening::InMemory)
                connection->inMemory = true;
            const QString error = connection->Open();
            Tell(guard, [this, error, inMemory = connection->inMemory] { OnOpened(error, inMemory); });
        },
        Qt::QueuedConnection);
}

void Database::OnOpened(const QString& error, bool inMemory)
{
    const Opening opening = std::exchange(m_opening, {});
    if (inMemory && !std::exchange(m_bInMemory, true))
        StorageFolder::Instance().ReportUnusable();
    m_state = error.isEmpty() ? State::Open : State::Failed;
    if (m_state == State::Failed)
        qCWarning(lcDatabase) << "cannot open" << m_connection->path << ":" << error;
    if (opening.owner.expired())
        return;
    if (m_state == State::Open && opening.opened)
        opening.opened();
    else if (m_state == State::Failed && opening.failed)
        opening.failed(error);
}

void Database::Execute(const QString& sql, const QVariantMap& values, const Owner& owner, RowsFn done, FailFn failed)
{
    m_waiting.push_back({owner.LifeToken(), std::move(done), std::move(failed)});
    if (m_state == State::Closed)
        m_unsent.push_back({sql, values});
    else
        Send({sql, values});
}

void Database::Send(Statement statement)
{
    QMetaObject::invokeMethod(
        m_worker.get(),
        [this, connection = m_connection, guard = std::weak_ptr<char>(m_alive), statement = std::move(statement)]
        {
            if (connection->closing)
                return;
            auto [rows, error] = connection->Run(statement);
            Tell(guard, [this, rows = std::move(rows), error = std::move(error)] { OnRan(rows, error); });
        },
        Qt::QueuedConnection);
}

void Database::OnRan(const Rows& rows, const std::optional<QString>& error)
{
    if (m_waiting.empty())
        return;
    const Waiting statement = std::move(m_waiting.front());
    m_waiting.pop_front();
    // The callback may end this database, so nothing of it is touched after.
    if (statement.owner.expired())
        return;
    if (!error && statement.done)
        statement.done(rows);
    else if (error && statement.failed)
        statement.failed(*error);
}

} // namespace platform
