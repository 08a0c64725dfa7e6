/*
 * Runs the download manager against a test asset server and checks its reports, the files it
 * stores and the rows of its database. Walk hands it a list of assets in one of two modes: all
 * together, or one at a time, where GetNextAsset asks for the following one. m_reports collects
 * the reported assets and the end mark in their order. A stored file is used again only while its
 * checksum holds, so several tests walk the same asset twice and change something in between. The
 * same database keeps the users' card-list snapshots, which go to the store once read.
 */
#include "AssetServerFixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

using namespace testassets;

namespace
{
class DownloadManagerTest : public AssetServerFixture
{
protected:
    // A record as the asset list would give it, for addresses the server does not list.
    static AssetEntry::Ptr Record(int id, const QString& name, const QString& url, const QString& checksum)
    {
        // A fresh entry has no local address yet; a successful walk fills it in, and a failed
        // download leaves it empty.
        auto asset = std::make_shared<AssetEntry>();
        asset->FillData(QJsonObject{{"AssetID", id},
                                    {"AssetName", name},
                                    {"AssetURL", url},
                                    {"AssetChecksum", checksum},
                                    {"AssetType", AssetEntry::CHARACTER_SPRITE},
                                    {"AssetStatus", AssetEntry::STATS_ACTIVE}});
        return asset;
    }
    static QString Sha1Of(const QString& path)
    {
        // Gives the checksum as hex text, the form in which a record carries it, so that a made-up
        // record can hold the true one of a file on the server.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
    }
    QList<QVariantMap> AssetRows(int id) const
    {
        // Asks the database directly instead of the manager, so what is checked is what was really
        // stored.
        return Rows(QStringLiteral("SELECT * FROM tblassets WHERE AssetID = %1").arg(id));
    }
    // Pumps the event loop a while for something that must not happen.
    static bool StaysQuiet(const std::function<bool()>& happened) { return !WaitUntil(happened, QUIET_MS); }

    // A passing quiet check always takes this whole time, since it ends only when the wait runs
    // out.
    static constexpr qint64 QUIET_MS = 300;
};
} // namespace

TEST_F(DownloadManagerTest, TheExtensionComesFromTheAddressAndTheNameFromTheIdAlone)
{
    struct Case
    {
        const char* url;
        const char* local;
    };
    // The whole address is searched, its query included. Where two extensions occur, it is not the
    // place that decides: jpg wins over png both before and after the question mark. An address
    // without a known extension gives a name without one.
    const Case cases[] = {
        {"http://h/assets/characters/01-blob.svg", "/qvassets/27.svg"},
        {"http://h/a.png?b.jpg", "/qvassets/27.jpg"},
        {"http://h/a.jpg?b.png", "/qvassets/27.jpg"},
        {"http://h/a.png", "/qvassets/27.png"},
        {"http://h/sounds/201_Sound.mp3", "/qvassets/27.mp3"},
        {"http://h/a.mp3?b.svg", "/qvassets/27.svg"},
        // Nothing of the address but its extension reaches the name, so no name leads out of the folder.
        {"http://h/../../../etc/passwd.png", "/qvassets/27.png"},
        {"http://h/a/..%2F..%2Fx", "/qvassets/27"},
        {"", "/qvassets/27"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownloadManager::LocalAddressFor(27, c.url), c.local) << c.url;
}

TEST_F(DownloadManagerTest, ANewAssetIsFetchedIntoItsFileAndGetsARow)
{
    const AssetEntry::List assets = Assets({CHARACTER_BLOB, BACKGROUND_SKY});
    Walk(assets, true);
    EXPECT_EQ(m_reports, QStringList({Reported(CHARACTER_BLOB, "/qvassets/101.svg"),
                                      Reported(BACKGROUND_SKY, "/qvassets/201.svg"), ALL_TOGETHER_END}));
    for (const auto& asset : assets)
    {
        // The walk writes the local address into the entry it was given, so the file can be found
        // through the entry.
        EXPECT_EQ(Cached(asset->LocalAssetURL()), m_server.Get(asset->AssetURL()).m_body);
        const auto rows = AssetRows(asset->AssetID());
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0]["MoodID"].toInt(), MOOD_BIRTHDAY);
        EXPECT_EQ(rows[0]["AssetURL"].toString(), asset->LocalAssetURL());
        EXPECT_EQ(rows[0]["Checksum"].toString(), asset->AssetChecksum());
        EXPECT_EQ(rows[0]["AssetName"].toString(), asset->AssetName());
    }
}

