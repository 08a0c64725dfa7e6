// The hub's overlays: every screen, manager and request reaches the overlay layer through these.

#include "core/GlobalUIManager.h"
#include "core/Main.h"

// Forwards overlay requests to the overlay manager and drops them while there is none, so callers
// need no check of their own at start-up. Notifications and the loading screen first raise the
// whole layer above the hub's other children; the remaining requests leave the order as it stands.
void Main::ShowNotificationsUI(const QString& kind, const QString& message, bool hideOnTap)
{
    if (!m_globalUIManager)
        return;
    BringToFront(m_globalUIManager.get());
    m_globalUIManager->ShowNotificationsUI(kind, message, hideOnTap);
}

void Main::ShowLoadingUI(const QString& message)
{
    // Checked before the raise as well, since BringToFront would otherwise be handed a null
    // pointer.
    if (!m_globalUIManager)
        return;
    // An experience is added to the hub as a child of its own, so the layer is raised again to
    // keep the loading message above it.
    BringToFront(m_globalUIManager.get());
    // May be called again while a message is up: the login changes its connecting message this way
    // every two seconds, with no removal in between.
    m_globalUIManager->ShowLoadingUI(message);
}

void Main::RemoveLoadingUI()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveLoadingUI();
}

void Main::ShowSavingUI(const QString& message)
{
    if (m_globalUIManager)
        m_globalUIManager->ShowSavingUI(message);
}

void Main::RemoveSavingUI()
{
    // Entering the login state also comes here if a friends sync was still running, so its saving
    // message ends with that login.
    if (m_globalUIManager)
        m_globalUIManager->RemoveSavingUI();
}

void Main::ShowRetryUI(const QString& title, const QString& message)
{
    if (m_globalUIManager)
        m_globalUIManager->ShowRetryUI(title, message);
}

void Main::RemoveRetryUI()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveRetryUI();
}

void Main::MaskTheScreen()
{
    if (m_globalUIManager)
        m_globalUIManager->MaskTheScreen();
}

void Main::RemoveMaskFromScreen()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveMaskFromScreen();
}

void Main::ShowConfirmationUI(const QString& kind, const QString& title, const QString& message)
{
    if (m_globalUIManager)
        m_globalUIManager->ShowConfirmationUI(kind, title, message);
}

void Main::RemoveConfirmationUI()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveConfirmationUI();
}

void Main::ShowAppUpdateUI()
{
    if (m_globalUIManager)
        m_globalUIManager->ShowUpdateAppUI();
}

void Main::ShowMaintenanceUI()
{
    if (m_globalUIManager)
        m_globalUIManager->ShowMaintenanceUI();
}
