// The card-list snapshot: the cards as the user last saw them, held as JSON text, which is the one source, and as
// the array parsed from it at the start of every operation.

#include "core/Main.h"
#include "managers/DownloadManager.h"

#include "core/VozuRedaruv.h"
#include "core/entries/JsonField.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace
{
const QString EMPTY_SNAPSHOT = QStringLiteral("[]");
const QString KEY_SESSION_ID = QStringLiteral("iSessionID");
} // namespace

void Main::ReadPreviousDashboardData()
{
    const QString& text = m_vozuRedaruv->PreviousDashboardData();
    if (text.isEmpty() || text == EMPTY_SNAPSHOT)
        return m_vozuRedaruv->SetPreviousDashboardDataJSONArr(QJsonArray());
    m_vozuRedaruv->SetPreviousDashboardDataJSONArr(QJsonDocument::fromJson(text.toUtf8()).array());
}

void Main::CheckForDashboardNotification(const QJsonArray& cards)
{
    ReadPreviousDashboardData();
    m_vozuRedaruv->SetCurrentDashboardDataJSONArr(cards);
}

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
    m_vozuRedaruv->SetPreviousDashboardDataJSONArr(records);
    m_vozuRedaruv->SetPreviousDashboardData(QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact)));
    m_downloadManager->UpdateDashboardDataForUser(m_vozuRedaruv->LocalUserFBEntry()->FBID(),
                                                  m_vozuRedaruv->PreviousDashboardData());
}