TEST_F(DownloadManagerTest, ACachedAssetIsReportedFromItsRowWithoutTheNetwork)
{
    Walk(Assets({BACKGROUND_SKY, CHARACTER_BLOB, CHARACTER_STICK}), true);
    // The list has to be fetched while the server still runs. Its entries are new objects without
    // a local address, so the address checked at the end can only come from this second walk.
    const AssetEntry::List again = Assets({BACKGROUND_SKY, CHARACTER_BLOB, CHARACTER_STICK});
    // A failed download is skipped without a report, so with the server gone three reports mean
    // that all three came from the cache.
    m_server.Kill();
    Walk(again, true);
    EXPECT_EQ(m_reports,
              QStringList({Reported(BACKGROUND_SKY, "/qvassets/201.svg"), Reported(CHARACTER_BLOB, "/qvassets/101.svg"),
                           Reported(CHARACTER_STICK, "/qvassets/102.svg"), ALL_TOGETHER_END}));
    EXPECT_EQ(again[1]->LocalAssetURL(), "/qvassets/101.svg");
}

TEST_F(DownloadManagerTest, AChangedAssetIsFetchedAgainAndItsFileHoldsExactlyTheNewBytes)
{
    const auto first = Assets({CHARACTER_BLOB});
    Walk(first, true);
    // The server gets a new, shorter drawing for the same asset.
    const QByteArray drawing = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><g id="characterholder">)"
                               R"(<g id="character"><circle r="4"/></g></g></svg>)";
    QFile file(m_server.ContentDir() + "/characters/01-testblob.svg");
    // Truncating matters on this side too: the new drawing is shorter, and the end of the old one
    // would otherwise stay in the file and in its checksum.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(drawing);
    file.close();
    const auto changed = Assets({CHARACTER_BLOB});
    // Makes sure that the server noticed the new content. With an equal checksum the second walk
    // would simply use the cached file and prove nothing.
    ASSERT_NE(changed[0]->AssetChecksum(), first[0]->AssetChecksum());

    Walk(changed, true);
    EXPECT_EQ(m_reports, QStringList({Reported(CHARACTER_BLOB, "/qvassets/101.svg"), ALL_TOGETHER_END}));
    // Compared byte for byte, so a leftover tail of the longer old drawing would show.
    EXPECT_EQ(Cached("/qvassets/101.svg"), drawing);
    const auto rows = AssetRows(CHARACTER_BLOB);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["Checksum"].toString(), changed[0]->AssetChecksum());
}

TEST_F(DownloadManagerTest, AChangedAddressAndNameMoveTheRowToTheFileThatIsThere)
{
    // First served as a sound under another name; then as the drawing it is now.
    const QString sound = m_server.Url() + "/assets/sounds/201_Sound.mp3";
    // The record carries the true checksum of the sound, because a download that does not match
    // its checksum is not kept.
    Walk({Record(CHARACTER_BLOB, "Old name", sound, Sha1Of(m_server.ContentDir() + "/sounds/201_Sound.mp3"))}, true);
    EXPECT_EQ(m_reports.first(), Reported(CHARACTER_BLOB, "/qvassets/101.mp3"));

    const auto now = Assets({CHARACTER_BLOB});
    Walk(now, true);
    EXPECT_EQ(m_reports.first(), Reported(CHARACTER_BLOB, "/qvassets/101.svg"));
    const auto rows = AssetRows(CHARACTER_BLOB);
    // The row is found by the asset's id and changed, not joined by a second one, although both
    // the address and the name are different.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["AssetURL"].toString(), "/qvassets/101.svg");
    EXPECT_EQ(rows[0]["AssetName"].toString(), now[0]->AssetName());

    // A later walk with the same version finds the drawing, not the old sound.
    const auto later = Assets({CHARACTER_BLOB});
    // Without the server the report can only come from the stored row, which must therefore point
    // to the svg and no longer to the mp3.
    m_server.Kill();
    Walk(later, true);
    EXPECT_EQ(m_reports.first(), Reported(CHARACTER_BLOB, "/qvassets/101.svg"));
    EXPECT_TRUE(Cached(later[0]->LocalAssetURL()).startsWith("<svg"));
}

