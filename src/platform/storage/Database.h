#pragma once
// The app's SQLite database in the storage folder: opened and run on a thread of its own, so that the disk's waits
// never hold up the screen, its statements one at a time in the order given, with every value bound by name, and
// each outcome reported to an owner on the UI thread, in the same order, on a later turn of the event loop. A file
// that cannot be opened at all gives way to a database in memory, so that the run goes on without keeping it.

#include "platform/motion/Owner.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QThread;

namespace platform
{

class Database
{
public:
    static constexpr auto FILE_NAME = "qvdetailsdb.db";
    // What a damaged file is renamed to, beside the fresh one; a later damage replaces it.
    static constexpr auto DAMAGED_SUFFIX = ".damaged";

    using Rows = QList<QVariantMap>;
    using OpenedFn = std::function<void()>;
    using RowsFn = std::function<void(const Rows& rows)>;
    using FailFn = std::function<void(const QString& error)>;

    // The file's name within the storage folder; it is made when absent.
    explicit Database(QString fileName = QString::fromLatin1(FILE_NAME));
    // Statements that have not begun are dropped; the file is closed when this returns.
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file off the UI thread; statements issued before then wait for it.
    void Open(const Owner& owner, OpenedFn opened, FailFn failed);
    bool IsOpen() const { return m_state == State::Open; }
    // True once the file could not be used and the database lives in memory, for this run only.
    bool IsInMemory() const { return m_bInMemory; }

    // For a file that opened but is damaged: it is moved aside and a fresh one opened in its place. Statements
    // issued from now on run on the fresh one; `opened` or `failed` tells how the new open went.
    void MoveAsideAndRenew(const Owner& owner, OpenedFn opened, FailFn failed);
    // For a folder that takes no file: the database goes on in memory. Statements issued from now on run there.
    void KeepInMemory(const Owner& owner, OpenedFn opened);

    // Queues a statement. Values are bound to the statement's :name placeholders (a key may be given with or without
    // the colon), never written into its text. Rows come back as maps of column name to value.
    void Execute(const QString& sql, const QVariantMap& values, const Owner& owner, RowsFn done, FailFn failed = {});

private:
    enum class State
    {
        Closed,
        Opening,
        Open,
        Failed
    };
    // What the UI thread keeps of the open and of each statement while they run: callbacks never leave this thread.
    struct Opening
    {
        std::weak_ptr<const void> owner;
        OpenedFn opened;
        FailFn failed;
    };
    struct Waiting
    {
        std::weak_ptr<const void> owner;
        RowsFn done;
        FailFn failed;
    };
    struct Statement
    {
        QString sql;
        QVariantMap values;
    };
    // The connection, which lives and is used on the database's own thread only.
    struct Connection;

    enum class Reopening
    {
        MoveAside,
        InMemory
    };
    void Reopen(Reopening how, const Owner& owner, OpenedFn opened, FailFn failed);
    void Send(Statement statement);
    void OnOpened(const QString& error, bool inMemory);
    void OnRan(const Rows& rows, const std::optional<QString>& error);

    State m_state = State::Closed;
    bool m_bInMemory = false;
    Opening m_opening;
    // Statements issued before Open, to be sent once it is.
    std::deque<Statement> m_unsent;
    // The callbacks of statements sent, oldest first: outcomes come back in that order.
    std::deque<Waiting> m_waiting;
    std::shared_ptr<Connection> m_connection;
    std::unique_ptr<QThread> m_thread;
    // Lives on the database's thread: statements are its events, handled one after the other.
    std::unique_ptr<QObject> m_worker;
    // Lives as long as this database: outcomes that arrive after it are dropped.
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

} // namespace platform
