/*
 * Follows the app's start-up check through the answers it can get: on to the login, a stop for
 * maintenance or a major change, a notice for a minor one, and no connection at all. The first
 * group launches the server in the mode wanted, while the parameterised group puts a proxy in
 * between and rewrites the real answer key by key. The outcome is read from the overlays, from the
 * state, and from the endpoint in the store, which stays unset whenever the app is stopped.
 */
#include "ProxyFixture.h"

#include "core/ui/overlays/LoadingUI.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/ui/overlays/RetryUI.h"
#include "core/utilities/Controls.h"
#include "managers/PHPManager.h"
#include "platform/device/UrlOpener.h"

#include <QJsonDocument>

#include <tuple>

namespace
{
class MaintenanceRoadTest : public ServerFixture
{
};
} // namespace

TEST_F(MaintenanceRoadTest, TheEndpointLeadsOnToTheLogin)
{
    ASSERT_TRUE(StartServer());
    StartAppAgainstServer();
    // The check goes out at once, behind its loading overlay.
    ASSERT_TRUE(Overlays().Loading());
    EXPECT_EQ(Overlays().Loading()->Message(), PHPManager::LOADING_CONNECTING);

    ASSERT_TRUE(WaitUntil([&] { return Store().PHP_LOCATION().has_value(); }));
    EXPECT_EQ(*Store().PHP_LOCATION(), m_server.Url() + "/php/vemblo.php");
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    // No push on this platform: the app goes on to the login rather than waiting for a token for good.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            // No time passes here: each poll only gives what is already due its turn, so the login
            // has to come without a further delay.
            Advance(0);
            return State() == FSMManager::LOGIN_STATE;
        }));
    EXPECT_EQ(Store().DeviceToken(), "");
}

TEST_F(MaintenanceRoadTest, MaintenanceStopsTheAppThere)
{
    ASSERT_TRUE(StartServer({"--maintenance", "maintenance"}));
    StartAppAgainstServer();
    ASSERT_TRUE(WaitUntil([&] { return Overlays().IsMaintenanceShown(); }));
    EXPECT_FALSE(Store().PHP_LOCATION().has_value());
    // Five more seconds go by, so a move to the login that was merely late would show.
    Advance(5000);
    EXPECT_EQ(State(), FSMManager::INITIAL_STATE);
}

TEST_F(MaintenanceRoadTest, AMajorChangeShowsItsTextAndTheStoreLink)
{
    ASSERT_TRUE(StartServer({"--maintenance", "major", "--maintenance-text", "Please update to go on"}));
    QList<QUrl> opened;
    // Takes the place of the system's browser and records each address instead of opening it. It
    // refers to the local list, so it must not outlive this test.
    platform::UrlOpener::Instance().m_handler = [&](const QUrl& url)
    {
        opened << url;
        return true;
    };
    StartAppAgainstServer();
    ASSERT_TRUE(WaitUntil([&] { return Overlays().IsUpdateAppShown(); }));
    EXPECT_EQ(Store().MajorChangeText(), "Please update to go on");
    EXPECT_FALSE(Store().PHP_LOCATION().has_value());

    // The card stands whole in the middle of the screen, with the server's text and the button on it.
    const auto card = Overlays().FindAs<platform::MovieClip>("AppUpdateMC");
    ASSERT_TRUE(card);
    const QRectF screen(QPointF(0, 0), QSizeF(m_stage->Size()));
    const QRectF shown = card->BoundsIn(nullptr);
    EXPECT_TRUE(screen.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                        << shown.height();
    // One pixel of play leaves room for rounding, as a card of odd width placed on whole pixels
    // sits half a pixel off the centre.
    EXPECT_NEAR(shown.center().x(), screen.center().x(), 1);
    EXPECT_NEAR(shown.center().y(), screen.center().y(), 1);
    const auto text = controls::Text(card, "UpdateText");
    EXPECT_EQ(text->Text(), "Please update to go on");
    const auto button = controls::Part(card, "UpdateAppBtn");
    for (const platform::DisplayObject::Ptr& part :
         {platform::DisplayObject::Ptr(text), platform::DisplayObject::Ptr(button)})
    {
        EXPECT_TRUE(part->Visible());
        EXPECT_TRUE(shown.contains(part->BoundsIn(nullptr)));
    }
    // The button takes the user to the download page, and stays for when they come back.
    Tap(button->BoundsIn(nullptr).center());
    Tap(button->BoundsIn(nullptr).center());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toString(), Hub().DownloadAppURL());
    // The opener is a shared instance that outlasts the test, so the handler with its reference to
    // the local list is taken out.
    platform::UrlOpener::Instance().m_handler = {};
}

