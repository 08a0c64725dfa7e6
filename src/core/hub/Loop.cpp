// The hub's part of the loop and of the life cycle: each fixed step and each trip to the background passes on to
// whatever exists at that moment of start-up.

#include "core/IExperience.h"
#include "core/Main.h"
#include "core/Mothership.h"
#include "managers/AnalyticsManager.h"
#include "managers/PHPManager.h"
#include "managers/UIManager.h"

void Main::OnGameUpdate(int step)
{
    if (m_experienceClassObject)
        m_experienceClassObject->OnGameUpdate(step);
    if (m_uiManager)
        m_uiManager->OnGameUpdate(step);
}

void Main::AppMinimizedHandler()
{
    if (m_analyticsManager)
        m_analyticsManager->EndSession();
    if (m_experienceClassObject)
        m_experienceClassObject->AppMinimizedHandler();
}

void Main::AppMaximizedHandler()
{
    if (m_analyticsManager)
        m_analyticsManager->StartSession();
    if (m_PHPManager)
        m_PHPManager->SendTimeStamp();
    if (m_experienceClassObject)
        m_experienceClassObject->AppMaximizedHandler();
}

void Main::OpenMaaPanel()
{
    if (m_analyticsManager)
        m_analyticsManager->HeaderMenuClicked(GetCurrentState());
    if (auto* mothership = Mothership::GetInstance())
        mothership->ChangeStateOfMaaPanel();
}
