// The hub's navigation: the switches other parts ask for, and what each state does on the way in and out.

#include "core/GlobalUIManager.h"
#include "core/IExperience.h"
#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/entries/EventEntry.h"
#include "core/ui/header/HeaderUI.h"
#include "managers/AnalyticsManager.h"
#include "managers/FSMManager.h"
#include "managers/PHPManager.h"

QString Main::LocalUserGender() const
{
    return m_vozuRedaruv->LocalUserFBEntry()->Gender();
}

void Main::ChangeToLoginState()
{
    m_fsmManager->SwitchState(FSMManager::LOGIN_STATE);
}

void Main::ChangeStateToMainMenu()
{
    m_fsmManager->SwitchState(FSMManager::MAINMENU_STATE);
}

void Main::OnInitialStateEntered()
{
    m_PHPManager->PingMaintenancePHP();
}

void Main::OnLoginStateEntered()
{
    if (m_vozuRedaruv->IsFirstTimeLoginStateAppearing())
        m_analyticsManager->LoginStateInitedFirstTime();
    else
        m_analyticsManager->LoginStateInitedAgain();
    m_vozuRedaruv->ResetLocalUserEntry();
    m_bIsFirstTimeSinceLogin = true;
    m_vozuRedaruv->SetIsFirstTimeLoginStateAppearing(false);
    // The login screen needs no header; the next occasions answer shows one again.
    RemoveHeaderUI();
    m_analyticsManager->OnLoginEnter();
}

void Main::OnLoginStateExit()
{
    m_analyticsManager->OnLoginExit();
}

void Main::OnInstructionsStateEntered()
{
    ChangeStateToMainMenu();
}

void Main::OnMainMenuStateEnter()
{
    m_analyticsManager->OnMainMenuEnter(LocalUserGender());
}

void Main::OnMainMenuStateExit()
{
    m_analyticsManager->OnMainMenuExit(LocalUserGender());
}

void Main::OnExperienceStateEnter()
{
    m_vozuRedaruv->ResetCurrentSessionData();
}

void Main::OnExperienceStateExit()
{
    m_vozuRedaruv->ResetInvitationStateVars();
    // Removing the experience runs its teardown; then it is forgotten.
    if (const auto experience = std::move(m_experienceClassObject))
        experience->RemoveFromParent();
}

void Main::OnCreateNewEnter()
{
    m_vozuRedaruv->ResetCreatingASessionDetails();
    const auto event = GetEventByID(m_vozuRedaruv->SelectedEventID());
    ShowHeader(HeaderUI::CANCEL_MODE, event ? event->EventName() : QString());
    BringToFront(m_globalUIManager.get());
    m_analyticsManager->OnCreateNewEnter(LocalUserGender());
}

void Main::OnCreateNewExit()
{
    m_analyticsManager->OnCreateNewExit(LocalUserGender());
}

void Main::OnInviteStateEnter()
{
    m_analyticsManager->OnInviteStateEnter(m_vozuRedaruv->SelectedMoodEntry()->MoodID());
    m_vozuRedaruv->ResetInvitationStateVars();
    ShowHeader(HeaderUI::CANCEL_MODE, m_vozuRedaruv->CreatingASessionDetails()->SessionName());
}

void Main::OnInviteStateExit()
{
    m_analyticsManager->OnInviteStateExit(m_vozuRedaruv->SelectedMoodEntry()->MoodID());
}

void Main::OnDashboardEnter()
{
    ShowLoadingUI(QStringLiteral("Loading your cards.."));
    ShowHeader(HeaderUI::LOGO_MODE);
    ChangeHeaderState(HeaderUI::DASHBOARD_ENTER);
    m_analyticsManager->OnDashboardEnter(LocalUserGender());
}

void Main::OnDashboardExit()
{
    ChangeHeaderState(HeaderUI::DASHBOARD_EXIT);
    m_analyticsManager->OnDashboardExit(LocalUserGender());
}
