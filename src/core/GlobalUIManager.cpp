#include "core/GlobalUIManager.h"

#include "core/ui/overlays/ConfirmationUI.h"
#include "core/ui/overlays/LoadingUI.h"
#include "core/ui/overlays/MaintenanceUI.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/ui/overlays/PrivacyUI.h"
#include "core/ui/overlays/RetryUI.h"
#include "core/ui/overlays/SavingUI.h"
#include "core/ui/overlays/UpdateAppUI.h"

GlobalUIManager::GlobalUIManager() = default;
GlobalUIManager::~GlobalUIManager() = default;

template <typename T> void GlobalUIManager::Replace(std::shared_ptr<T>& slot, std::shared_ptr<T> overlay)
{
    Clear(slot);
    slot = std::move(overlay);
    AddChild(slot);
}

template <typename T> void GlobalUIManager::Clear(std::shared_ptr<T>& slot)
{
    // Emptied before the removal, so that an overlay's teardown that calls back in finds the slot free.
    const auto old = std::move(slot);
    slot.reset();
    if (old)
        old->RemoveFromParent();
}

void GlobalUIManager::Build()
{
    // The notification bar lives as long as the layer; it starts at the bottom and is raised at each notice.
    m_notificationsUI = std::make_shared<NotificationsUI>();
    AddChildAt(m_notificationsUI, 0);
}

void GlobalUIManager::ShowNotificationsUI(const QString& kind, const QString& message, bool hideOnTap)
{
    if (!m_notificationsUI)
        return;
    BringToFront(m_notificationsUI.get());
    m_notificationsUI->ShowUI(kind, message, hideOnTap);
}

void GlobalUIManager::ShowConfirmationUI(const QString& kind, const QString& title, const QString& message)
{
    Replace(m_confirmationUI, std::make_shared<ConfirmationUI>(kind, title, message));
}

void GlobalUIManager::RemoveConfirmationUI()
{
    Clear(m_confirmationUI);
}

void GlobalUIManager::ShowLoadingUI(const QString& message)
{
    // An open loading overlay keeps its place and only changes its words.
    if (m_loadingUI)
    {
        m_loadingUI->ChangeMessage(message);
        return;
    }
    Replace(m_loadingUI, std::make_shared<LoadingUI>(message));
}

void GlobalUIManager::RemoveLoadingUI()
{
    Clear(m_loadingUI);
}

void GlobalUIManager::ShowSavingUI(const QString& message)
{
    Replace(m_savingUI, std::make_shared<SavingUI>(message));
}

void GlobalUIManager::RemoveSavingUI()
{
    // The slot is free at once; the banner slides out and leaves by itself.
    const auto banner = std::move(m_savingUI);
    m_savingUI.reset();
    if (banner)
        banner->SlideOutAndLeave();
}

void GlobalUIManager::ShowRetryUI(const QString& title, const QString& message)
{
    Replace(m_retryUI, std::make_shared<RetryUI>(title, message));
}

void GlobalUIManager::RemoveRetryUI()
{
    Clear(m_retryUI);
}

void GlobalUIManager::MaskTheScreen()
{
    RemoveMaskFromScreen();
    m_mask = platform::Shape::Rect(0, 0, FullWidth(), FullHeight(), Qt::black, 0);
    AddChild(m_mask);
}

void GlobalUIManager::RemoveMaskFromScreen()
{
    Clear(m_mask);
}

void GlobalUIManager::ShowMaintenanceUI()
{
    Replace(m_maintenanceUI, std::make_shared<MaintenanceUI>());
}

void GlobalUIManager::ShowUpdateAppUI()
{
    Replace(m_updateAppUI, std::make_shared<UpdateAppUI>());
}

void GlobalUIManager::ShowPrivacyUI()
{
    Replace(m_privacyUI, std::make_shared<PrivacyUI>());
}

void GlobalUIManager::HidePrivacyUI()
{
    Clear(m_privacyUI);
}
