#pragma once
// The real app against the real server, logged in as a person of the people service and on its home screen; an
// experience that only notes how it was started stands in for the one of the "recordamessage" package. The app's
// requests to its server pass the recording proxy, so that a test sees what went on the wire.

#include "ProxyFixture.h"

#include "core/IExperience.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/ui/screens/MainMenuUI.h"
#include "core/utilities/Controls.h"
#include "core/utilities/VerticalScrollerWithDefaultThrowProps.h"
#include "managers/PreferencesManager.h"
#include "managers/UIManager.h"

#include <QJsonArray>

#include <QJsonObject>
#include <algorithm>

class NotedExperience : public IExperience
{
public:
    void Init(int moodID, int sessionID) override
    {
        m_iMoodID = moodID;
        m_iSessionID = sessionID;
    }
    void OnGameUpdate(int) override {}
    void AppMinimizedHandler() override {}
    void AppMaximizedHandler() override {}
    void RetryPHPFailedFunction() override {}
    void CheckForStateToShiftTo(AssetsWrapper&) override {}
    void AnAssetHasBeenDownloaded(AssetEntry&) override {}
    void GivenAssetsDownloaded() override {}
    QString GetCurrentState() const override { return QStringLiteral("initial"); }
    void OnHardwareBackClicked() override {}

    int m_iMoodID = 0;
    int m_iSessionID = 0;
};

class HomeFixture : public ProxyFixture
{
protected:
    inline static const QString PERSON = QStringLiteral("1001");

    void SetUp() override
    {
        ProxyFixture::SetUp();
        ASSERT_TRUE(m_proxy.Start());
        ASSERT_TRUE(StartServer({QStringLiteral("--public-url"), m_proxy.Url()}));
        m_proxy.ForwardTo(m_server.Url());
        StartApp(Settings());
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                Advance(0);
                return State() == FSMManager::LOGIN_STATE;
            }));
        // The first-run overlay was dismissed on an earlier run; it would cover the screen.
        Hub().StoreUserData(PreferencesManager::INSTRUCTIONS, PreferencesManager::DONE);
        Hub().SetExperienceMaker(Main::RECORD_A_MESSAGE_PACKAGE,
                                 [this]
                                 {
                                     m_experience = std::make_shared<NotedExperience>();
                                     return m_experience;
                                 });
        LogIn(PERSON);
    }

    // The app's settings, which point every service at the server.
    virtual AppSettings Settings() { return AppSettings::Defaults(QUrl(m_server.Url())); }

    // The person's login is held and a new login state takes it up: the profile reaches the hub, which registers
    // them and goes on to the home screen, and reads their card-list snapshot.
    void LogIn(const QString& person)
    {
        HoldLogin(person);
        Hub().ChangeStateToLogin();
        ASSERT_TRUE(WaitUntil([&] { return Home() && Home()->IsBuilt() && HasReadSnapshot(); }));
    }

    const std::shared_ptr<MainMenuUI>& Home() const { return Hub().Screens()->MainMenu(); }
    // The list's rows, from the top down.
    std::vector<platform::MovieClip::Ptr> Rows() const
    {
        std::vector<platform::MovieClip::Ptr> rows;
        Collect(*Home()->EventScroller(), rows);
        std::sort(rows.begin(), rows.end(),
                  [](const auto& a, const auto& b) { return a->BoundsIn(nullptr).y() < b->BoundsIn(nullptr).y(); });
        return rows;
    }
    static void Collect(const platform::DisplayContainer& node, std::vector<platform::MovieClip::Ptr>& rows)
    {
        for (const auto& child : node.Children())
        {
            const auto container = std::dynamic_pointer_cast<platform::DisplayContainer>(child);
            if (!container)
                continue;
            if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(child);
                clip && clip->ChildByName("ImgHolder"))
                rows.push_back(clip);
            else
                Collect(*container, rows);
        }
    }
    void TapOn(const platform::DisplayObject::Ptr& node) { Tap(node->BoundsIn(nullptr).center()); }
    // The notice once its bar has slid in.
    bool Notifies(const QString& message)
    {
        Advance(static_cast<qint64>(NotificationsUI::SLIDE_SECONDS * 1000));
        return Overlays().Notifications()->IsShown() && Overlays().Notifications()->ShownMessage() == message;
    }

    std::shared_ptr<NotedExperience> m_experience;
};