TEST_F(MaintenanceRoadTest, AMinorChangeSetsTheEndpointAndShowsTheNotice)
{
    ASSERT_TRUE(StartServer({"--maintenance", "minor", "--maintenance-text", "A new version is out"}));
    StartAppAgainstServer();
    ASSERT_TRUE(WaitUntil([&] { return Store().PHP_LOCATION().has_value(); }));
    EXPECT_EQ(Store().MinorChangeText(), "A new version is out");
    EXPECT_EQ(Overlays().Notifications()->ShownMessage(), "A new version is out");
    // The notice does not hold the app up: the login is reached with nobody having closed it.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            Advance(0);
            return State() == FSMManager::LOGIN_STATE;
        }));
}

TEST_F(MaintenanceRoadTest, OfflineTheRetryDialogComesAtOnceAndRetryAsksAgain)
{
    ASSERT_TRUE(StartServer());
    // The server is up and only the reported network state is down, so the dialog below comes from
    // that state and not from a failed answer.
    platform::NetworkInformation::Instance().Force(false);
    StartAppAgainstServer();
    // The first poll tick, two seconds after the send, finds the device offline.
    Advance(2000);
    ASSERT_TRUE(Overlays().Retry());
    EXPECT_EQ(Overlays().Retry()->Message(), RetryPolicy::PROBLEM_CONNECTING_TO_INTERNET);

    // The network has to be back before the tap, or the new request would meet the same offline
    // state.
    platform::NetworkInformation::Instance().Force(true);
    const auto retry = controls::Part(Overlays().FindAs<platform::MovieClip>("PhpFailedMC"), "RetryBtn");
    ASSERT_TRUE(retry);
    Tap(retry->BoundsIn(nullptr).center());
    // The dialog goes with the tap itself, before any answer has arrived.
    EXPECT_FALSE(Overlays().Retry());
    ASSERT_TRUE(WaitUntil([&] { return Store().PHP_LOCATION().has_value(); }));
}

TEST_F(MaintenanceRoadTest, AServerThatIsNotThereIsTriedFourTimesMoreThenTheDialog)
{
    // Nothing listens at this address: every send fails at once.
    ASSERT_TRUE(StartServer());
    // The address is read while the server still runs, and the app is then created directly with
    // it once the server is gone.
    const QString gone = m_server.Url();
    m_server.Kill();
    m_stage = platform::Stage::Create(QSize(640, 1136));
    m_document = Mothership::Create(*m_stage, AppSettings::Defaults(QUrl(gone)));
    ASSERT_TRUE(WaitUntil([&] { return Overlays().Retry() != nullptr; }));
    EXPECT_EQ(Overlays().Retry()->Message(), RetryPolicy::PROBLEM_CONNECTING_TO_SERVERS);
    // The first send and the four tries after it make five failures, and the counter stands at
    // five when the dialog comes.
    EXPECT_EQ(Hub().Requests()->Policy().NumOfTimesRetried(), 5);
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
}

