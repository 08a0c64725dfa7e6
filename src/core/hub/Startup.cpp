// The hub's start-up: the managers in the order that the rest of the app relies on.

#include "core/Main.h"

#include "core/IExperience.h"
#include "managers/AnalyticsManager.h"
#include "platform/device/Application.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

using namespace platform;

Main* Main::s_instance = nullptr;

Main::Main(AppSettings settings) : m_settings(std::move(settings)) {}

Main::~Main()
{
    if (s_instance == this)
        s_instance = nullptr;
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

    m_strAppXMLVersionNum = Application::Instance().VersionNumber();
    m_analyticsManager = std::make_unique<AnalyticsManager>(m_settings.androidAnalyticsKey, m_settings.iosAnalyticsKey,
                                                            [] { return AnalyticsManager::LocalUser(); });
}

QString Main::DownloadAppURL() const
{
    return m_settings.downloadAppUrl.toString();
}

void Main::AddToConsole(const QString&) {}

QString Main::GetCurrentState() const
{
    if (m_experienceClassObject)
        return m_experienceClassObject->GetCurrentState();
    return {};
}
