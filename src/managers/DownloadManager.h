#pragma once
// What the app keeps on the device besides its preferences: the local database, the downloaded asset files with the
// version of each, and every user's card-list snapshot row. It walks a list of assets, fetching only those whose
// version changed, and reports each asset and the end of the walk.

#include "core/entries/AssetEntry.h"
#include "platform/motion/Owner.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/Database.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcDownloads)

class DownloadManager
{
public:
    // Where the asset files lie in the storage folder.
    inline static const QString ASSET_FOLDER = QStringLiteral("/qvassets/");
    // The extensions that a file may take from its served address, in order of preference.
    inline static const QStringList EXTENSIONS = {QStringLiteral(".svg"), QStringLiteral(".jpg"),
                                                  QStringLiteral(".png"), QStringLiteral(".mp3")};
    // The snapshot of a user who has none yet: no cards.
    inline static const QString EMPTY_SNAPSHOT = QStringLiteral("[]");
    // A downloaded asset bigger than this is not an asset of ours.
    static constexpr qint64 MAX_ASSET_BYTES = 16 * 1024 * 1024;

    // Where the walk's reports go: each asset once its file is in place, and the end of a walk of either mode.
    struct Reports
    {
        std::function<void(AssetEntry& asset)> assetDownloaded;
        std::function<void()> allTogetherEnded;
        std::function<void()> oneAtATimeEnded;
    };

    // Opens the database, making it and its tables when absent; a damaged file is moved aside and a fresh one made.
    explicit DownloadManager(Reports reports);
    ~DownloadManager();
    DownloadManager(const DownloadManager&) = delete;
    DownloadManager& operator=(const DownloadManager&) = delete;

    // Starts a walk over these records (shared, not copied: the walk writes their LocalAssetURL), replacing any walk
    // in progress. All together, it moves on by itself; otherwise it waits for GetNextAsset after each asset. An
    // empty list ends at once with the end report of its mode. An asset whose file cannot be fetched or written, or
    // whose bytes are not those its checksum names, is skipped: no row, no report, and the walk moves on by itself in
    // either mode, so its end report always comes. A cached file that is missing or damaged is fetched again.
    void SetAssetWrapper(AssetEntry::List assets, bool downloadAllTogether);
    // In the one-at-a-time walk, after an asset has been reported: the next asset, or the end of the walk.
    void GetNextAsset();
    bool IsWalking() const { return m_bWalking; }
    // The list of the walk in progress, or of the last one once it has ended.
    const AssetEntry::List& AssetWrapper() const { return m_assetwrapperRef; }

    // Reads the user's snapshot into the store's PreviousDashboardData; a user without a row gets one holding "[]".
    // `read` runs once the store holds the text.
    void CheckIfDashboardDataExists(const QString& fbid, std::function<void()> read = {});
    // Overwrites the user's snapshot; a user without a row gets one.
    void UpdateDashboardDataForUser(const QString& fbid, const QString& data);

    // True once the tables exist.
    bool IsReady() const { return m_bReady; }

    // The extension of a served address: the first of EXTENSIONS found anywhere in it, or "" for none.
    static QString ExtensionFor(const QString& assetURL);
    // The asset's file, relative to the storage folder: made only of the folder, the id and the extension, so that
    // nothing the server says can lead it elsewhere.
    static QString LocalAddressFor(int assetID, const QString& assetURL);
    // A local address as the storage folder takes it (relative, without the leading slash).
    static QString StoragePathOf(const QString& localAddress);

private:
    // The asset in progress, as noted when its processing began.
    struct CurrentAsset
    {
        AssetEntry::Ptr m_asset;
        int m_iMoodID = -1;
        QString m_strLocalAddress;
    };

    enum class Attempt
    {
        // The file as it was left: checked for damage as well.
        AsFound,
        // A fresh file in place of a damaged one.
        Fresh,
        // The database in memory, when no file takes the tables.
        InMemory
    };
    // Makes the tables when absent and checks that they hold the columns that the app reads; a damaged file is moved
    // aside for a fresh one.
    void PrepareTables(Attempt attempt);
    void ProcessAsset();
    void OnRowLookedUp(const platform::Database::Rows& rows);
    void Fetch();
    void OnFetched(const QByteArray& bytes);
    // The asset could not be put in place: nothing is stored or reported, and the walk goes on without it.
    void SkipAsset(const QString& why);
    // The asset's file is in place at this address: it is reported, and the walk waits or goes on.
    void Report(const QString& localAddress);
    // The next asset, or the end of the walk after the last.
    void Advance();
    void EndWalk();
    // Ties a callback to the walk in progress, so that what a replaced walk started never touches the new one.
    std::function<void()> ForThisWalk(std::function<void()> fn) const;

    platform::Owner m_owner;
    platform::Database m_connection;
    bool m_bReady = false;
    Reports m_reports;

    int m_iAssetNum = 0;
    int m_iTotalAssetNum = 0;
    AssetEntry::List m_assetwrapperRef;
    bool m_bDownloadAllTogether = false;
    bool m_bWalking = false;
    // Set while a one-at-a-time walk waits for GetNextAsset.
    bool m_bAwaitingNext = false;
    quint64 m_iWalk = 0;
    platform::HttpClient::CallId m_urlReq = 0;
    CurrentAsset m_currentAsset;
    platform::HttpClient m_urlStream;
};
