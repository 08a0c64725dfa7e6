// The hub's header bar: every part reaches the header through these, and its logo and card-list button come back.

#include "core/GlobalUIManager.h"
#include "core/Main.h"

// Like the other forwards here, this does nothing while there is no global UI manager, so callers
// need no test of their own.
void Main::ShowHeader(int mode, const QString& title)
{
    if (m_globalUIManager)
        m_globalUIManager->ShowHeaderUI(mode, title);
}

void Main::RemoveHeaderUI()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveHeaderUI();
}

int Main::GetHeaderHeight() const
{
    // Zero stands for no header manager, so a layout that subtracts the height still works.
    return m_globalUIManager ? m_globalUIManager->GetHeaderHeight() : 0;
}

void Main::ChangeHeaderState(const QString& word)
{
    if (m_globalUIManager)
        m_globalUIManager->ChangeHeaderState(word);
}

void Main::ChangeDashboardIcon(int count)
{
    if (m_globalUIManager)
        m_globalUIManager->ChangeDashboardIcon(count);
}

bool Main::IsInfoPanelOpen() const
{
    // The null test must come first. False without a manager lets the back key pass on to the
    // running experience.
    return m_globalUIManager && m_globalUIManager->IsInfoPanelOpen();
}

void Main::RemoveInfoPanel()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveInfoPanel();
}

// This is the way the back key closes the panel; RemoveInfoPanel is a separate call.
void Main::TweenToExitInfoPanel()
{
    if (m_globalUIManager)
        m_globalUIManager->TweenToExitInfoPanel();
}

void Main::OnHomeClicked()
{
    // The same state change that the back key makes from the card list.
    ChangeStateToMainMenu();
}

void Main::OnDashboardClicked()
{
    ChangeStateToDashboard();
}
