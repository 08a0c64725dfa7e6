// The private storage folder: files go in and come back, and no path leads out of it.

#include "platform/storage/StorageFolder.h"
#include "platform/motion/Owner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

// TestWithParam is also a plain test fixture, so TEST_F and TEST_P can share it; GetParam() may be
// called only in the TEST_P case.
class StorageFolderTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The folder is one instance shared by all tests, so each test points it at its own root.
        // The root is a level below m_dir, which makes "../x" land on the file written next.
        ASSERT_TRUE(Folder().SetRoot(m_dir.filePath("data")));
        // A file beside the folder that a path leading out would reach.
        QFile outside(m_dir.filePath("x"));
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.write("outside");
    }
    StorageFolder& Folder() { return StorageFolder::Instance(); }

    QTemporaryDir m_dir;
};

TEST_F(StorageFolderTest, WritesAndReadsWholeFilesInsideTheRoot)
{
    EXPECT_TRUE(Folder().Write("qvassets/12.svg", "<svg/>"));
    EXPECT_TRUE(Folder().Exists("qvassets/12.svg"));
    EXPECT_EQ(Folder().Read("qvassets/12.svg"), QByteArray("<svg/>"));
    // A path may step up as long as it ends inside the root; the folder "a" does not even exist.
    EXPECT_EQ(Folder().Read("a/../qvassets/12.svg"), QByteArray("<svg/>"));
    EXPECT_FALSE(Folder().Read("missing").has_value());
}

TEST_F(StorageFolderTest, AFolderThatTakesNothingKeepsItInMemoryForTheRunAndSaysSoOnce)
{
    int told = 0;
    Owner owner;
    Folder().m_unusable.Connect(owner, [&] { ++told; });
    // A plain file where the folder was: nothing can be written in it, whoever runs the app.
    const QString root = Folder().Root();
    ASSERT_TRUE(QDir(root).removeRecursively());
    QFile blocker(root);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // False means that nothing reached the disk; the content is still held in memory, which is why
    // Exists and Read answer for it below.
    EXPECT_FALSE(Folder().Write("qvassets/12.svg", "<svg/>"));
    EXPECT_FALSE(Folder().Write("appData.prefs.json", "{}"));
    EXPECT_TRUE(Folder().Exists("qvassets/12.svg"));
    EXPECT_EQ(Folder().Read("qvassets/12.svg"), QByteArray("<svg/>"));
    EXPECT_EQ(Folder().Read("appData.prefs.json"), QByteArray("{}"));
    // Two writes failed, but the signal came only with the first.
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(Folder().IsUnusable());

    // Another folder starts afresh.
    ASSERT_TRUE(Folder().SetRoot(m_dir.filePath("other")));
    // The new root drops both what was held in memory and the unusable mark.
    EXPECT_FALSE(Folder().Exists("qvassets/12.svg"));
    EXPECT_FALSE(Folder().IsUnusable());
}

TEST_P(StorageFolderTest, RefusesAPathThatLeavesTheRoot)
{
    // The absolute path of the outside file is known only at run time, so the case list carries a
    // placeholder for it.
    const QString path = QString::fromUtf8(GetParam()).replace("$OUTSIDE", m_dir.filePath("x"));
    EXPECT_TRUE(Folder().PathOf(path).isEmpty());
    EXPECT_FALSE(Folder().Read(path).has_value());
    EXPECT_FALSE(Folder().Exists(path));
    EXPECT_FALSE(Folder().Write(path, "in"));
    // A refused Write must also leave its target alone, so the file has to hold its first content
    // still.
    QFile outside(m_dir.filePath("x"));
    ASSERT_TRUE(outside.open(QIODevice::ReadOnly));
    EXPECT_EQ(outside.readAll(), QByteArray("outside"));
}

// "a/../../x" goes down one level and up two. "../data2/x" names a sibling whose path begins with
// the same characters as the root, so comparing plain text prefixes would let it through.
INSTANTIATE_TEST_SUITE_P(Cases, StorageFolderTest,
                         testing::Values("../x", "a/../../x", "$OUTSIDE", "/x", "../data2/x", "./../x"));
