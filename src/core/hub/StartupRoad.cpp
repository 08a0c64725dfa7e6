// The road from the maintenance answer to the login: the endpoint, push registration, and the network's changes.

#include "core/IExperience.h"
#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "managers/FSMManager.h"
#include "managers/NotificationsManager.h"
#include "managers/PHPManager.h"
#include "platform/net/ReachabilityMonitor.h"

namespace
{
const QString CONNECTED = QStringLiteral("You are now connected to the Internet!");
const QString CONNECTION_PROBLEM = QStringLiteral("There is a problem with your Internet connection");
} // namespace

void Main::SetPHPLocation(const QString& endpoint)
{
    m_vozuRedaruv->SetPHP_LOCATION(endpoint);
    // The old manager is destroyed before the new one is constructed. With the assignment alone,
    // the new one would be built first and both would exist for a moment.
    m_notificationsManager.reset();
    m_notificationsManager = std::make_unique<NotificationsManager>(m_settings);
}

void Main::RetryPHPFailedFunction()
{
    RemoveRetryUI();
    // In the experience state the retry goes to the experience alone. The hub's own request is
    // left untouched even when no experience object exists.
    if (m_fsmManager && m_fsmManager->CurrentState() == FSMManager::EXPERIENCE_STATE)
    {
        if (m_experienceClassObject)
            m_experienceClassObject->RetryPHPFailedFunction();
        return;
    }
    if (m_PHPManager)
        m_PHPManager->RetryFailedRequest();
}

void Main::OnNetworkChanged()
{
    // A newer probe replaces the older one, which is stopped and never reports.
    m_monitor = std::make_unique<platform::ReachabilityMonitor>(m_settings.connectivityProbeUrl);
    m_monitor->StatusChanged.Connect(*m_monitor, [this](bool reachable) { OnProbeStatus(reachable); });
    m_monitor->Start();
}

void Main::WarnThatStorageIsUnusable()
{
    // The exchange returns the old flag and sets it in one step, so later calls stop here, whether
    // they come from start-up or from the storage signal.
    if (std::exchange(m_bStorageWarned, true))
        return;
    ShowNotificationsUI(NotificationsUI::WARNING_ICON, STORAGE_UNUSABLE, true);
}

void Main::OnProbeStatus(bool reachable)
{
    if (reachable)
        ShowNotificationsUI(NotificationsUI::SUCCESS_ICON, CONNECTED, true);
    else
        ShowNotificationsUI(NotificationsUI::INFO_ICON, CONNECTION_PROBLEM, true);
    // One status per probe is enough. The monitor is stopped, not reset, because this runs inside
    // its own signal.
    if (m_monitor)
        m_monitor->Stop();
}
