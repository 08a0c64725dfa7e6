#include "managers/DownloadManager.h"

#include "core/VozuRedaruv.h"
#include "platform/storage/StorageFolder.h"

#include <QCryptographicHash>
#include <QUrl>

Q_LOGGING_CATEGORY(lcDownloads, "vr.downloads")

using namespace platform;

namespace
{
const QString CREATE_ASSETS = QStringLiteral("CREATE TABLE IF NOT EXISTS tblassets (AssetID INT, MoodID INT, "
                                             "AssetURL VARCHAR, Checksum VARCHAR, AssetName VARCHAR)");
const QString CREATE_SESSIONS =
    QStringLiteral("CREATE TABLE IF NOT EXISTS tblsession (SessionID BIGINT, SessionUpdatedCounter INT)");
const QString CREATE_DASHBOARD =
    QStringLiteral("CREATE TABLE IF NOT EXISTS tbldashboard (FBID VARCHAR, DashboardData VARCHAR)");

// A damaged file fails these or answers with something other than "ok"; tables of other columns fail the selects.
const QString QUICK_CHECK = QStringLiteral("PRAGMA quick_check");
const QString QUICK_CHECK_PASSED = QStringLiteral("ok");
const QStringList COLUMN_CHECKS = {
    QStringLiteral("SELECT AssetID, MoodID, AssetURL, Checksum, AssetName FROM tblassets LIMIT 0"),
    QStringLiteral("SELECT SessionID, SessionUpdatedCounter FROM tblsession LIMIT 0"),
    QStringLiteral("SELECT FBID, DashboardData FROM tbldashboard LIMIT 0")};

const QString SELECT_ASSET = QStringLiteral("SELECT AssetURL, Checksum FROM tblassets WHERE AssetID = :id");
// A changed asset's row follows the file that is really there; the mood it was first stored for stays.
const QString UPDATE_ASSET =
    QStringLiteral("UPDATE tblassets SET Checksum = :checksum, AssetURL = :url, AssetName = :name WHERE AssetID = :id");
// Issued right after the update, so that an asset has one row however often it is stored.
const QString INSERT_MISSING_ASSET =
    QStringLiteral("INSERT INTO tblassets (AssetID, MoodID, AssetURL, Checksum, AssetName) "
                   "SELECT :id, :mood, :url, :checksum, :name "
                   "WHERE NOT EXISTS (SELECT 1 FROM tblassets WHERE AssetID = :id)");

const QString SELECT_SNAPSHOT = QStringLiteral("SELECT DashboardData FROM tbldashboard WHERE FBID = :fbid");
const QString UPDATE_SNAPSHOT = QStringLiteral("UPDATE tbldashboard SET DashboardData = :data WHERE FBID = :fbid");
const QString INSERT_MISSING_SNAPSHOT =
    QStringLiteral("INSERT INTO tbldashboard (FBID, DashboardData) SELECT :fbid, :data "
                   "WHERE NOT EXISTS (SELECT 1 FROM tbldashboard WHERE FBID = :fbid)");

// An extension that the address does not name still gives a name of the asset's own.
const QString NO_EXTENSION;

void LogFailure(const QString& what, const QString& error)
{
    qCWarning(lcDownloads) << what << error;
}

// The server's checksum of an asset is the SHA-1 of its file, in hexadecimal.
bool HoldsTheAsset(const QByteArray& bytes, const QString& checksum)
{
    const QByteArray sha1 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    return QString::compare(QString::fromLatin1(sha1), checksum.trimmed(), Qt::CaseInsensitive) == 0;
}
} // namespace

DownloadManager::DownloadManager(Reports reports) : m_reports(std::move(reports))
{
    m_connection.Open(
        m_owner, [this] { PrepareTables(Attempt::AsFound); },
        [](const QString& error) { LogFailure(QStringLiteral("the database did not open:"), error); });
}

DownloadManager::~DownloadManager() = default;

