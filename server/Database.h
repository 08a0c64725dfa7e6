// The server's SQLite database in WAL mode: every statement goes through here, every value bound.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>
#include <utility>

class Database
{
public:
    // The rows of one statement. Statements are prepared once and kept: the rows hold their statement while they
    // are read and give it back, reset, when they go. The same text run meanwhile (nested in a loop over the first)
    // gets a statement of its own.
    class Rows : public QSqlQuery
    {
    public:
        Rows(QSqlQuery&& query, std::optional<QSqlQuery>* home) : QSqlQuery(std::move(query)), m_home(home) {}
        Rows(Rows&& other) noexcept : QSqlQuery(std::move(other)), m_home(std::exchange(other.m_home, nullptr)) {}
        Rows& operator=(Rows&&) = delete;
        ~Rows();

    private:
        std::optional<QSqlQuery>* m_home;
    };

    // Opens or creates the file and its tables; false with a reason when it cannot.
    bool Open(const QString& filePath, QString* error);
    ~Database();

    // Runs one statement with its values bound in order; nothing on failure (logged).
    std::optional<Rows> Run(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid value when there is none.
    QVariant Scalar(const QString& sql, const QVariantList& values = {});

    bool Begin();
    bool Commit();
    void Rollback();

    // Changes whenever the stored data may have: after every statement that is not a read and after a rollback.
    // What was built from the database at one generation holds for as long as the generation is the same.
    quint64 Generation() const { return m_generation; }

private:
    bool CreateTables();
    // The kept statement for the text, prepared on first use; nothing when it does not prepare. An empty place is a
    // statement whose rows are being read.
    std::optional<QSqlQuery>* Prepared(const QString& sql);
    bool Execute(QSqlQuery& query, const QString& sql, const QVariantList& values);

    QString m_connectionName;
    // By text; a map, so that a statement stays where it is while others are added.
    std::map<QString, std::optional<QSqlQuery>> m_statements;
    quint64 m_generation = 0;
};
