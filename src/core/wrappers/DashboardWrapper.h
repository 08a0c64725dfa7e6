#pragma once
// All cards of the latest card-list answer, in answer order, each marked as changed or not against the cards as
// the user last saw them.

#include "core/entries/DashboardSessionEntry.h"

#include <QJsonArray>

class DashboardWrapper
{
public:
    // Makes an entry for each record, sets its change flags against the snapshot that the shared state holds and
    // merges it in by card id.
    void FillData(const QJsonArray& records);
    // Empties the list in place and starts a new one.
    void ResetDashboardData();

    const DashboardSessionEntry::ListPtr& ListOfTotalSessions() const { return m_lstTotalSessions; }

private:
    DashboardSessionEntry::ListPtr m_lstTotalSessions = std::make_shared<DashboardSessionEntry::List>();
};