TEST_F(DownloadManagerTest, AOneAtATimeWalkWaitsForEachAskAndEndsAfterTheLast)
{
    // The first asset comes without an ask; each further step, the end included, needs one. Two
    // assets thus take two calls of GetNextAsset.
    m_manager->SetAssetWrapper(Assets({CHARACTER_BLOB, CHARACTER_STICK}), false);
    ASSERT_TRUE(WaitUntil([&] { return m_reports.size() == 1; }));
    EXPECT_TRUE(StaysQuiet([&] { return m_reports.size() > 1; }));
    // The second asset is not fetched ahead either: its file is still missing while the walk
    // waits.
    EXPECT_FALSE(Cached("/qvassets/102.svg").size());

    m_manager->GetNextAsset();
    ASSERT_TRUE(WaitUntil([&] { return m_reports.size() == 2; }));
    EXPECT_TRUE(StaysQuiet([&] { return m_reports.size() > 2; }));
    m_manager->GetNextAsset();
    // An ask with nothing reported to answer it is not a second end.
    m_manager->GetNextAsset();
    EXPECT_EQ(m_reports, QStringList({Reported(CHARACTER_BLOB, "/qvassets/101.svg"),
                                      Reported(CHARACTER_STICK, "/qvassets/102.svg"), ONE_AT_A_TIME_END}));
}

TEST_F(DownloadManagerTest, AnEmptyWalkEndsAtOnceWithTheEndOfItsMode)
{
    for (const bool allTogether : {true, false})
    {
        Walk({}, allTogether);
        // The two modes end with different marks, and with nothing to report the mark is the only
        // entry.
        EXPECT_EQ(m_reports, QStringList({allTogether ? ALL_TOGETHER_END : ONE_AT_A_TIME_END}));
    }
}

TEST_F(DownloadManagerTest, AFailedDownloadIsSkippedWithoutARowAndTheWalkGoesOnToItsEnd)
{
    for (const bool allTogether : {true, false})
    {
        SCOPED_TRACE(allTogether ? "all together" : "one at a time");
        // Two failures come before the good asset: an address the server does not have, and one
        // that points to a local file instead of the network.
        const AssetEntry::List assets{Record(998, "Gone", m_server.Url() + "/assets/characters/none.svg", "x"),
                                      Record(999, "Local", "file:///etc/hostname.png", "x"),
                                      Assets({CHARACTER_BLOB})[0]};
        m_reports.clear();
        m_manager->SetAssetWrapper(assets, allTogether);
        if (!allTogether)
        {
            // Failed assets are passed over without an ask, so the first report is already the
            // third asset. The one ask after it brings the end.
            ASSERT_TRUE(WaitUntil([&] { return m_reports.size() == 1; }));
            m_manager->GetNextAsset();
        }
        // Waits for the end of the walk and not for a number of reports, so a surplus report would
        // be seen by the comparison below.
        ASSERT_TRUE(WaitUntil([&] { return !m_manager->IsWalking(); }));
        EXPECT_EQ(m_reports, QStringList({Reported(CHARACTER_BLOB, "/qvassets/101.svg"),
                                          allTogether ? ALL_TOGETHER_END : ONE_AT_A_TIME_END}));
        for (const int id : {998, 999})
        {
            EXPECT_TRUE(AssetRows(id).isEmpty());
            EXPECT_EQ(assets[id == 998 ? 0 : 1]->LocalAssetURL(), "");
        }
        EXPECT_FALSE(platform::StorageFolder::Instance().Exists("qvassets/998.svg"));
        EXPECT_FALSE(platform::StorageFolder::Instance().Exists("qvassets/999.png"));
    }
}

