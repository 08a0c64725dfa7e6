// Storage that keeps nothing: the user is told once, and the run goes on from memory.

#include "AppFixture.h"
#include "WaitUntil.h"

#include "core/GlobalUIManager.h"
#include "core/Main.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "managers/PreferencesManager.h"
#include "platform/storage/StorageFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
class StorageWarningTest : public AppFixture
{
protected:
    void TearDown() override
    {
        AppFixture::TearDown();
        if (QFileInfo(m_blocked).isFile())
            QFile::remove(m_blocked);
    }
    // A plain file where the folder was: nothing can be written in it, whoever runs the app.
    void BlockTheFolder()
    {
        m_blocked = platform::StorageFolder::Instance().Root();
        ASSERT_TRUE(QDir(m_blocked).removeRecursively());
        QFile blocker(m_blocked);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
    }
    Main& Hub() const { return *Main::GetInstance(); }
    bool Warned() const
    {
        const auto& bar = Hub().Overlays()->Notifications();
        return bar && bar->IsShown() && bar->ShownMessage() == Main::STORAGE_UNUSABLE;
    }
    void SlideIn() { Advance(static_cast<qint64>(NotificationsUI::SLIDE_SECONDS * 1000)); }

    QString m_blocked;
};
} // namespace

TEST_F(StorageWarningTest, StorageThatKeepsNothingIsToldOnceAndTheRunGoesOnFromMemory)
{
    BlockTheFolder();
    StartApp();
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            SlideIn();
            return Warned();
        }));

    // A tap hides the notice; what the folder does not take later is kept in memory without a second word.
    Tap(QPointF(320, 600));
    SlideIn();
    ASSERT_FALSE(Warned());
    Hub().StoreUserData(PreferencesManager::INSTRUCTIONS, PreferencesManager::DONE);
    SlideIn();
    EXPECT_FALSE(Warned());
    EXPECT_EQ(Hub().GetAppData(PreferencesManager::INSTRUCTIONS), PreferencesManager::DONE);
}

TEST_F(StorageWarningTest, UsableStorageSaysNothing)
{
    StartApp();
    Hub().StoreUserData(PreferencesManager::INSTRUCTIONS, PreferencesManager::DONE);
    SlideIn();
    EXPECT_FALSE(Warned());
    EXPECT_FALSE(platform::StorageFolder::Instance().IsUnusable());
}
