// One write transaction that rolls back unless it was committed, so an early return leaves nothing half-done.
#pragma once

#include "Database.h"

class Transaction
{
public:
    explicit Transaction(Database& database) : m_database(database), m_open(database.Begin()) {}
    ~Transaction()
    {
        if (m_open)
            m_database.Rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool IsOpen() const { return m_open; }
    bool Commit()
    {
        if (!m_open)
            return false;
        m_open = false;
        if (m_database.Commit())
            return true;
        m_database.Rollback();
        return false;
    }

private:
    Database& m_database;
    bool m_open;
};