TEST_F(DownloadManagerTest, BytesThatAreNotTheAssetAreNeverKeptAndADamagedFileIsFetchedAgain)
{
    // A portal's page in place of the drawing, under the drawing's own checksum.
    const AssetEntry::Ptr honest = Assets({CHARACTER_BLOB})[0];
    // A file that exists, so the download itself succeeds and only the checksum can tell that the
    // content is wrong.
    const QString portal = m_server.Url() + "/assets/sounds/201_Sound.mp3";
    Walk({Record(CHARACTER_BLOB, honest->AssetName(), portal, honest->AssetChecksum())}, true);
    EXPECT_EQ(m_reports, QStringList({ALL_TOGETHER_END}));
    EXPECT_TRUE(AssetRows(CHARACTER_BLOB).isEmpty());

    // Once the network is honest the drawing comes.
    Walk(Assets({CHARACTER_BLOB}), true);
    EXPECT_EQ(m_reports, QStringList({Reported(CHARACTER_BLOB, "/qvassets/101.svg"), ALL_TOGETHER_END}));
    EXPECT_TRUE(Cached("/qvassets/101.svg").startsWith("<svg"));

    // Cut short on the disk, its row unchanged: the file is fetched again whole.
    const QByteArray whole = Cached("/qvassets/101.svg");
    // The row still holds the right checksum and address, so the damage shows only when the file
    // itself is checked.
    ASSERT_TRUE(platform::StorageFolder::Instance().Write("qvassets/101.svg", whole.left(whole.size() / 2)));
    Walk(Assets({CHARACTER_BLOB}), true);
    EXPECT_EQ(m_reports, QStringList({Reported(CHARACTER_BLOB, "/qvassets/101.svg"), ALL_TOGETHER_END}));
    EXPECT_EQ(Cached("/qvassets/101.svg"), whole);
}

