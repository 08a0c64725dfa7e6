#pragma once
// The screen layer: the lowest of the hub's children. It shows the drawn background pattern over the whole screen
// and holds the screen of the current navigation state, one slot for each kind of screen.

#include "core/ui/UIBase.h"

class DashboardUI;
class MainMenuUI;
class LoginUI;
class PlanUI;
class InviteUI;

class UIManager : public UIBase
{
public:
    UIManager();
    ~UIManager() override;

    const platform::MovieClip::Ptr& BackgroundPattern() const { return m_bgPattern; }

    // The home slot: built once for each visit of the home state, only shown again while it is held.
    void ShowMainMenu();
    void RemoveMainMenu();
    const std::shared_ptr<MainMenuUI>& MainMenu() const { return m_mainMenuUI; }
    // Each step of the loop, for the home screen while it is held.
    void OnGameUpdate(int step);

    // Login slot: the login screen of the state "login". The forwarding operations act on a held screen only.
    void ShowFacebookLoginButton();
    void RemoveLoginUI();
    void showFacebookLoginFailedUI();
    void EnableFacebookButtonListener();
    void HideWhyFacebook();
    bool InWhyFacebookOpen() const;
    LoginUI* Login() const { return m_loginUI.get(); }

    // Planning slot: the planning screen of the state "createnew", replaced on every entry. The forwarding
    // operations act on a held screen only.
    void ShowPlanUI();
    void RemovePlanUI();
    void ProceedToNextTab();
    void GoBackToLastTab();
    void FriendsBirthdayPermissionUpdated();
    PlanUI* Plan() const { return m_planUI.get(); }
    // Card-list slot: a new screen for every card list that arrives.
    void ShowDashboardUI();
    void RemoveDashboardUI();
    const std::shared_ptr<DashboardUI>& Dashboard() const { return m_dashboardUI; }
    // Invite slot: the screen of the state "invite".
    void ShowInviteUI();
    void RemoveInviteUI();
    void ChangeSkipButtonToContinue();
    const std::shared_ptr<InviteUI>& Invite() const { return m_inviteUI; }

protected:
    void Build() override;

private:
    platform::MovieClip::Ptr m_bgPattern;
    std::shared_ptr<MainMenuUI> m_mainMenuUI;
    // Login slot.
    std::shared_ptr<LoginUI> m_loginUI;
    // Planning slot.
    std::shared_ptr<PlanUI> m_planUI;
    // Card-list slot.
    std::shared_ptr<DashboardUI> m_dashboardUI;
    // Invite slot.
    std::shared_ptr<InviteUI> m_inviteUI;
};
