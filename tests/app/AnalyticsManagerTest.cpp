/*
 * Drives an AnalyticsManager and reads back the log that platform::AnalyticsService leaves in the
 * storage folder, one JSON object to a line. SetUp points the storage at a temporary folder before
 * a test makes its manager, so the line indexes in the checks count from that test's first event.
 * The platform version is shared by the whole process and decides whether a session has a key, so
 * the fixture saves it first and puts it back afterwards.
 */
#include "managers/AnalyticsManager.h"
#include "managers/UtilitiesManager.h"

#include "platform/device/AnalyticsService.h"
#include "platform/device/Application.h"
#include "platform/storage/StorageFolder.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
class AnalyticsManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::StorageFolder::Instance().SetRoot(m_folder.path()));
        m_before = platform::Application::Instance().PlatformVersion();
    }
    void TearDown() override { platform::Application::Instance().SetPlatformVersion(m_before); }

    // Every line written so far, as objects.
    QList<QJsonObject> Lines() const
    {
        // A log that can't be read gives an empty list. The empty pieces that split() leaves, such
        // as the one after a final newline, are skipped, but a line that isn't a JSON object still
        // counts, as an empty object.
        QList<QJsonObject> lines;
        const auto bytes = platform::StorageFolder::Instance().Read(platform::AnalyticsService::FILE_NAME);
        if (!bytes)
            return lines;
        for (const QByteArray& line : bytes->split('\n'))
            if (!line.isEmpty())
                lines << QJsonDocument::fromJson(line).object();
        return lines;
    }

    QTemporaryDir m_folder;
    QString m_before;
    UtilitiesManager m_utilities;
    AnalyticsManager::LocalUser m_user;
};
} // namespace

TEST_F(AnalyticsManagerTest, TheFirstSessionHasNoUserAndRegistrationSetsIt)
{
    platform::Application::Instance().SetPlatformVersion("AND 13");
    // Constructing the manager already starts a session, which is why a session-start is logged
    // before any call. The callback reads m_user each time it is asked, so the assignment below
    // reaches the second session without telling the manager.
    AnalyticsManager analytics("ANDROIDKEY0123456789", "IOSKEY01234567890123", [this] { return m_user; });
    analytics.OnRegistrationSuccessful(42, "female", true);
    m_user = {42, "female"};
    analytics.EndSession();
    analytics.StartSession();

    const auto lines = Lines();
    // One line for the start, three for the registration (event, user, gender), one for the end,
    // and three for the new start, which now repeats user and gender from the callback. The first
    // start has neither, as m_user was still unset.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0]["kind"], "session-start");
    EXPECT_EQ(lines[0]["params"].toObject()["keyed"], true);
    EXPECT_EQ(lines[1]["name"], "Login_Registration_Success");
    EXPECT_EQ(lines[1]["params"].toObject(), (QJsonObject{{"muid", 42}, {"gender", "female"}, {"newUser", true}}));
    EXPECT_EQ(lines[2]["kind"], "user");
    EXPECT_EQ(lines[2]["name"], "42");
    EXPECT_EQ(lines[3]["kind"], "gender");
    EXPECT_EQ(lines[4]["kind"], "session-end");
    EXPECT_EQ(lines[5]["kind"], "session-start");
    EXPECT_EQ(lines[6]["name"], "42");
    EXPECT_EQ(lines[7]["name"], "female");
    // The key itself is never written down.
    EXPECT_FALSE(platform::StorageFolder::Instance()
                     .Read(platform::AnalyticsService::FILE_NAME)
                     ->contains("ANDROIDKEY0123456789"));
}

TEST_F(AnalyticsManagerTest, KeysAndParametersAreSpelledAsTheServiceExpects)
{
    // This platform gets neither of the two keys, so FlurryID() is empty. Events are written all
    // the same, with the session marked as not keyed.
    platform::Application::Instance().SetPlatformVersion("Linux");
    AnalyticsManager analytics("ANDROIDKEY0123456789", "IOSKEY01234567890123", {});
    EXPECT_EQ(analytics.FlurryID(), "");
    analytics.OnPlayBackPlayClicked(7);
    analytics.OnPlaybackShareSMS(7);
    analytics.HeaderMenuClicked("recordamessage");
    analytics.HeaderCancelClicked("playback");
    analytics.OnInviteStateEnter(3);
    analytics.OnMainMenuExit("undefined");
    analytics.MicError("mic is null, nothing recorded, or permissions not granted");

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0]["params"].toObject()["keyed"], false);
    // Case matters in these comparisons: playing sends "moodID" but sharing sends "moodid", and
    // the two header events differ in "State" and "state". Making them uniform would change the
    // names the events are logged under.
    EXPECT_EQ(lines[1]["params"].toObject(), QJsonObject({{"moodID", 7}}));
    EXPECT_EQ(lines[2]["name"], "Playback_Share_SMS");
    EXPECT_EQ(lines[2]["params"].toObject(), QJsonObject({{"moodid", 7}}));
    EXPECT_EQ(lines[3]["params"].toObject(), QJsonObject({{"State", "recordamessage"}}));
    EXPECT_EQ(lines[4]["params"].toObject(), QJsonObject({{"state", "playback"}}));
    EXPECT_EQ(lines[5]["kind"], "timed-start");
    EXPECT_EQ(lines[5]["name"], "State_Invite");
    EXPECT_EQ(lines[6]["kind"], "timed-end");
    EXPECT_EQ(lines[6]["params"].toObject(), QJsonObject({{"gender", "undefined"}}));
    EXPECT_EQ(lines[7]["kind"], "error");
    EXPECT_EQ(lines[7]["name"], "Record_MicError");
}

TEST_F(AnalyticsManagerTest, TheLogStaysBounded)
{
    AnalyticsManager analytics("", "", {});
    // 600 messages of 4000 characters hand in 2.4 million characters, enough that the log must be
    // moved to OLD_FILE_NAME while the current file stays within MAX_BYTES.
    const QString longMessage(4000, QLatin1Char('x'));
    for (int i = 0; i < 600; ++i)
        analytics.OnLoginFailed(longMessage);
    const auto& folder = platform::StorageFolder::Instance();
    EXPECT_LE(folder.Read(platform::AnalyticsService::FILE_NAME)->size(), platform::AnalyticsService::MAX_BYTES);
    EXPECT_TRUE(folder.Exists(platform::AnalyticsService::OLD_FILE_NAME));
}
