/*
 * Runs statements against a database in a temporary storage folder and checks their order, their
 * bound values, their errors and who hears of them. Open and Execute only queue work, and the
 * answers come back through the event loop, so a test must wait before it looks at a result. The
 * fixture's Open and Query wrap that wait and fail the test on an error. The storage folder is one
 * shared instance, which SetUp points at a new folder for each test, so no table carries over.
 */
#include "NetTestSupport.h"

#include "platform/storage/Database.h"
#include "platform/storage/StorageFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using nettest::WaitUntil;
using platform::Database;

namespace
{
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nettest::EnsureApplication();
        // A fatal failure here keeps the test's body from running, so no test goes on with another
        // root.
        ASSERT_TRUE(platform::StorageFolder::Instance().SetRoot(m_folder.path()));
    }

    // Opens the database and waits until it has opened.
    void Open(Database& database)
    {
        bool opened = false;
        database.Open(
            m_owner, [&] { opened = true; }, [](const QString& e) { ADD_FAILURE() << e.toStdString(); });
        ASSERT_TRUE(WaitUntil([&] { return opened; }));
    }

    // Runs one statement to its end and hands back its rows.
    Database::Rows Query(Database& database, const QString& sql, const QVariantMap& values = {})
    {
        // Empty until the statement ends. An INSERT also hands back a list without rows, so an
        // empty list could not serve as the sign for "still waiting".
        std::optional<Database::Rows> rows;
        database.Execute(
            sql, values, m_owner, [&](const Database::Rows& r) { rows = r; },
            [](const QString& e) { ADD_FAILURE() << e.toStdString(); });
        EXPECT_TRUE(WaitUntil([&] { return rows.has_value(); }));
        // After a failure the caller gets an empty list, on which value(0) is still valid.
        return rows.value_or(Database::Rows{});
    }

    QTemporaryDir m_folder;
    platform::Owner m_owner;
};
} // namespace

TEST_F(DatabaseTest, OpensOnALaterTurnInTheStorageFolder)
{
    Database database;
    bool opened = false;
    database.Open(m_owner, [&] { opened = true; }, {});
    // Success must not be reported from inside Open, even if the file could be opened at once.
    EXPECT_FALSE(opened);
    ASSERT_TRUE(WaitUntil([&] { return opened; }));
    EXPECT_TRUE(database.IsOpen());
    EXPECT_TRUE(platform::StorageFolder::Instance().Exists(Database::FILE_NAME));
}

TEST_F(DatabaseTest, StatementsRunInTheOrderGivenWithValuesBoundByName)
{
    Database database;
    QStringList order;
    // The returned callback runs long after note has returned, so it keeps its own copy of the
    // word and refers only to the test's list.
    const auto note = [&](const QString& what) { return [&order, what](const Database::Rows&) { order << what; }; };
    // Issued before the open completes: they wait for it, then run one after the other.
    database.Open(m_owner, [&] { order << "opened"; }, {});
    database.Execute("CREATE TABLE IF NOT EXISTS tbldashboard (FBID VARCHAR, DashboardData VARCHAR)", {}, m_owner,
                     note("create"));
    // Pasted into the SQL, this would end the string and drop the table. Coming back unchanged
    // from the SELECT shows that it was bound as a value.
    const QString hostile = "x'); DROP TABLE tbldashboard; --";
    // A name may be given with or without its colon: ":fbid" and "data" both find their
    // placeholders.
    database.Execute("INSERT INTO tbldashboard (FBID, DashboardData) VALUES (:fbid, :data)",
                     {{":fbid", "100"}, {"data", hostile}}, m_owner, note("insert"));
    // No row has FBID 999, so this changes nothing. It must still report its end, and row 100 must
    // keep its data.
    database.Execute("UPDATE tbldashboard SET DashboardData = :data WHERE FBID = :fbid",
                     {{":fbid", "999"}, {":data", "[]"}}, m_owner, note("update"));
    Database::Rows rows;
    database.Execute("SELECT FBID, DashboardData FROM tbldashboard WHERE FBID = :fbid", {{":fbid", "100"}}, m_owner,
                     [&](const Database::Rows& r)
                     {
                         order << "select";
                         rows = r;
                     });
    ASSERT_TRUE(WaitUntil([&] { return order.size() == 5; }));

    EXPECT_EQ(order, (QStringList{"opened", "create", "insert", "update", "select"}));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("FBID"), "100");
    EXPECT_EQ(rows[0].value("DashboardData"), hostile);
}

