#pragma once
// The app's SQLite database in the storage folder: opened on a later turn of the event loop, its statements run one
// at a time in the order given, with every value bound by name, and each outcome reported to an owner on the UI thread.

#include "platform/motion/Owner.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace platform
{

class Database
{
public:
    static constexpr auto FILE_NAME = "qvdetailsdb.db";

    using Rows = QList<QVariantMap>;
    using OpenedFn = std::function<void()>;
    using RowsFn = std::function<void(const Rows& rows)>;
    using FailFn = std::function<void(const QString& error)>;

    // The file's name within the storage folder; it is made when absent.
    explicit Database(QString fileName = QString::fromLatin1(FILE_NAME));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file on the next turn of the event loop; statements issued before then wait for it.
    void Open(const Owner& owner, OpenedFn opened, FailFn failed);
    bool IsOpen() const { return m_state == State::Open; }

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
    struct Statement
    {
        QString sql;
        QVariantMap values;
        std::weak_ptr<const void> owner;
        RowsFn done;
        FailFn failed;
    };

    void OpenNow(const std::weak_ptr<const void>& owner, const OpenedFn& opened, const FailFn& failed);
    // Runs the first waiting statement on a later turn, and so on until none waits.
    void ScheduleNext();
    void RunNext();
    // The outcome of one statement: its rows, or the error.
    std::pair<Rows, std::optional<QString>> Run(const Statement& statement) const;

    QString m_path;
    QString m_connection;
    State m_state = State::Closed;
    QString m_openError;
    std::deque<Statement> m_waiting;
    bool m_scheduled = false;
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

} // namespace platform
