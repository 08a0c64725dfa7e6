/*
 * Turns card records into entries and flags what is new in each since the snapshot in the shared
 * state. Every entry is compared first and merged into the list by session id afterwards, so it is
 * listed with its flags set.
 */
#include "core/wrappers/DashboardWrapper.h"

#include "core/VozuRedaruv.h"
#include "core/entries/JsonField.h"
#include "core/wrappers/ListMerge.h"
#include "managers/UtilitiesManager.h"

#include <functional>
#include <optional>

namespace
{
// Sets the flags of a card that the snapshot knows; true when the snapshot has it at all.
bool CompareWithSnapshot(DashboardSessionEntry& entry, const QJsonArray& snapshot)
{
    // The date rule is the app's one; a helper of its own serves when the app has none (a test, say).
    std::optional<UtilitiesManager> own;
    const UtilitiesManager* utilities = UtilitiesManager::GetInstance();
    if (!utilities)
        utilities = &own.emplace();
    const UtilitiesManager& dates = *utilities;

    bool known = false;
    for (const QJsonValue& value : snapshot)
    {
        const QJsonObject seen = value.toObject();
        if (JsonField::Int(seen, "iSessionID") != entry.SessionID())
            continue;
        known = true;
        // A card whose end date is not later than the seen one is known but unchanged, whatever
        // its counts say.
        if (dates.ConvertStringToDate(entry.EndDate()) <=
            dates.ConvertStringToDate(JsonField::Text(seen, "strEndTime")))
            continue;
        const auto seenMessages = JsonField::CommaList(JsonField::Text(seen, "sessionParticipantFNameList")).size();
        const auto seenLikes = JsonField::EmbeddedArray(seen.value("likes")).size();
        // Only growth counts: with 3 messages seen, 4 set the flag, while 3 or 2 do not. Likes
        // follow the same rule.
        if (entry.GetLengthOfRecordings() > seenMessages)
            entry.SetHasRecordingsChanged(true);
        if (static_cast<qsizetype>(entry.SessionLikesData().size()) > seenLikes)
            entry.SetHasLikesChanged(true);
        // The later end date alone is enough for this flag, even when neither count grew.
        entry.SetHasChanged(true);
    }
    return known;
}
} // namespace

void DashboardWrapper::FillData(const QJsonArray& records)
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    // Without a shared state the snapshot is empty, so every card is marked as changed in all
    // respects.
    const QJsonArray snapshot = store ? store->PreviousDashboardDataJSONArr() : QJsonArray();
    for (const QJsonValue& record : records)
    {
        auto entry = std::make_shared<DashboardSessionEntry>();
        entry->FillData(record.toObject());
        if (!CompareWithSnapshot(*entry, snapshot))
        {
            entry->SetHasChanged(true);
            entry->SetHasRecordingsChanged(true);
            entry->SetHasLikesChanged(true);
        }
        ReplaceOrAppend(*m_lstTotalSessions, std::move(entry), std::mem_fn(&DashboardSessionEntry::SessionID));
    }
}

void DashboardWrapper::ResetDashboardData()
{
    // Whoever still holds the old list sees it empty and gets no later cards from it; the new list
    // has to be fetched again.
    m_lstTotalSessions->clear();
    m_lstTotalSessions = std::make_shared<DashboardSessionEntry::List>();
}