TEST_F(DatabaseTest, AFailedStatementReportsItsErrorAndTheNextStillRuns)
{
    Database database;
    Open(database);
    QString error;
    // This is not waited for on its own. Statements answer in the order given, so once the Query
    // below has its 42, from 41 + 1, the error must have arrived.
    database.Execute(
        "SELECT * FROM tblmissing", {}, m_owner, [](const Database::Rows&) { ADD_FAILURE(); },
        [&](const QString& e) { error = e; });
    EXPECT_EQ(Query(database, "SELECT :n + 1 AS answer", {{":n", 41}}).value(0).value("answer"), 42);
    EXPECT_TRUE(error.contains("tblmissing")) << error.toStdString();
}

TEST_F(DatabaseTest, AGoneOwnerHearsNothingButItsStatementStillRuns)
{
    Database database;
    Open(database);
    Query(database, "CREATE TABLE tblassets (AssetID INT, Checksum VARCHAR)");
    {
        // The owner goes before the event loop turns again, so the answer finds nobody to tell.
        platform::Owner gone;
        database.Execute("INSERT INTO tblassets VALUES (:id, :sum)", {{":id", 27}, {":sum", "abc"}}, gone,
                         [](const Database::Rows&) { ADD_FAILURE() << "heard by a gone owner"; });
    }
    // Runs after the INSERT, so finding row 27 proves that the unheard statement was carried out.
    const auto rows = Query(database, "SELECT AssetID, Checksum FROM tblassets");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("AssetID"), 27);
}

TEST_F(DatabaseTest, AFileOutsideTheFolderFailsToOpenAndFailsWhatWaits)
{
    // The path leads out of the storage root, so the open is refused. The statement already queued
    // behind it must then fail as well, or its caller would wait forever.
    Database database("../outside.db");
    QString openError, statementError;
    database.Open(
        m_owner, [] { ADD_FAILURE(); }, [&](const QString& e) { openError = e; });
    database.Execute(
        "SELECT 1", {}, m_owner, [](const Database::Rows&) { ADD_FAILURE(); },
        [&](const QString& e) { statementError = e; });
    ASSERT_TRUE(WaitUntil([&] { return !openError.isEmpty() && !statementError.isEmpty(); }));
    EXPECT_FALSE(database.IsOpen());
}

TEST_F(DatabaseTest, AFolderThatTakesNoFileGetsADatabaseInMemory)
{
    const QString root = platform::StorageFolder::Instance().Root();
    // A plain file takes the folder's place under the same path, so no database file can be
    // created below it.
    ASSERT_TRUE(QDir(root).removeRecursively());
    QFile blocker(root);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    Database database;
    // The helper fails the test on an error, so falling back to memory has to count as a
    // successful open.
    Open(database);
    EXPECT_TRUE(database.IsInMemory());
    EXPECT_TRUE(platform::StorageFolder::Instance().IsUnusable());
    Query(database, "CREATE TABLE t (a INT)");
    Query(database, "INSERT INTO t VALUES (:a)", {{"a", 7}});
    // Finding the 7 shows that all three statements reached the same database in memory.
    const auto rows = Query(database, "SELECT a FROM t");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("a").toInt(), 7);
    QFile::remove(root);
}

TEST_F(DatabaseTest, AGoneDatabaseTellsNothingMoreAndItsFileOpensAgain)
{
    constexpr int STATEMENTS = 50;
    {
        // The database goes at the end of this block, before the event loop has turned. Each of
        // the 50 statements names a missing table, so any that was still heard would report an
        // error and fail the test.
        Database database;
        database.Open(m_owner, [] { ADD_FAILURE() << "opened after the database went"; }, {});
        for (int i = 0; i < STATEMENTS; ++i)
            database.Execute("INSERT INTO tblmissing VALUES (1)", {}, m_owner, {},
                             [](const QString&) { ADD_FAILURE() << "heard after the database went"; });
    }
    // Whatever its thread had finished is on the queue by now, and must stay unheard.
    QCoreApplication::processEvents();
    // Opens the same file under the default name, which shows that the first database did not
    // leave it unusable.
    Database again;
    Open(again);
    EXPECT_EQ(Query(again, "SELECT 1 AS one").value(0).value("one"), 1);
}