void DownloadManager::PrepareTables(Attempt attempt)
{
    // The statements run in the order issued, so the last one's outcome comes once all the others are known.
    auto damaged = std::make_shared<bool>(false);
    const auto failed = [damaged](const QString& error)
    {
        LogFailure(QStringLiteral("the database does not hold what it should:"), error);
        *damaged = true;
    };
    if (attempt == Attempt::AsFound)
        m_connection.Execute(
            QUICK_CHECK, {}, m_owner,
            [damaged](const Database::Rows& rows)
            {
                if (rows.isEmpty() || rows.first().first().toString() != QUICK_CHECK_PASSED)
                    *damaged = true;
            },
            failed);
    for (const QString& create : {CREATE_ASSETS, CREATE_SESSIONS, CREATE_DASHBOARD})
        m_connection.Execute(create, {}, m_owner, {}, failed);
    for (qsizetype i = 0; i < COLUMN_CHECKS.size() - 1; ++i)
        m_connection.Execute(COLUMN_CHECKS[i], {}, m_owner, {}, failed);
    const auto decide = [this, attempt, damaged]
    {
        if (!*damaged)
        {
            m_bReady = true;
            return;
        }
        if (attempt == Attempt::AsFound)
        {
            // The cache is lost either way; a fresh file keeps the next one.
            m_connection.MoveAsideAndRenew(
                m_owner, {}, [](const QString& error) { LogFailure(QStringLiteral("no fresh database:"), error); });
            PrepareTables(Attempt::Fresh);
        }
        else if (attempt == Attempt::Fresh)
        {
            // Not even a fresh file takes the tables (a full disk): the run goes on in memory.
            m_connection.KeepInMemory(m_owner, {});
            PrepareTables(Attempt::InMemory);
        }
        else
            m_bReady = true;
    };
    m_connection.Execute(
        COLUMN_CHECKS.back(), {}, m_owner, [decide](const Database::Rows&) { decide(); },
        [failed, decide](const QString& error)
        {
            failed(error);
            decide();
        });
}

QString DownloadManager::ExtensionFor(const QString& assetURL)
{
    for (const QString& extension : EXTENSIONS)
        if (assetURL.contains(extension))
            return extension;
    return NO_EXTENSION;
}

QString DownloadManager::LocalAddressFor(int assetID, const QString& assetURL)
{
    return ASSET_FOLDER + QString::number(assetID) + ExtensionFor(assetURL);
}

QString DownloadManager::StoragePathOf(const QString& localAddress)
{
    return localAddress.startsWith(QLatin1Char('/')) ? localAddress.mid(1) : localAddress;
}

// The walk.

std::function<void()> DownloadManager::ForThisWalk(std::function<void()> fn) const
{
    return [this, walk = m_iWalk, fn = std::move(fn)]
    {
        if (walk == m_iWalk)
            fn();
    };
}

void DownloadManager::SetAssetWrapper(AssetEntry::List assets, bool downloadAllTogether)
{
    // Whatever the walk before was doing falls silent.
    ++m_iWalk;
    if (m_urlReq)
        m_urlStream.Cancel(m_urlReq);
    m_urlReq = 0;
    m_assetwrapperRef = std::move(assets);
    m_bDownloadAllTogether = downloadAllTogether;
    m_iAssetNum = 0;
    m_iTotalAssetNum = static_cast<int>(m_assetwrapperRef.size());
    m_bWalking = true;
    m_bAwaitingNext = false;
    if (m_assetwrapperRef.empty())
        EndWalk();
    else
        ProcessAsset();
}

void DownloadManager::ProcessAsset()
{
    const AssetEntry::Ptr& asset = m_assetwrapperRef[static_cast<std::size_t>(m_iAssetNum)];
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    m_currentAsset = {asset, store ? store->SelectedMoodEntry()->MoodID() : -1,
                      LocalAddressFor(asset->AssetID(), asset->AssetURL())};
    m_connection.Execute(
        SELECT_ASSET, {{QStringLiteral("id"), asset->AssetID()}}, m_owner,
        [this, walk = m_iWalk](const Database::Rows& rows)
        {
            if (walk == m_iWalk)
                OnRowLookedUp(rows);
        },
        [this, walk = m_iWalk](const QString& error)
        {
            // Without the row the file cannot be trusted: it is fetched again.
            LogFailure(QStringLiteral("an asset's row was not read:"), error);
            if (walk == m_iWalk)
                OnRowLookedUp({});
        });
}

void DownloadManager::OnRowLookedUp(const Database::Rows& rows)
{
    if (rows.isEmpty())
    {
        Fetch();
        return;
    }
    const QVariantMap& row = rows.first();
    const QString stored = row.value(QStringLiteral("AssetURL")).toString();
    const bool cached = row.value(QStringLiteral("Checksum")).toString() == m_currentAsset.m_asset->AssetChecksum();
    // A row whose file has gone (the folder was cleared) or was damaged on the disk is no cache.
    if (!cached || !HoldsTheAsset(StorageFolder::Instance().Read(StoragePathOf(stored)).value_or(QByteArray()),
                                  m_currentAsset.m_asset->AssetChecksum()))
    {
        Fetch();
        return;
    }
    const quint64 walk = m_iWalk;
    Report(stored);
    // The report may have started another walk; this one then stops here.
    if (walk == m_iWalk && m_bDownloadAllTogether)
        Advance();
}

void DownloadManager::Fetch()
{
    const QUrl url(m_currentAsset.m_asset->AssetURL());
    m_urlReq = m_urlStream.Download(
        url, m_owner,
        [this](const QByteArray& bytes)
        {
            m_urlReq = 0;
            OnFetched(bytes);
        },
        [this](const QString& error)
        {
            m_urlReq = 0;
            SkipAsset(QStringLiteral("the download failed: ") + error);
        },
        MAX_ASSET_BYTES);
}

