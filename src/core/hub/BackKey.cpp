// The hub's back key: it closes the topmost closable overlay, or else acts by the navigation state. On the home
// and login screens a second press within the exit window ends the app; the first shows a toast that says so.

#include "core/GlobalUIManager.h"
#include "core/IExperience.h"
#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/overlays/ConfirmationUI.h"
#include "managers/FSMManager.h"
#include "managers/UIManager.h"
#include "platform/device/Application.h"
#include "platform/motion/Scheduler.h"

namespace
{
const QString PRESS_AGAIN = QStringLiteral("Press back again to exit the app");
constexpr int PRESSES_TO_EXIT = 2;
// The toast starts to fade before the window closes, so it is gone when the count starts again.
constexpr qint64 TOAST_FADE_AFTER_MS = 2500;
constexpr qint64 EXIT_WINDOW_MS = 3000;
} // namespace

void Main::OnHardwareBackClicked()
{
    if (!m_globalUIManager || !m_fsmManager)
        return;
    GlobalUIManager& overlays = *m_globalUIManager;
    // While something is being loaded or saved, the key waits with the user; so it does while a failed request
    // waits for Retry, which would otherwise find the screen that sent it gone, and what it carried lost.
    if (overlays.IsLoadingScreenOpen() || overlays.IsSavingScreenOpen() || overlays.Retry())
        return;
    if (overlays.IsFacebookWallPostUIOpen())
    {
        RemoveFacebookFriendWallPostUI();
        return;
    }
    // Also while the sheet slides out: its slide starts again from where it is.
    if (overlays.IsSharePanelOpen())
    {
        TweenToExitSharePanel();
        return;
    }
    if (overlays.IsPrivacyPanelOpen())
    {
        HidePrivacyUI();
        return;
    }
    if (m_uiManager && m_uiManager->InWhyFacebookOpen())
    {
        m_uiManager->HideWhyFacebook();
        return;
    }
    if (overlays.IsCharSelInstOverlayUIOpen())
    {
        RemoveCharSelInstOverlayUI(false);
        return;
    }
    if (overlays.IsEnterCodeUIOpen())
    {
        RemoveEnterCodeUI();
        return;
    }
    // The review dialog is closed as its No Thanks does, rather than counted toward leaving the app behind it.
    if (overlays.Review())
    {
        RemoveReviewUI();
        return;
    }
    // An open question is answered No, so that it does not stay over the screen that the key would lead to.
    if (overlays.Confirmation())
    {
        overlays.Confirmation()->OnNoClicked();
        return;
    }

    const QString& state = m_fsmManager->CurrentState();
    if (state == FSMManager::MAINMENU_STATE || state == FSMManager::LOGIN_STATE)
        HitAgainToCloseApp();
    else if (state == FSMManager::DASHBOARD_STATE || state == FSMManager::CREATENEW_STATE)
        ChangeStateToMainMenu();
    else if (state == FSMManager::EXPERIENCE_STATE)
    {
        // An open card info panel is closed first, and the key does nothing more.
        if (IsInfoPanelOpen())
            TweenToExitInfoPanel();
        else if (m_experienceClassObject)
            m_experienceClassObject->OnHardwareBackClicked();
    }
    else if (state == FSMManager::INVITE_STATE)
    {
        const bool sent = m_vozuRedaruv->CanProceedFromInviteState();
        ShowConfirmationUI(ConfirmationUI::PANEL_FOR_INVITE_SCREEN,
                           sent ? ConfirmationUI::INVITE_SENT_TITLE : ConfirmationUI::INVITE_NOT_SENT_TITLE,
                           sent ? ConfirmationUI::INVITE_SENT_MESSAGE : ConfirmationUI::INVITE_NOT_SENT_MESSAGE);
    }
}

void Main::OnCancelClicked()
{
    OnHardwareBackClicked();
}

void Main::HitAgainToCloseApp()
{
    ++m_iHitAgainToCloseAppCounter;
    if (m_iHitAgainToCloseAppCounter >= PRESSES_TO_EXIT)
    {
        platform::Application::Instance().Exit();
        return;
    }
    m_globalUIManager->ShowToastInstruction(PRESS_AGAIN);
    m_toastFadeTimer->Once(TOAST_FADE_AFTER_MS,
                           [this]
                           {
                               if (m_globalUIManager)
                                   m_globalUIManager->TweenToExitToastInstruction();
                           });
    m_hitAgainResetTimer->Once(EXIT_WINDOW_MS, [this] { m_iHitAgainToCloseAppCounter = 0; });
}

void Main::RemoveToastInstruction()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveToastInstruction();
}