TEST_F(DownloadManagerTest, ADamagedDatabaseIsMovedAsideAndAFreshOneKeepsTheCache)
{
    const QString file = platform::StorageFolder::Instance().PathOf(platform::Database::FILE_NAME);
    const QString aside = file + platform::Database::DAMAGED_SUFFIX;
    // A sound database with rows, to be cut short.
    Walk(Assets({CHARACTER_BLOB, CHARACTER_STICK, BACKGROUND_SKY}), true);
    // The manager has to let go of the database before its file is read as plain bytes.
    m_manager.reset();
    QFile whole(file);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray sound = whole.readAll();
    whole.close();
    const auto otherColumns = [&]
    {
        ASSERT_TRUE(QFile::remove(file));
        // A connection name of its own keeps this connection apart from the one the manager uses.
        // What results is a valid database whose tblassets lacks the expected columns.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-other-columns"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE tblassets (id INT, url VARCHAR)")));
        db.close();
    };
    struct Case
    {
        const char* name;
        std::function<void()> damage;
        // Whether the moved file is as it was found: one of other columns gets the tables it lacked first.
        bool movedAsFound;
    };
    const auto writeDamage = [](const QByteArray& bytes)
    { ASSERT_TRUE(platform::StorageFolder::Instance().Write(platform::Database::FILE_NAME, bytes)); };
    // The three kinds of damage differ in how far opening gets: no database at all, a database
    // that ends in the middle of a page because of the extra 100 bytes, and a readable one with
    // the wrong table.
    const Case cases[] = {
        {"random bytes", [&] { writeDamage(QByteArray(8192, '\x5a')); }, true},
        {"cut off", [&] { writeDamage(sound.left(sound.size() / 2 + 100)); }, true},
        {"other columns", otherColumns, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The manager of the round before must be gone before its file is overwritten or removed.
        m_manager.reset();
        c.damage();
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
        const QByteArray before = damaged.readAll();
        damaged.close();

        // The check and the move happen while the manager is made, so the file set aside is there
        // at once.
        MakeManager();
        QFile moved(aside);
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
        const QByteArray movedBytes = moved.readAll();
        // Tables were added to the one with other columns before it was moved, so its bytes
        // differ. Its first 16 bytes, the header text of an SQLite file, stay as they were.
        if (c.movedAsFound)
            EXPECT_EQ(movedBytes, before);
        else
            EXPECT_TRUE(movedBytes.startsWith(before.left(16)));
        Walk(Assets({CHARACTER_BLOB}), true);
        EXPECT_EQ(AssetRows(CHARACTER_BLOB).size(), 1);

        // The next start finds the fresh file sound and the asset cached in it.
        m_manager.reset();
        // Removed so that the file can only be there again if this start also finds its database
        // damaged.
        QFile::remove(aside);
        MakeManager();
        EXPECT_FALSE(QFile::exists(aside));
        EXPECT_EQ(AssetRows(CHARACTER_BLOB).size(), 1);
    }
}

TEST_F(DownloadManagerTest, AReplacedWalkNeverTouchesTheNewOne)
{
    // Replaced before it has looked anything up.
    const auto replaced = Assets({CHARACTER_STICK});
    // Both lists are fetched before the first walk starts, so nothing comes between the two
    // SetAssetWrapper calls except the start of the second walk.
    const auto sky = Assets({BACKGROUND_SKY});
    m_manager->SetAssetWrapper(replaced, true);
    Walk(sky, true);
    EXPECT_EQ(m_reports, QStringList({Reported(BACKGROUND_SKY, "/qvassets/201.svg"), ALL_TOGETHER_END}));
    // The replaced walk leaves no trace in its entry, not just no report.
    EXPECT_EQ(replaced[0]->LocalAssetURL(), "");

    // Replaced from inside its own first report, while that asset's row is still being stored.
    const auto first = Assets({CHARACTER_BLOB, BACKGROUND_ROOM});
    const auto second = Assets({CHARACTER_STICK});
    m_onReport = [&](AssetEntry& asset)
    {
        // Only the first asset sets off the replacement. Without the condition the new walk's own
        // report would replace it again with the same list.
        if (asset.AssetID() == CHARACTER_BLOB)
            m_manager->SetAssetWrapper(second, false);
    };
    m_reports.clear();
    m_manager->SetAssetWrapper(first, true);
    // The two reports are the blob of the old walk and the stick of the new one. The room, second
    // in the old list, must not follow.
    ASSERT_TRUE(WaitUntil([&] { return m_reports.size() == 2; }));
    EXPECT_TRUE(StaysQuiet([&] { return m_reports.size() > 2; }));
    EXPECT_EQ(first[1]->LocalAssetURL(), "");
    // The new walk runs one at a time, so its end has to be asked for, and the end mark shows that
    // its mode counts and not that of the replaced walk.
    m_manager->GetNextAsset();
    EXPECT_EQ(m_reports, QStringList({Reported(CHARACTER_BLOB, "/qvassets/101.svg"),
                                      Reported(CHARACTER_STICK, "/qvassets/102.svg"), ONE_AT_A_TIME_END}));
}

TEST_F(DownloadManagerTest, AFirstLoginMakesAnEmptySnapshotAndALaterOneFindsTheTextLastWritten)
{
    m_manager->CheckIfDashboardDataExists("fb-1");
    ASSERT_TRUE(WaitUntil([&] { return m_store->PreviousDashboardData() == "[]"; }));
    // The store gets its text and the database its row at different moments, so each is waited for
    // on its own.
    ASSERT_TRUE(WaitUntil([&] { return Rows("SELECT * FROM tbldashboard").size() == 1; }));
    EXPECT_EQ(Rows("SELECT * FROM tbldashboard")[0]["DashboardData"].toString(), "[]");

    // Two saves directly after each other: the later one must be what remains.
    m_manager->UpdateDashboardDataForUser("fb-1", R"([{"iSessionID": 5}])");
    m_manager->UpdateDashboardDataForUser("fb-1", R"([{"iSessionID": 7}])");
    ASSERT_TRUE(
        WaitUntil([&] { return Rows("SELECT * FROM tbldashboard")[0]["DashboardData"].toString().contains("7"); }));
    // The app starts again, and the same user logs in.
    MakeManager();
    // Emptied so that the text found next can only have been read from the database.
    m_store->SetPreviousDashboardData("");
    m_manager->CheckIfDashboardDataExists("fb-1");
    ASSERT_TRUE(WaitUntil([&] { return m_store->PreviousDashboardData() != ""; }));
    EXPECT_EQ(m_store->PreviousDashboardData(), R"([{"iSessionID": 7}])");
    // The saves changed the row of the first login and added none.
    EXPECT_EQ(Rows("SELECT * FROM tbldashboard").size(), 1);
}

TEST_F(DownloadManagerTest, ASaveForAUserWithoutARowMakesIt)
{
    m_manager->UpdateDashboardDataForUser("fb-2", R"([{"iSessionID": 9}])");
    // Asked for without waiting for the save. If the read overtook it, no row would be found and
    // the store would get the empty snapshot "[]" instead of card 9.
    m_manager->CheckIfDashboardDataExists("fb-2");
    ASSERT_TRUE(WaitUntil([&] { return m_store->PreviousDashboardData() != ""; }));
    EXPECT_EQ(m_store->PreviousDashboardData(), R"([{"iSessionID": 9}])");
    EXPECT_EQ(Rows("SELECT * FROM tbldashboard WHERE FBID = 'fb-2'").size(), 1);
}