void DownloadManager::OnFetched(const QByteArray& bytes)
{
    const CurrentAsset current = m_currentAsset;
    // What a captive portal or a broken link hands over in place of the file is never kept as the asset.
    if (!HoldsTheAsset(bytes, current.m_asset->AssetChecksum()))
    {
        SkipAsset(QStringLiteral("what arrived is not the file that its checksum names"));
        return;
    }
    // A folder that takes no file keeps it in memory, where the readers find it for the rest of the run.
    if (!StorageFolder::Instance().Write(StoragePathOf(current.m_strLocalAddress), bytes))
        qCWarning(lcDownloads) << "asset" << current.m_asset->AssetID() << "is kept in memory only";
    const AssetEntry& asset = *current.m_asset;
    const QVariantMap values{{QStringLiteral("id"), asset.AssetID()},
                             {QStringLiteral("mood"), current.m_iMoodID},
                             {QStringLiteral("url"), current.m_strLocalAddress},
                             {QStringLiteral("checksum"), asset.AssetChecksum()},
                             {QStringLiteral("name"), asset.AssetName()}};
    const auto failed = [](const QString& error)
    { LogFailure(QStringLiteral("an asset's row was not stored:"), error); };
    m_connection.Execute(UPDATE_ASSET, values, m_owner, {}, failed);
    // The walk goes on once the row is stored, so that a later look-up of the same asset finds it.
    const auto stored = ForThisWalk(
        [this]
        {
            if (m_bDownloadAllTogether)
                Advance();
        });
    m_connection.Execute(
        INSERT_MISSING_ASSET, values, m_owner, [stored](const Database::Rows&) { stored(); },
        [stored, failed](const QString& error)
        {
            failed(error);
            stored();
        });
    Report(current.m_strLocalAddress);
}

void DownloadManager::SkipAsset(const QString& why)
{
    qCWarning(lcDownloads) << "asset" << m_currentAsset.m_asset->AssetID() << "skipped:" << why;
    // Nobody will ask for the next asset, since none was reported: the walk moves on by itself in either mode.
    m_bAwaitingNext = false;
    Advance();
}

void DownloadManager::Report(const QString& localAddress)
{
    m_currentAsset.m_asset->SetLocalAssetURL(localAddress);
    m_bAwaitingNext = !m_bDownloadAllTogether;
    if (m_reports.assetDownloaded)
        m_reports.assetDownloaded(*m_currentAsset.m_asset);
}

void DownloadManager::GetNextAsset()
{
    if (!m_bAwaitingNext)
        return;
    m_bAwaitingNext = false;
    Advance();
}

void DownloadManager::Advance()
{
    if (m_iAssetNum < m_iTotalAssetNum - 1)
    {
        ++m_iAssetNum;
        ProcessAsset();
    }
    else
        EndWalk();
}

void DownloadManager::EndWalk()
{
    m_bWalking = false;
    const auto& ended = m_bDownloadAllTogether ? m_reports.allTogetherEnded : m_reports.oneAtATimeEnded;
    if (ended)
        ended();
}

// The snapshot rows.

void DownloadManager::CheckIfDashboardDataExists(const QString& fbid, std::function<void()> read)
{
    m_connection.Execute(
        SELECT_SNAPSHOT, {{QStringLiteral("fbid"), fbid}}, m_owner,
        [this, fbid, read](const Database::Rows& rows)
        {
            VozuRedaruv* store = VozuRedaruv::GetInstance();
            if (!rows.isEmpty())
            {
                if (store)
                    store->SetPreviousDashboardData(rows.first().value(QStringLiteral("DashboardData")).toString());
                if (read)
                    read();
                return;
            }
            // Only when still missing: a save issued meanwhile holds newer text than "[]".
            m_connection.Execute(
                INSERT_MISSING_SNAPSHOT, {{QStringLiteral("fbid"), fbid}, {QStringLiteral("data"), EMPTY_SNAPSHOT}},
                m_owner, {},
                [](const QString& error) { LogFailure(QStringLiteral("a snapshot row was not made:"), error); });
            if (store)
                store->SetPreviousDashboardData(EMPTY_SNAPSHOT);
            if (read)
                read();
        },
        [](const QString& error) { LogFailure(QStringLiteral("a snapshot was not read:"), error); });
}

void DownloadManager::UpdateDashboardDataForUser(const QString& fbid, const QString& data)
{
    const QVariantMap values{{QStringLiteral("fbid"), fbid}, {QStringLiteral("data"), data}};
    const auto failed = [](const QString& error) { LogFailure(QStringLiteral("a snapshot was not stored:"), error); };
    // Issued together, so that the user has one row whoever writes first.
    m_connection.Execute(UPDATE_SNAPSHOT, values, m_owner, {}, failed);
    m_connection.Execute(INSERT_MISSING_SNAPSHOT, values, m_owner, {}, failed);
}
