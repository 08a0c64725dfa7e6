#pragma once
// The overlay layer: everything drawn over the screens. It keeps at most one overlay of each kind, makes one when
// asked to show it and ends it when asked to remove it; the newest overlay is uppermost, and the notification bar
// is raised above everything at each notice.

#include "core/ui/UIBase.h"

#include <memory>

class NotificationsUI;
class ConfirmationUI;
class LoadingUI;
class SavingUI;
class RetryUI;
class MaintenanceUI;
class UpdateAppUI;
class PrivacyUI;

class GlobalUIManager : public UIBase
{
public:
    GlobalUIManager();
    ~GlobalUIManager() override;

    void ShowNotificationsUI(const QString& kind, const QString& message, bool hideOnTap);
    const std::shared_ptr<NotificationsUI>& Notifications() const { return m_notificationsUI; }

    void ShowConfirmationUI(const QString& kind, const QString& title, const QString& message);
    void RemoveConfirmationUI();
    const std::shared_ptr<ConfirmationUI>& Confirmation() const { return m_confirmationUI; }

    void ShowLoadingUI(const QString& message);
    void RemoveLoadingUI();
    bool IsLoadingScreenOpen() const { return m_loadingUI != nullptr; }
    const std::shared_ptr<LoadingUI>& Loading() const { return m_loadingUI; }

    void ShowSavingUI(const QString& message);
    void RemoveSavingUI();
    bool IsSavingScreenOpen() const { return m_savingUI != nullptr; }

    void ShowRetryUI(const QString& title, const QString& message);
    void RemoveRetryUI();
    const std::shared_ptr<RetryUI>& Retry() const { return m_retryUI; }

    void MaskTheScreen();
    void RemoveMaskFromScreen();
    bool IsScreenMasked() const { return m_mask != nullptr; }

    void ShowMaintenanceUI();
    void ShowUpdateAppUI();
    bool IsMaintenanceShown() const { return m_maintenanceUI != nullptr; }
    bool IsUpdateAppShown() const { return m_updateAppUI != nullptr; }

    // The privacy page; a new one always starts at the top of the text.
    void ShowPrivacyUI();
    void HidePrivacyUI();
    bool IsPrivacyPanelOpen() const { return m_privacyUI != nullptr; }
    const std::shared_ptr<PrivacyUI>& Privacy() const { return m_privacyUI; }

protected:
    void Build() override;

private:
    // Removes what the slot holds, puts the new overlay in it and on top of the layer.
    template <typename T> void Replace(std::shared_ptr<T>& slot, std::shared_ptr<T> overlay);
    template <typename T> void Clear(std::shared_ptr<T>& slot);

    std::shared_ptr<NotificationsUI> m_notificationsUI;
    std::shared_ptr<ConfirmationUI> m_confirmationUI;
    std::shared_ptr<LoadingUI> m_loadingUI;
    std::shared_ptr<SavingUI> m_savingUI;
    std::shared_ptr<RetryUI> m_retryUI;
    platform::Shape::Ptr m_mask;
    std::shared_ptr<MaintenanceUI> m_maintenanceUI;
    std::shared_ptr<UpdateAppUI> m_updateAppUI;
    std::shared_ptr<PrivacyUI> m_privacyUI;
};
