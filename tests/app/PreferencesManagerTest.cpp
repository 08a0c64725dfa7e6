/*
 * Checks that stored settings outlive the object that wrote them, and which values count as done.
 * Each test makes its own PreferencesManager over the folder that StoreFixture provides.
 * GetInstance follows the life of that object, so two must not overlap.
 */
#include "managers/PreferencesManager.h"

#include "StoreFixture.h"

using PreferencesManagerTest = StoreFixture;

TEST_F(PreferencesManagerTest, ValuesSurviveANewStoreOverTheSameFolder)
{
    {
        PreferencesManager first;
        EXPECT_FALSE(first.GetAppData(PreferencesManager::INSTRUCTIONS));
        first.SetAppData(PreferencesManager::INSTRUCTIONS, "1");
        first.SetAppData(PreferencesManager::CHAR_SEL_INST_OVERLAY, "0");
        first.SetAppData("unknown", "1");
    }
    // Leaving the block destroyed the first manager, which also withdrew it as the instance.
    EXPECT_EQ(PreferencesManager::GetInstance(), nullptr);

    PreferencesManager second;
    EXPECT_EQ(PreferencesManager::GetInstance(), &second);
    EXPECT_EQ(second.GetAppData(PreferencesManager::INSTRUCTIONS), "1");
    EXPECT_EQ(second.GetAppData(PreferencesManager::CHAR_SEL_INST_OVERLAY), "0");
    // Stored under its own name, which is no logical key.
    EXPECT_FALSE(second.GetAppData("showinst"));
    // Writing an unknown key is dropped without an error, so it reads as unset.
    EXPECT_FALSE(second.GetAppData("unknown"));
    EXPECT_FALSE(second.GetAppData(PreferencesManager::REVIEW));
}

TEST_F(PreferencesManagerTest, AnyValueButOneReadsAsNotDone)
{
    PreferencesManager prefs;
    // The whole text has to match: " 1" and "11" contain a 1 and still fail.
    for (const char* value : {"0", "", "true", "yes", " 1", "11"})
    {
        prefs.SetAppData(PreferencesManager::REVIEW, value);
        EXPECT_FALSE(PreferencesManager::IsDone(prefs.GetAppData(PreferencesManager::REVIEW))) << value;
    }
    EXPECT_FALSE(PreferencesManager::IsDone(std::nullopt));
    prefs.SetAppData(PreferencesManager::REVIEW, "1");
    EXPECT_TRUE(PreferencesManager::IsDone(prefs.GetAppData(PreferencesManager::REVIEW)));
}
