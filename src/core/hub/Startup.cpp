// The hub's start-up: the managers in the order that the rest of the app relies on.

#include "core/Main.h"

#include "core/GlobalUIManager.h"
#include "core/IExperience.h"
#include "core/VozuRedaruv.h"
#include "core/wrappers/AssetsWrapper.h"
#include "core/wrappers/EventsWrapper.h"
#include "core/wrappers/FacebookEntryWrapper.h"
#include "managers/AnalyticsManager.h"
#include "managers/DownloadManager.h"
#include "managers/FSMManager.h"
#include "managers/NotificationsManager.h"
#include "managers/PHPManager.h"
#include "managers/PreferencesManager.h"
#include "managers/UIManager.h"
#include "platform/device/Application.h"
#include "platform/device/MailComposer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/motion/Scheduler.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkInformation.h"
#include "platform/net/ReachabilityMonitor.h"
#include "platform/storage/StorageFolder.h"
#include "recordamessage/core/RecordAMessageMain.h"

using namespace platform;

Main* Main::s_instance = nullptr;

namespace
{
// What an analytics session is told of the user: whoever the store holds when the session starts.
AnalyticsManager::LocalUser LocalUserFromStore()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store)
        return {};
    return {store->LocalUserQVEntry()->MUID(), store->LocalUserFBEntry()->Gender()};
}
} // namespace

Main::Main(AppSettings settings) : m_settings(std::move(settings))
{
    // Every Facebook record, the store's own defaults among them, takes these from the start.
    FacebookEntry::Configure(m_settings.placeholderEmail, m_settings.profilePictureUrl.toString());
    m_vozuRedaruv = std::make_unique<VozuRedaruv>(m_settings.sharePicturesUrl.toString());
}

Main::~Main()
{
    if (s_instance != this)
        return;
    s_instance = nullptr;
    // The picture loader reaches this hub's client: no entry may use it once the hub is gone.
    FacebookEntry::SetPictureLoader({});
}

Main* Main::GetInstance()
{
    return s_instance;
}

void Main::OnAddedToStage()
{
    DisplayContainer::OnAddedToStage();
    if (!m_bStarted)
        StartUp();
}

void Main::StartUp()
{
    m_bStarted = true;
    s_instance = this;

    // The hub fills the screen, so the two-pane strip gives it a whole pane.
    const QSize screen = GetStage()->Size();
    auto backing = Shape::Rect(0, 0, screen.width(), screen.height(), Qt::white, 0);
    backing->SetMouseEnabled(false);
    AddChild(backing);

    m_vozuRedaruv->SetAppXMLVersionNum(Application::Instance().VersionNumber());
    m_analyticsManager = std::make_unique<AnalyticsManager>(m_settings.androidAnalyticsKey, m_settings.iosAnalyticsKey,
                                                            LocalUserFromStore);
    // The screens and their background pattern lie under everything the hub shows.
    m_uiManager = std::make_shared<UIManager>();
    AddChildAt(m_uiManager, 0);
    m_toastFadeTimer = std::make_unique<Timer>();
    m_hitAgainResetTimer = std::make_unique<Timer>();
    m_uConnectingMessagesChangeInterval = std::make_unique<Timer>();
    // Everything drawn over the screens; it makes the notification bar when it is added.
    m_globalUIManager = std::make_shared<GlobalUIManager>();
    AddChild(m_globalUIManager);

    m_pictureClient = std::make_unique<HttpClient>();
    FacebookEntry::SetPictureLoader([this](const QUrl& address, std::function<void(const QByteArray&)> done)
                                    { LoadPictureBytes(address, *this, std::move(done)); });
    m_facebookEntryWrapper = std::make_unique<FacebookEntryWrapper>();
    m_PHPManager = std::make_unique<PHPManager>(m_settings.maintenanceUrl);
    m_eventWrapper = std::make_unique<EventsWrapper>();
    // Entering "initial" sends the maintenance check before anything below exists; its answer comes later.
    m_fsmManager = std::make_unique<FSMManager>();
    m_downloadManager = std::make_unique<DownloadManager>(
        DownloadManager::Reports{[this](AssetEntry& asset) { AnAssetHasBeenDownloaded(asset); },
                                 [this] { CheckForExperienceStateToShiftTo(); }, [this] { GivenAssetsDownloaded(); }});
    m_prefsManager = std::make_unique<PreferencesManager>();
    m_assetsWrapper = std::make_shared<AssetsWrapper>();

    // The one experience package the app knows.
    SetExperienceMaker(RECORD_A_MESSAGE_PACKAGE, [] { return std::make_shared<recordamessage::RecordAMessageMain>(); });

    StorageFolder::Instance().m_unusable.Connect(*this, [this] { WarnThatStorageIsUnusable(); });
    if (StorageFolder::Instance().IsUnusable())
        WarnThatStorageIsUnusable();

    NetworkInformation::Instance().SetServerAddress(m_settings.serverUrl);
    NetworkInformation::Instance().Changed.Connect(*this, [this] { OnNetworkChanged(); });
}

QString Main::DownloadAppURL() const
{
    return m_settings.downloadAppUrl.toString();
}

void Main::AddToConsole(const QString&) {}

QString Main::GetCurrentState() const
{
    const QString state = m_fsmManager ? m_fsmManager->CurrentState() : QString();
    if (state != FSMManager::EXPERIENCE_STATE)
        return state;
    return m_experienceClassObject ? m_experienceClassObject->GetCurrentState() : state;
}
