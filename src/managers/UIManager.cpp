#include "managers/UIManager.h"

#include "core/ui/planning/PlanUI.h"
#include "core/ui/screens/DashboardUI.h"
#include "core/ui/screens/InviteUI.h"
#include "core/ui/screens/LoginUI.h"
#include "core/ui/screens/MainMenuUI.h"
#include "platform/display/Shape.h"

UIManager::UIManager() = default;
UIManager::~UIManager() = default;

void UIManager::Build()
{
    // The pattern is drawn beyond the screen's edges so that its rows run on; only the screen's part shows. The
    // mask is a child of the layer, so it moves with the hub when the side menu pushes it aside.
    m_bgPattern = AddClip(QStringLiteral("BGPatternMC"));
    m_bgPattern->SetMouseEnabled(false);
    auto visible = platform::Shape::Rect(0, 0, FullWidth(), FullHeight(), Qt::black);
    AddChild(visible);
    m_bgPattern->SetMask(visible);
}

void UIManager::ShowMainMenu()
{
    if (!m_mainMenuUI)
    {
        m_mainMenuUI = std::make_shared<MainMenuUI>();
        AddChild(m_mainMenuUI);
    }
    m_mainMenuUI->SetVisible(true);
}

void UIManager::RemoveMainMenu()
{
    // Emptied first, so that the screen's teardown finds the slot free.
    if (const auto screen = std::move(m_mainMenuUI))
        screen->RemoveFromParent();
}

void UIManager::OnGameUpdate(int step)
{
    if (m_mainMenuUI)
        m_mainMenuUI->OnGameUpdate(step);
}

// Login slot.

void UIManager::ShowFacebookLoginButton()
{
    RemoveLoginUI();
    m_loginUI = std::make_shared<LoginUI>();
    AddChild(m_loginUI);
}

void UIManager::RemoveLoginUI()
{
    if (const auto screen = std::exchange(m_loginUI, nullptr))
        screen->RemoveFromParent();
}

void UIManager::showFacebookLoginFailedUI()
{
    if (m_loginUI)
        m_loginUI->ShowFacebookFailedMC();
}

void UIManager::EnableFacebookButtonListener()
{
    if (m_loginUI)
        m_loginUI->EnableFacebookButtonListener();
}

void UIManager::HideWhyFacebook()
{
    if (!m_loginUI)
        return;
    m_loginUI->HideWhyScreen();
    m_loginUI->ShowLoginScreen();
}

bool UIManager::InWhyFacebookOpen() const
{
    return m_loginUI && m_loginUI->IsWhyFacebookOpen();
}

// Planning slot.

void UIManager::ShowPlanUI()
{
    RemovePlanUI();
    m_planUI = std::make_shared<PlanUI>();
    AddChild(m_planUI);
}

void UIManager::RemovePlanUI()
{
    if (const auto screen = std::exchange(m_planUI, nullptr))
        screen->RemoveFromParent();
}

void UIManager::ProceedToNextTab()
{
    if (m_planUI)
        m_planUI->ProceedToNextTab();
}

void UIManager::GoBackToLastTab()
{
    if (m_planUI)
        m_planUI->GoBackToPreviousTab();
}

void UIManager::FriendsBirthdayPermissionUpdated()
{
    if (m_planUI)
        m_planUI->FriendsBirthdayPermissionUpdated();
}

// Card-list slot.

void UIManager::ShowDashboardUI()
{
    // The old screen goes first, and with it a refresh's mask; the new one is built from the list as it is now.
    RemoveDashboardUI();
    m_dashboardUI = std::make_shared<DashboardUI>();
    AddChild(m_dashboardUI);
}

void UIManager::RemoveDashboardUI()
{
    if (const auto screen = std::exchange(m_dashboardUI, nullptr))
        screen->RemoveFromParent();
}

// Invite slot.

void UIManager::ShowInviteUI()
{
    RemoveInviteUI();
    m_inviteUI = std::make_shared<InviteUI>();
    AddChild(m_inviteUI);
}

void UIManager::RemoveInviteUI()
{
    if (const auto screen = std::exchange(m_inviteUI, nullptr))
        screen->RemoveFromParent();
}

void UIManager::ChangeSkipButtonToContinue()
{
    if (m_inviteUI)
        m_inviteUI->ChangeSkipButtonToContinue();
}
