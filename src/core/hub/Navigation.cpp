// The hub's navigation: the switches other parts ask for, and what each state does on the way in and out.

#include "core/GlobalUIManager.h"
#include "core/IExperience.h"
#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/entries/EventEntry.h"
#include "core/entries/SessionDetailsData.h"
#include "core/ui/header/HeaderUI.h"
#include "managers/AnalyticsManager.h"
#include "managers/FSMManager.h"
#include "managers/FacebookManager.h"
#include "managers/PHPManager.h"
#include "managers/UIManager.h"
#include "platform/device/HeldLogin.h"

QString Main::LocalUserGender() const
{
    return m_vozuRedaruv->LocalUserFBEntry()->Gender();
}

void Main::ChangeToLoginState()
{
    // The push identity opens the login once, from the first state; one that arrives again later (a new endpoint,
    // a repeated registration) is only stored, and never takes a logged-in user back to the login.
    if (m_fsmManager->CurrentState() == FSMManager::INITIAL_STATE)
        m_fsmManager->SwitchState(FSMManager::LOGIN_STATE);
}

void Main::ChangeStateToMainMenu()
{
    m_fsmManager->SwitchState(FSMManager::MAINMENU_STATE);
}

void Main::ChangeStateToExperience()
{
    // The machine refuses a switch to the state it is in, so a restart runs the exit and enter actions itself.
    if (m_fsmManager->CurrentState() != FSMManager::EXPERIENCE_STATE)
        return m_fsmManager->SwitchState(FSMManager::EXPERIENCE_STATE);
    OnExperienceStateExit();
    OnExperienceStateEnter();
}

void Main::ChangeStateToInvite()
{
    m_fsmManager->SwitchState(FSMManager::INVITE_STATE);
}

void Main::ChangeStateToDashboard()
{
    m_fsmManager->SwitchState(FSMManager::DASHBOARD_STATE);
}

void Main::ShowPlanPage()
{
    m_fsmManager->SwitchState(FSMManager::CREATENEW_STATE);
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
    // A new login may be somebody else: nothing of the last user's friends or cards may reach the new one.
    m_vozuRedaruv->SetFriendsDataJsonString({});
    m_vozuRedaruv->SetPreviousDashboardData({});
    m_vozuRedaruv->SetPreviousDashboardDataJSONArr({});
    m_vozuRedaruv->SetCurrentDashboardDataJSONArr({});
    ForgetPreviousDashboardRead();
    m_bIsFirstTimeSinceLogin = true;
    // A friends sync of the ended login ends with it.
    if (std::exchange(m_bSyncingFriendsDetails, false))
        RemoveSavingUI();
    // The person named at start is logged in once, by the first login state, as if picked on the sheet; one held
    // for somebody else gives way first.
    const QString person = std::exchange(m_settings.loginAs, {});
    if (const auto held = platform::HeldLogin::Load();
        !person.isEmpty() && held && held->personId != person && held->name.compare(person, Qt::CaseInsensitive) != 0)
        platform::HeldLogin::Clear();
    MakeFacebookLayer();
    m_uiManager->ShowFacebookLoginButton();
    m_vozuRedaruv->SetIsFirstTimeLoginStateAppearing(false);
    // The login screen needs no header; the next occasions answer shows one again.
    RemoveHeaderUI();
    m_analyticsManager->OnLoginEnter();
    // Its failure takes the road of any failed login: the login screen's failed panel.
    if (!person.isEmpty())
        m_facebookManager->LoginAs(person);
}

void Main::OnLoginStateExit()
{
    m_uiManager->RemoveLoginUI();
    m_analyticsManager->OnLoginExit();
}

void Main::OnInstructionsStateEntered()
{
    ChangeStateToMainMenu();
}

void Main::OnMainMenuStateEnter()
{
    m_PHPManager->GetEventDetails();
    m_analyticsManager->OnMainMenuEnter(LocalUserGender());
}

void Main::OnMainMenuStateExit()
{
    m_uiManager->RemoveMainMenu();
    m_analyticsManager->OnMainMenuExit(LocalUserGender());
}

void Main::OnExperienceStateEnter()
{
    m_vozuRedaruv->ResetCurrentSessionData();
    if (!CanLaunchEvent(m_vozuRedaruv->SelectedEventID()))
        return;
    const MoodEntry::Ptr mood = GetEventByID(m_vozuRedaruv->SelectedEventID())->Moods().front();
    m_vozuRedaruv->SetSelectedMoodEntry(mood);
    const int cardID = m_vozuRedaruv->SessionDetails()->SessionID();
    if (cardID == NEW_CARD)
        AddCardCreatingInstructionsUI();
    if (const auto old = std::move(m_experienceClassObject))
        old->RemoveFromParent();
    if (mood->PackageName() != RECORD_A_MESSAGE_PACKAGE)
        return;
    const auto maker = m_experienceMakers.find(mood->PackageName());
    if (maker == m_experienceMakers.end() || !maker->second)
        return;
    m_experienceClassObject = maker->second();
    // Above the screen layer, below the overlays.
    AddChild(m_experienceClassObject);
    m_experienceClassObject->Init(mood->MoodID(), cardID);
    BringToFront(m_globalUIManager.get());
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
    m_uiManager->ShowPlanUI();
    const auto event = GetEventByID(m_vozuRedaruv->SelectedEventID());
    ShowHeader(HeaderUI::CANCEL_MODE, event ? event->EventName() : QString());
    BringToFront(m_globalUIManager.get());
    m_analyticsManager->OnCreateNewEnter(LocalUserGender());
}

void Main::OnCreateNewExit()
{
    m_uiManager->RemovePlanUI();
    m_analyticsManager->OnCreateNewExit(LocalUserGender());
}

void Main::OnInviteStateEnter()
{
    m_analyticsManager->OnInviteStateEnter(m_vozuRedaruv->SelectedMoodEntry()->MoodID());
    m_vozuRedaruv->ResetInvitationStateVars();
    // The header first: the screen places itself below it.
    ShowHeader(HeaderUI::CANCEL_MODE, m_vozuRedaruv->CreatingASessionDetails()->SessionName());
    m_uiManager->ShowInviteUI();
}

void Main::OnInviteStateExit()
{
    m_uiManager->RemoveInviteUI();
    m_analyticsManager->OnInviteStateExit(m_vozuRedaruv->SelectedMoodEntry()->MoodID());
}

void Main::OnDashboardEnter()
{
    ShowLoadingUI(QStringLiteral("Loading your cards.."));
    GetDashboardData();
    ShowHeader(HeaderUI::LOGO_MODE);
    ChangeHeaderState(HeaderUI::DASHBOARD_ENTER);
    m_analyticsManager->OnDashboardEnter(LocalUserGender());
}

void Main::OnDashboardExit()
{
    m_uiManager->RemoveDashboardUI();
    ChangeHeaderState(HeaderUI::DASHBOARD_EXIT);
    m_analyticsManager->OnDashboardExit(LocalUserGender());
}
