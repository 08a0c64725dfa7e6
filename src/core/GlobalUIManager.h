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
class HeaderUI;
class ToastInstruction;
class InstructionsOverlayUI;
class CharacterSelInstructionsOverlayUI;
class CardCreatingInstructionsUI;
class EnterCodeUI;
class ReviewUI;
class PrivacyUI;
class SharePanelUI;
class FacebookFriendWallpostUI;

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

    // The header: a new one for every call, always below the notification bar.
    void ShowHeaderUI(int mode, const QString& title);
    void RemoveHeaderUI();
    const std::shared_ptr<HeaderUI>& Header() const { return m_headerUI; }
    int GetHeaderHeight() const;
    void ChangeHeaderState(const QString& word);
    void ChangeDashboardIcon(int count);
    bool IsInfoPanelOpen() const;
    void RemoveInfoPanel();
    void TweenToExitInfoPanel();

    // The exit toast.
    void ShowToastInstruction(const QString& text);
    void TweenToExitToastInstruction();
    void RemoveToastInstruction();
    const std::shared_ptr<ToastInstruction>& Toast() const { return m_toastInstruction; }

    // The hints. The first-run overlay and the first-card hints come only while their preference is not done.
    void AddInstructionsOverlay();
    void RemoveInstructionsOverlay();
    bool IsInstructionsOverlayOpen() const { return m_instructionsOverlayUI != nullptr; }
    void ShowCharSelInstOverlayUI();
    void RemoveCharSelInstOverlayUI();
    bool IsCharSelInstOverlayUIOpen() const { return m_charSelInstOverlayUI != nullptr; }
    const std::shared_ptr<CharacterSelInstructionsOverlayUI>& CharSelInstOverlay() const
    {
        return m_charSelInstOverlayUI;
    }
    void AddCardCreatingInstructionsUI();
    void RemoveCardCreatingInstructionsUI();
    const std::shared_ptr<CardCreatingInstructionsUI>& CardCreatingInstructions() const
    {
        return m_cardCreatingInstructionsUI;
    }
    // What the picker asks of the first-card hints; nothing happens while there are none.
    void ShowSwipeCharSelInst();
    void RemoveSwipeCharSelInst();
    void ShowSaveCharSelInst();
    void RemoveSaveCharSelInst();
    void ShowSwipeBGSelInst();
    void RemoveSwipeBGSelInst();
    void ShowSaveBGSelInst();
    void RemoveSaveBGSelInst();
    void RemoveAllCardCreatingInstructionsUI();
    void ResetAllCardCreatingInstructionsUI();

    // The enter-code and review dialogs: a new one replaces an open one.
    void ShowEnterCodeUI();
    void RemoveEnterCodeUI();
    bool IsEnterCodeUIOpen() const { return m_enterCodeUI != nullptr; }
    const std::shared_ptr<EnterCodeUI>& EnterCode() const { return m_enterCodeUI; }
    void ShowReviewUI();
    void RemoveReviewUI();
    const std::shared_ptr<ReviewUI>& Review() const { return m_reviewUI; }

    // The privacy page; a new one always starts at the top of the text.
    void ShowPrivacyUI();
    void HidePrivacyUI();
    bool IsPrivacyPanelOpen() const { return m_privacyUI != nullptr; }
    const std::shared_ptr<PrivacyUI>& Privacy() const { return m_privacyUI; }

    // The share panel: a new one replaces an open one at once; it slides out by itself and is then removed.
    void ShowSharePanel(const QString& kind);
    void TweenToExitSharePanel();
    void RemoveSharePanel();
    bool IsSharePanelOpen() const { return m_sharePanelUI != nullptr; }
    const std::shared_ptr<SharePanelUI>& SharePanel() const { return m_sharePanelUI; }

    // The friend wall-post screen, above everything the layer holds when it opens.
    void ShowFacebookFriendWallPostUI(const QString& kind);
    void ChangeStateOfInviteMovieClip();
    void RemoveFacebookFriendWallPostUI();
    bool IsFacebookWallPostUIOpen() const { return m_facebookFriendWallpostUI != nullptr; }
    const std::shared_ptr<FacebookFriendWallpostUI>& FacebookFriendWallPost() const
    {
        return m_facebookFriendWallpostUI;
    }

protected:
    void Build() override;

private:
    // Removes what the slot holds, puts the new overlay in it and on top of the layer.
    template <typename T> void Replace(std::shared_ptr<T>& slot, std::shared_ptr<T> overlay);
    template <typename T> void Clear(std::shared_ptr<T>& slot);
    // Runs the operation on the open first-card hints, if there are any.
    void OnCardHints(void (CardCreatingInstructionsUI::*operation)());
    // Whether a preference of the hub reads as done.
    static bool IsPreferenceDone(const QString& key);

    std::shared_ptr<NotificationsUI> m_notificationsUI;
    std::shared_ptr<ConfirmationUI> m_confirmationUI;
    std::shared_ptr<LoadingUI> m_loadingUI;
    std::shared_ptr<SavingUI> m_savingUI;
    std::shared_ptr<RetryUI> m_retryUI;
    // The changed cards that the header's badge shows; -1 when it shows none.
    int m_iDashboardCount = -1;
    platform::Shape::Ptr m_mask;
    std::shared_ptr<MaintenanceUI> m_maintenanceUI;
    std::shared_ptr<UpdateAppUI> m_updateAppUI;
    std::shared_ptr<HeaderUI> m_headerUI;
    std::shared_ptr<ToastInstruction> m_toastInstruction;
    std::shared_ptr<InstructionsOverlayUI> m_instructionsOverlayUI;
    std::shared_ptr<CharacterSelInstructionsOverlayUI> m_charSelInstOverlayUI;
    std::shared_ptr<CardCreatingInstructionsUI> m_cardCreatingInstructionsUI;
    std::shared_ptr<EnterCodeUI> m_enterCodeUI;
    std::shared_ptr<ReviewUI> m_reviewUI;
    std::shared_ptr<PrivacyUI> m_privacyUI;
    std::shared_ptr<SharePanelUI> m_sharePanelUI;
    std::shared_ptr<FacebookFriendWallpostUI> m_facebookFriendWallpostUI;
};
