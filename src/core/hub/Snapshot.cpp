// The card-list snapshot: the cards as the user last saw them, held as JSON text, which is the one source, and as
// the array parsed from it at the start of every operation.

#include "core/Main.h"
#include "managers/DownloadManager.h"

#include "core/Mothership.h"
#include "core/VozuRedaruv.h"
#include "core/entries/JsonField.h"
#include "core/entries/SessionData.h"
#include "core/entries/SessionDetailsData.h"
#include "core/ui/header/HeaderUI.h"
#include "managers/UtilitiesManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <utility>

namespace
{
// Keeps the user's last seen cards and works out from them how many changes the dashboard badges
// show. Each operation parses the stored text again, changes the array and stores both forms
// together, which also hands the text to the download manager under the user's id. Counting only
// reads the snapshot. It waits until the current user's snapshot has been read, so a card list
// that arrives early is held until then.
const QString EMPTY_SNAPSHOT = QStringLiteral("[]");
const QString KEY_SESSION_ID = QStringLiteral("iSessionID");
const QString KEY_END_TIME = QStringLiteral("strEndTime");
const QString LIST_SEPARATOR = QStringLiteral(",");
} // namespace

void Main::ReadPreviousDashboardData()
{
    const QString& text = m_vozuRedaruv->PreviousDashboardData();
    // No text and the text of an empty list both mean no cards, and need no parsing.
    if (text.isEmpty() || text == EMPTY_SNAPSHOT)
        return m_vozuRedaruv->SetPreviousDashboardDataJSONArr(QJsonArray());
    // Text that does not parse, or whose top level is not an array, gives an empty array here, so
    // it reads as no cards.
    m_vozuRedaruv->SetPreviousDashboardDataJSONArr(QJsonDocument::fromJson(text.toUtf8()).array());
}

void Main::CheckForDashboardNotification(const QJsonArray& cards)
{
    // Set even when the count has to wait, so the current list is up to date for its other
    // readers, such as the review prompt.
    m_vozuRedaruv->SetCurrentDashboardDataJSONArr(cards);
    // Before this user's snapshot is read, any count would be against nothing, or against somebody else's: the
    // answer waits for the read.
    if (!m_bSnapshotRead)
    {
        // Holds one list: a newer one replaces it, and only the latest is counted after the read.
        m_pendingDashboardCards = cards;
        return;
    }
    CountDashboardChanges(cards);
}

void Main::OnPreviousDashboardDataRead(const QString& fbid)
{
    // A read that finishes after the user has changed carries another id and is ignored, so it
    // cannot release the count for the new user.
    if (fbid != m_vozuRedaruv->LocalUserFBEntry()->FBID())
        return;
    m_bSnapshotRead = true;
    // The exchange empties the held list as it is taken, so it is counted once.
    if (const auto cards = std::exchange(m_pendingDashboardCards, std::nullopt))
        CountDashboardChanges(*cards);
}

void Main::ForgetPreviousDashboardRead()
{
    // Called on each entry to the login state. Flag and held list go together; a list left behind
    // would be counted against the next user's snapshot.
    m_bSnapshotRead = false;
    m_pendingDashboardCards.reset();
}

// The count is the difference in list length plus one for each known card whose end time has moved
// later. From three old cards to five, with one old card extended, it is 2 + 1 = 3.
void Main::CountDashboardChanges(const QJsonArray& cards)
{
    ReadPreviousDashboardData();
    const QJsonArray old = m_vozuRedaruv->PreviousDashboardDataJSONArr();
    int count = 0;
    bool changed = false;
    if (cards.size() != old.size())
    {
        changed = true;
        // Negative when cards have gone: five old cards and four fresh ones start the count at -1.
        // One extended card brings it to 0 and the badges stay; two bring it to 1, which is shown.
        count = static_cast<int>(cards.size() - old.size());
    }
    const UtilitiesManager* utilities = UtilitiesManager::GetInstance();
    for (const QJsonValue& fresh : cards)
    {
        const QJsonObject card = fresh.toObject();
        const int id = JsonField::Int(card, KEY_SESSION_ID);
        for (const QJsonValue& held : old)
        {
            const QJsonObject seen = held.toObject();
            // Without the utilities no dates can be compared, and the difference in length alone
            // decides.
            if (JsonField::Int(seen, KEY_SESSION_ID) != id || !utilities)
                continue;
            // Strictly later: an equal end time is no change.
            if (utilities->ConvertStringToDate(JsonField::Text(card, KEY_END_TIME)) >
                utilities->ConvertStringToDate(JsonField::Text(seen, KEY_END_TIME)))
            {
                ++count;
                changed = true;
            }
        }
    }
    // Fewer cards than before, with no more changes than have gone, leaves the badges as they were.
    if (changed && count <= 0)
        return;
    // With nothing changed the badges get NO_COUNT rather than a number.
    const int shown = changed ? count : HeaderUI::NO_COUNT;
    ChangeDashboardIcon(shown);
    if (auto* mothership = Mothership::GetInstance())
        mothership->ChangeMyDashboardCardsCount(shown);
}

// A record whose id is already held is not replaced; the older one stays. Use
// AddSessionToPrevDBData to overwrite it.
void Main::AddSessionToPreviousDashboardData(const QJsonObject& record)
{
    ReadPreviousDashboardData();
    QJsonArray records = m_vozuRedaruv->PreviousDashboardDataJSONArr();
    // Card ids compare by value: the text "57" is the number 57.
    const int id = JsonField::Int(record, KEY_SESSION_ID);
    const bool known =
        std::any_of(records.begin(), records.end(),
                    [id](const QJsonValue& held) { return JsonField::Int(held.toObject(), KEY_SESSION_ID) == id; });
    if (!known)
        records.append(record);
    StorePreviousDashboardData(records);
}

