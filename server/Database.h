// The server's SQLite database in WAL mode: every statement goes through here, every value bound.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

class Database
{
public:
    // Opens or creates the file and its tables; false with a reason when it cannot.
    bool Open(const QString& filePath, QString* error);
    ~Database();

    // Runs one statement with its values bound in order; nothing on failure (logged).
    std::optional<QSqlQuery> Run(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid value when there is none.
    QVariant Scalar(const QString& sql, const QVariantList& values = {});

    bool Begin();
    bool Commit();
    void Rollback();

private:
    bool CreateTables();

    QString m_connectionName;
};