namespace
{
// How a key of the maintenance answer comes.
enum class Key
{
    Absent,
    Null,
    Given
};
// Indexed by the value of Key, so the order must follow the enum: Key::Null is 1 and picks "Null".
const char* const KEY_FORMS[] = {"Absent", "Null", "Given"};
const QString MAJOR_TEXT = QStringLiteral("Please update to go on");
const QString MINOR_TEXT = QStringLiteral("A new version is out");

// The answer's maintenance, major and minor keys, each absent, null or given, beside the endpoint that the server
// sent.
class StartUpAnswerTest : public ProxyFixture, public ::testing::WithParamInterface<std::tuple<Key, Key, Key>>
{
protected:
    // An absent form matches neither branch and leaves the key out of the answer, which is
    // different JSON from a key that holds null.
    static void Put(QJsonObject& answer, const QString& key, Key form, const QString& text)
    {
        if (form == Key::Null)
            answer.insert(key, QJsonValue::Null);
        else if (form == Key::Given)
            answer.insert(key, text);
    }
};
} // namespace

// Maintenance outranks an update stop, which outranks a minor notice; a key that is null counts as absent, and one
// given as an empty text counts as given.
TEST_P(StartUpAnswerTest, TheFirstKeyGivenDecidesWhatTheAppDoes)
{
    const auto [maintenance, major, minor] = GetParam();
    m_proxy.RewriteAnswers("/php/maintenance.php",
                           [&](const QByteArray& real)
                           {
                               // Only the endpoint is kept from the server's own answer, so
                               // whatever it says under the other three keys cannot disturb the
                               // combination under test.
                               QJsonObject answer{{"url", QJsonDocument::fromJson(real).object().value("url")}};
                               Put(answer, "maintenance", maintenance, QString(""));
                               Put(answer, "major", major, MAJOR_TEXT);
                               Put(answer, "minor", minor, MINOR_TEXT);
                               return QJsonDocument(answer).toJson(QJsonDocument::Compact);
                           });
    LaunchBehindProxy(true);
    // Any of the three outcomes ends the wait, so a wrong one fails in the checks below, which
    // tell what happened, and not as a timeout.
    ASSERT_TRUE(WaitUntil(
        [&] {
            return Overlays().IsMaintenanceShown() || Overlays().IsUpdateAppShown() ||
                   Store().PHP_LOCATION().has_value();
        }));

    // The flags spell out the ranking, and at most one of them is true. With maintenance null and
    // both major and minor given, stop is false, update is true and notice is false, so the
    // endpoint stays unset and the minor text is not shown.
    const bool stop = maintenance == Key::Given;
    const bool update = !stop && major == Key::Given;
    const bool notice = !stop && !update && minor == Key::Given;
    EXPECT_EQ(Overlays().IsMaintenanceShown(), stop);
    EXPECT_EQ(Overlays().IsUpdateAppShown(), update);
    EXPECT_EQ(Store().PHP_LOCATION().has_value(), !stop && !update);
    // The notifications overlay may not exist when there was nothing to tell, so it is tested
    // before its message is read.
    EXPECT_EQ(Overlays().Notifications() && Overlays().Notifications()->ShownMessage() == MINOR_TEXT, notice);
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    if (update)
    {
        EXPECT_EQ(controls::Text(Overlays().FindAs<platform::MovieClip>("AppUpdateMC"), "UpdateText")->Text(),
                  MAJOR_TEXT);
    }
}

// "MaintenanceNullMajorGivenMinorAbsent" and so on.
std::string CombinationName(const ::testing::TestParamInfo<std::tuple<Key, Key, Key>>& info)
{
    // GoogleTest needs each name to be unique and made of letters, digits or underscores; the
    // three forms joined in a fixed order give that.
    return std::string("Maintenance") + KEY_FORMS[int(std::get<0>(info.param))] + "Major" +
           KEY_FORMS[int(std::get<1>(info.param))] + "Minor" + KEY_FORMS[int(std::get<2>(info.param))];
}

// Three forms for three keys make 27 cases: 9 stop for maintenance, 6 for an update, 4 show the
// notice and 8 go on without one.
INSTANTIATE_TEST_SUITE_P(EveryCombination, StartUpAnswerTest,
                         ::testing::Combine(::testing::Values(Key::Absent, Key::Null, Key::Given),
                                            ::testing::Values(Key::Absent, Key::Null, Key::Given),
                                            ::testing::Values(Key::Absent, Key::Null, Key::Given)),
                         CombinationName);