void Main::StorePreviousDashboardData(const QJsonArray& records)
{
    m_vozuRedaruv->SetPreviousDashboardDataJSONArr(records);
    // The text is set before the call below, which reads it back to pass it on.
    m_vozuRedaruv->SetPreviousDashboardData(QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact)));
    m_downloadManager->UpdateDashboardDataForUser(m_vozuRedaruv->LocalUserFBEntry()->FBID(),
                                                  m_vozuRedaruv->PreviousDashboardData());
}

namespace
{
// The place of the card's record in the snapshot, or -1.
qsizetype IndexOfCard(const QJsonArray& records, int sessionID)
{
    for (qsizetype i = 0; i < records.size(); ++i)
        if (JsonField::Int(records.at(i).toObject(), KEY_SESSION_ID) == sessionID)
            return i;
    return -1;
}

// The four author lists of a card's record, from its solo messages in order.
void SetParticipants(QJsonObject& record, const SessionData& card)
{
    // The lists run in parallel: the same position in each belongs to the same solo message. Two
    // messages with MUIDs 4 and 9 give "4,9", and somebody with two messages appears twice.
    QStringList firstNames;
    QStringList lastNames;
    QStringList muids;
    QStringList fbids;
    for (const auto& recording : *card.RecordingWrapper()->ListOfSoloRecordings())
    {
        firstNames << recording->FirstName();
        lastNames << recording->LastName();
        muids << QString::number(recording->MUID());
        fbids << recording->FBID();
    }
    record.insert(QStringLiteral("sessionParticipantFNameList"), firstNames.join(LIST_SEPARATOR));
    record.insert(QStringLiteral("sessionParticipantLNameList"), lastNames.join(LIST_SEPARATOR));
    record.insert(QStringLiteral("sessionParticipantMUIDList"), muids.join(LIST_SEPARATOR));
    record.insert(QStringLiteral("sessionParticipantFBIDList"), fbids.join(LIST_SEPARATOR));
}

QJsonObject CardRecord(const SessionData& card)
{
    // The likes go in as JSON text inside a string, not as a nested object. The custom data is the
    // text "null", while the three tlo fields are real JSON nulls.
    QJsonObject record{
        {KEY_SESSION_ID, card.SessionID()},
        {QStringLiteral("iHostMUID"), card.HostMUID()},
        {QStringLiteral("strHostFBID"), card.HostFBID()},
        {QStringLiteral("strHostFirstName"), card.HostFirstName()},
        {QStringLiteral("strHostLastName"), card.HostLastName()},
        {QStringLiteral("strSessionName"), card.SessionName()},
        {QStringLiteral("iMoodID"), card.MoodID()},
        {QStringLiteral("strStartTime"), card.StartDate()},
        {KEY_END_TIME, card.EndDate()},
        {QStringLiteral("strCustomSessionData"), QStringLiteral("null")},
        {QStringLiteral("likes"),
         QString::fromUtf8(QJsonDocument(SessionLikes::ToJson(card.SessionLikeData())).toJson(QJsonDocument::Compact))},
        {QStringLiteral("sessionCode"), card.SessionCode()},
        {QStringLiteral("tlofbid"), QJsonValue::Null},
        {QStringLiteral("tlofirstname"), QJsonValue::Null},
        {QStringLiteral("tlolastname"), QJsonValue::Null},
        {QStringLiteral("timeHasElapsed"), false},
        {QStringLiteral("status"), SessionDetailsData::SESSION_STATUS_PUBLISHED}};
    SetParticipants(record, card);
    return record;
}
} // namespace

void Main::AddSessionToPrevDBData(const SessionData& card)
{
    ReadPreviousDashboardData();
    QJsonArray records = m_vozuRedaruv->PreviousDashboardDataJSONArr();
    // A known card is rewritten whole at its own place, so the order is kept; a new one goes to
    // the end.
    const qsizetype at = IndexOfCard(records, card.SessionID());
    if (at < 0)
        records.append(CardRecord(card));
    else
        records.replace(at, CardRecord(card));
    StorePreviousDashboardData(records);
}

void Main::UpdateSessionStatusInPrevDBData(int sessionID, const SessionData& card)
{
    ReadPreviousDashboardData();
    // The add stores a new array, so the records are fetched and searched again afterwards.
    if (IndexOfCard(m_vozuRedaruv->PreviousDashboardDataJSONArr(), sessionID) < 0)
        AddSessionToPrevDBData(card);
    QJsonArray records = m_vozuRedaruv->PreviousDashboardDataJSONArr();
    const qsizetype at = IndexOfCard(records, sessionID);
    // Still absent if the card carries an id other than sessionID, because the add files it under
    // the card's own.
    if (at < 0)
        return;
    // This is a copy, so the edits count only once it is put back with replace.
    QJsonObject record = records.at(at).toObject();
    // Only the author lists and the end time are refreshed; the other fields keep their held
    // values. Later counts compare against this end time, so only a still later one counts as a
    // change.
    SetParticipants(record, card);
    record.insert(KEY_END_TIME, card.EndDate());
    records.replace(at, record);
    StorePreviousDashboardData(records);
}
