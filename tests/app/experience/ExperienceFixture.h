#pragma once
// The real app behind a recording proxy against the real server, logged in and on the home screen, with the app's
// own record-a-message experience: a new card opens as a tap on an occasion opens it, a friend's card as a card of
// the list does. Every address the server gives (assets, voices, sounds) leads through the proxy too.

#include "app/AnalyticsLines.h"
#include "app/FriendsCard.h"
#include "app/ProxyFixture.h"
#include "app/TestAssets.h"

#include "core/entries/SessionDetailsData.h"
#include "core/ui/header/HeaderUI.h"
#include "core/ui/overlays/LoadingUI.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/ui/screens/MainMenuUI.h"
#include "core/wrappers/AssetsWrapper.h"
#include "managers/PreferencesManager.h"
#include "managers/UIManager.h"
#include "recordamessage/core/RecordAMessageMain.h"
#include "recordamessage/core/SceneRenderer.h"
#include "recordamessage/core/ui/PlaybackUI.h"
#include "recordamessage/managers/FSMManager.h"
#include "recordamessage/managers/MicManager.h"
#include "recordamessage/managers/PHPManager.h"
#include "recordamessage/managers/SoundManager.h"
#include "recordamessage/managers/UIManager.h"

#include <QJsonArray>

using ExperienceStates = recordamessage::FSMManager;

class ExperienceFixture : public ProxyFixture
{
protected:
    inline static const QString PERSON = QStringLiteral("1001");
    inline static const QString FRIEND = QStringLiteral("1002");
    // The occasion whose one mood is the test assets' mood.
    static constexpr int BIRTHDAY_EVENT = 1;
    // The friend's card, as FriendsCard.h makes it.
    inline static const QString FRIENDS_CARD_NAME = QStringLiteral("Ben's card");
    // One displayed frame of the clips' 30 a second.
    static constexpr qint64 FRAME_MS = 34;

    void SetUp() override
    {
        ProxyFixture::SetUp();
        StartBehindProxy(true);
        Hub().StoreUserData(PreferencesManager::INSTRUCTIONS, PreferencesManager::DONE);
        HoldLogin(PERSON);
        Hub().ChangeStateToLogin();
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                Advance(0);
                const auto& home = Hub().Screens()->MainMenu();
                return home && home->IsBuilt() && HasReadSnapshot();
            }));
    }

    recordamessage::RecordAMessageMain* Experience() const
    {
        return dynamic_cast<recordamessage::RecordAMessageMain*>(Hub().Experience().get());
    }
    QString ExperienceState() const { return Experience() ? Experience()->GetCurrentState() : QString(); }
    bool WaitFor(const std::function<bool()>& condition)
    {
        return WaitUntil(
            [&]
            {
                Advance(0);
                return condition();
            });
    }
    // As WaitFor, with the clock going on a displayed frame each turn: the playback scene checks its loads on frames.
    bool WaitWithFrames(const std::function<bool()>& condition)
    {
        return WaitUntil(
            [&]
            {
                Advance(FRAME_MS);
                return condition();
            });
    }
    bool WaitForExperienceState(const QString& state)
    {
        return WaitFor([&] { return ExperienceState() == state; });
    }
    bool WaitForAnswers(const QString& action, int count)
    {
        return WaitFor([&] { return m_proxy.Answered(action).size() >= count; });
    }

    // Puts a take into the recorder as a stop would have left it.
    void GiveTake(const QByteArray& take)
    {
        QBuffer& buffer = Experience()->Mic()->SoundByteArray();
        buffer.close();
        buffer.setData(take);
        buffer.open(QIODevice::ReadWrite);
    }

    void OpenNewCard()
    {
        Store().ResetSessionDetailsData();
        Store().SetSelectedEventID(BIRTHDAY_EVENT);
        Hub().ChangeStateToExperience();
    }
    // A friend's card for the person, who is on its invitee list and so may add to it; returns its id.
    int MakeCardForPerson()
    {
        const QString code = MakeFriendsCard(m_server, FRIEND, PERSON, 1.0);
        const QJsonObject card = m_server.Action("validatecode", {{"code", code}}).Json().object();
        m_iFriendMUID = card.value("hostMUID").toVariant().toInt();
        const QString ssid = card.value("sessionID").toVariant().toString();
        m_server.Action("addtoinviteelist",
                        {{"ssid", ssid}, {"muid", QString::number(Store().LocalUserQVEntry()->MUID())}});
        return ssid.toInt();
    }
    void OpenCard(int ssid)
    {
        Store().SessionDetails()->SetSessionID(ssid);
        Store().SetSelectedEventID(BIRTHDAY_EVENT);
        Hub().ChangeStateToExperience();
    }
    // The friend's card, opened and played back up to the point where the scene loads the voices.
    int OpenCardInPlayback()
    {
        const int ssid = MakeCardForPerson();
        OpenCard(ssid);
        EXPECT_TRUE(WaitForExperienceState(ExperienceStates::PLAYBACK_STATE));
        return ssid;
    }
    // The scene, built, loads the card's voices itself; its frame checks show the controls once they and the first
    // pair are in.
    void LoadVoicesAndShowControls()
    {
        ASSERT_TRUE(WaitWithFrames([&] { return Experience()->HasPlaybackUIBeenShown(); }));
        ASSERT_TRUE(Sounds().AllSoundsHaveBeenDownloaded());
    }
    // The card's voices are held at the proxy, as they are on a slow network, until the test releases them.
    void HoldVoices(int ssid)
    {
        const QJsonObject card =
            m_server.Action("getsessiondetails", {{"sessionid", QString::number(ssid)}}).Json().object();
        for (const QJsonValue& recording : card.value("sessionRecordings").toArray())
            m_proxy.Hold(QUrl(recording.toObject().value("url").toString()).path());
    }
    // Another message of the friend's, added on the server behind the app's back.
    void FriendAddsAMessage(int ssid, double seconds = 0.5, int background = testassets::BACKGROUND_SKY)
    {
        AddsAMessage(ssid, m_iFriendMUID, seconds, background);
    }
    // A message of the person's own, added the same way.
    void PersonAddsAMessage(int ssid, double seconds)
    {
        AddsAMessage(ssid, Store().LocalUserQVEntry()->MUID(), seconds, testassets::BACKGROUND_SKY);
    }
    void AddsAMessage(int ssid, int muid, double seconds, int background)
    {
        const QString take = MakeTake(seconds);
        m_server.Action("handlevoicedata", {{"ssid", QString::number(ssid)},
                                            {"muid", QString::number(muid)},
                                            {"char", QString::number(testassets::CHARACTER_BLOB)},
                                            {"bg", QString::number(background)},
                                            {"moodid", QString::number(testassets::MOOD_BIRTHDAY)},
                                            {"wavbytearray", take},
                                            {"recbytearraylength", QString::number(take.size())},
                                            {"recordingtype", "solo"}});
    }

    recordamessage::SoundManager& Sounds() const { return *Experience()->Sounds(); }
    recordamessage::PHPManager& Requests() const { return *Experience()->Requests(); }
    int SoloCount(const SessionData& card) const
    {
        return static_cast<int>(card.RecordingWrapper()->ListOfSoloRecordings()->size());
    }
    RecordingProxy::Form LastSent(const QString& action) const { return m_proxy.Sent(action).last(); }
    // The snapshot's record of the card, or an empty object.
    QJsonObject SnapshotRecord(int ssid) const
    {
        for (const QJsonValue& record : QJsonDocument::fromJson(Store().PreviousDashboardData().toUtf8()).array())
            if (record.toObject().value("iSessionID").toVariant().toInt() == ssid)
                return record.toObject();
        return {};
    }
    // Whether the notice comes and its bar slides in.
    bool Notifies(const QString& message)
    {
        const auto& bar = Overlays().Notifications();
        if (!WaitFor([&] { return bar && bar->ShownMessage() == message; }))
            return false;
        Advance(static_cast<qint64>(NotificationsUI::SLIDE_SECONDS * 1000));
        return bar->IsShown();
    }
    void TapNode(const platform::DisplayObject::Ptr& node)
    {
        ASSERT_TRUE(node) << "a control to tap";
        Tap(node->BoundsIn(nullptr).center());
    }
    // Whether the node and everything it is in are shown.
    static bool Showing(const platform::DisplayObject::Ptr& node)
    {
        for (const platform::DisplayObject* at = node.get(); at; at = at->Parent())
            if (!at->IsShown())
                return false;
        return node != nullptr;
    }
    // The playback controls, once the scene stands and every voice is in.
    bool WaitForControls()
    {
        return WaitWithFrames([&] { return Experience() && Experience()->HasPlaybackUIBeenShown(); });
    }
    platform::MovieClip::Ptr Control(const QString& name) const
    {
        return Experience()->Screens()->Playback()->FindAs<platform::MovieClip>(name);
    }
    bool AtRest() const { return Showing(Control("ReplayBtn")) && !Showing(Control("StopBtn")); }
    bool Playing() const { return Showing(Control("StopBtn")) && !Showing(Control("ReplayBtn")); }
    // The clock runs on until the scene plays the message of that number, or the card ends (0).
    bool PlaysUntil(int number)
    {
        const auto& scene = *Experience()->Scene();
        return WaitWithFrames([&] { return number == 0 ? AtRest() : scene.PlayingNumber() == number; });
    }
    // The paths of the card's voices as the server gives them, in message order: the proxy's names for them.
    QStringList VoicePaths(int ssid) const
    {
        QStringList paths;
        for (const QJsonValue& recording : m_server.Action("getsessiondetails", {{"sessionid", QString::number(ssid)}})
                                               .Json()
                                               .object()
                                               .value("sessionRecordings")
                                               .toArray())
            paths << QUrl(recording.toObject().value("url").toString()).path();
        return paths;
    }

    QString LoadingText() const { return Overlays().Loading() ? Overlays().Loading()->Message() : QString(); }
    int HeaderMode() const { return Overlays().Header() ? Overlays().Header()->Mode() : 0; }

    int m_iFriendMUID = -1;
};
