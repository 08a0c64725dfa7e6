/*
 * Keeps the app's overlays on one layer, with one slot for each kind. Showing an overlay generally
 * builds a new one and puts it in place of the old; removing it empties the slot and takes it off
 * the layer. Calls meant for an overlay that is not open do nothing. The notification bar is the
 * exception: Build makes it once, and later calls only raise it and change its text.
 */
#include "core/GlobalUIManager.h"

#include "core/Main.h"
#include "core/ui/header/HeaderUI.h"
#include "core/ui/hints/CardCreatingInstructionsUI.h"
#include "core/ui/hints/CharacterSelInstructionsOverlayUI.h"
#include "core/ui/hints/InstructionsOverlayUI.h"
#include "core/ui/hints/ToastInstruction.h"
#include "core/ui/overlays/ConfirmationUI.h"
#include "core/ui/overlays/EnterCodeUI.h"
#include "core/ui/overlays/LoadingUI.h"
#include "core/ui/overlays/MaintenanceUI.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/ui/overlays/PrivacyUI.h"
#include "core/ui/overlays/RetryUI.h"
#include "core/ui/overlays/ReviewUI.h"
#include "core/ui/overlays/SavingUI.h"
#include "core/ui/overlays/UpdateAppUI.h"
#include "core/ui/share/FacebookFriendWallpostUI.h"
#include "core/ui/share/SharePanelUI.h"
#include "managers/PreferencesManager.h"

GlobalUIManager::GlobalUIManager() = default;
GlobalUIManager::~GlobalUIManager() = default;

// The caller has already constructed the new overlay when the old one is removed, so for a moment
// both exist. The old one leaves the layer before the new one joins it, so no two of a kind are
// ever shown together.
template <typename T> void GlobalUIManager::Replace(std::shared_ptr<T>& slot, std::shared_ptr<T> overlay)
{
    Clear(slot);
    slot = std::move(overlay);
    AddChild(slot);
}

// The local pointer keeps the overlay alive until its removal has finished. An empty slot is left
// as it is, so the Remove methods can be called without asking first.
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
    // Before Build has run there is no bar, and the notice is dropped.
    if (!m_notificationsUI)
        return;
    // Overlays added since the last notice may lie above the bar, so it is raised each time.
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
    // A notice tells the outcome of what led to this wait ("Message saved!" before a card reloads): the wait screen
    // does not cover it. Hidden, the bar lies above the screen's top edge, where it covers nothing.
    if (m_notificationsUI)
        BringToFront(m_notificationsUI.get());
}

void GlobalUIManager::RemoveLoadingUI()
{
    Clear(m_loadingUI);
}

void GlobalUIManager::ShowSavingUI(const QString& message)
{
    // Unlike the loading overlay, a banner already open is not reworded but replaced by a new one.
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
    // Removing the earlier mask first means masks never pile up: however often the screen was
    // masked, one RemoveMaskFromScreen undoes it.
    RemoveMaskFromScreen();
    // The size is read at this moment; the mask is not resized here if the layer changes later.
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

void GlobalUIManager::ShowHeaderUI(int mode, const QString& title)
{
    Replace(m_headerUI, std::make_shared<HeaderUI>());
    m_headerUI->ShowHeader(mode, title);
    // A header is made anew for each mode; the count it carries stays.
    m_headerUI->ChangeDashboardIcon(m_iDashboardCount);
    // The notification bar stays above the header: the two change places.
    if (!m_notificationsUI)
        return;
    // Moving both keeps the order of what lies between them. With the bar at 2 and the header at
    // 7, the bar goes to 7 and the header to 2, so overlays that were above the bar stay above the
    // new header.
    const int header = ChildIndex(m_headerUI.get());
    const int bar = ChildIndex(m_notificationsUI.get());
    if (header > bar)
    {
        SetChildIndex(m_notificationsUI.get(), header);
        SetChildIndex(m_headerUI.get(), bar);
    }
}

void GlobalUIManager::RemoveHeaderUI()
{
    Clear(m_headerUI);
}

int GlobalUIManager::GetHeaderHeight() const
{
    // Without a header the height is 0, so a layout can subtract it in either case.
    return m_headerUI ? m_headerUI->GetHeaderHeight() : 0;
}

void GlobalUIManager::ChangeHeaderState(const QString& word)
{
    // Leaving the card list hides the badge until the next count.
    if (word == HeaderUI::DASHBOARD_EXIT)
        m_iDashboardCount = HeaderUI::NO_COUNT;
    // The count above is reset even when no header is open, so the next one built starts without
    // the old badge.
    if (m_headerUI)
        m_headerUI->ChangeHeaderState(word);
}

void GlobalUIManager::ChangeDashboardIcon(int count)
{
    // Stored before the header is looked for: a count that arrives while none is open is shown by
    // the next ShowHeaderUI.
    m_iDashboardCount = count;
    if (m_headerUI)
        m_headerUI->ChangeDashboardIcon(count);
}

bool GlobalUIManager::IsInfoPanelOpen() const
{
    return m_headerUI && m_headerUI->IsInfoPanelOpen();
}

void GlobalUIManager::RemoveInfoPanel()
{
    if (m_headerUI)
        m_headerUI->RemoveInfoPanel();
}

void GlobalUIManager::TweenToExitInfoPanel()
{
    if (m_headerUI)
        m_headerUI->TweenToExitInfoPanel();
}

void GlobalUIManager::ShowToastInstruction(const QString& text)
{
    // The place is handed over as a function of the screen's height rather than as a number, so it
    // can be worked out for the height at hand.
    const auto lowPlace = [](double screenHeight, double)
    { return screenHeight * ToastInstruction::LOW_PLACE_PERCENT / 100; };
    Replace(m_toastInstruction, std::make_shared<ToastInstruction>(text, lowPlace, true));
}

void GlobalUIManager::TweenToExitToastInstruction()
{
    // This starts the toast's own exit and leaves the slot filled; RemoveToastInstruction takes it
    // away at once.
    if (m_toastInstruction)
        m_toastInstruction->TweetnToExitToastInstruction();
}

void GlobalUIManager::RemoveToastInstruction()
{
    Clear(m_toastInstruction);
}

bool GlobalUIManager::IsPreferenceDone(const QString& key)
{
    const Main* hub = Main::GetInstance();
    // Without a Main instance the answer is "not done", so a hint is shown rather than withheld.
    return hub && PreferencesManager::IsDone(hub->GetAppData(key));
}

void GlobalUIManager::AddInstructionsOverlay()
{
    // When the hint is already done the method leaves without touching the slot, so an overlay
    // still open stays.
    if (IsPreferenceDone(PreferencesManager::INSTRUCTIONS))
        return;
    Replace(m_instructionsOverlayUI, std::make_shared<InstructionsOverlayUI>());
}

void GlobalUIManager::RemoveInstructionsOverlay()
{
    Clear(m_instructionsOverlayUI);
}

void GlobalUIManager::ShowCharSelInstOverlayUI()
{
    // No preference is consulted here, unlike for the other two instruction overlays; whether to
    // show it is up to the caller.
    Replace(m_charSelInstOverlayUI, std::make_shared<CharacterSelInstructionsOverlayUI>());
}

void GlobalUIManager::RemoveCharSelInstOverlayUI()
{
    Clear(m_charSelInstOverlayUI);
}

void GlobalUIManager::AddCardCreatingInstructionsUI()
{
    // Cleared before the preference is read, so old hints go even when no new ones follow.
    Clear(m_cardCreatingInstructionsUI);
    if (IsPreferenceDone(PreferencesManager::FIRST_CARD_INST))
        return;
    Replace(m_cardCreatingInstructionsUI, std::make_shared<CardCreatingInstructionsUI>());
}

void GlobalUIManager::RemoveCardCreatingInstructionsUI()
{
    Clear(m_cardCreatingInstructionsUI);
}

// The one place that checks whether the card hints are open. The methods below pass the member
// function to call, so a hint asked for before AddCardCreatingInstructionsUI, or after the overlay
// was removed, is dropped and not shown later.
void GlobalUIManager::OnCardHints(void (CardCreatingInstructionsUI::*operation)())
{
    if (m_cardCreatingInstructionsUI)
        (m_cardCreatingInstructionsUI.get()->*operation)();
}

void GlobalUIManager::ShowSwipeCharSelInst()
{
    OnCardHints(&CardCreatingInstructionsUI::ShowSwipeCharSelInst);
}

void GlobalUIManager::RemoveSwipeCharSelInst()
{
    OnCardHints(&CardCreatingInstructionsUI::RemoveSwipeCharSelInst);
}

void GlobalUIManager::ShowSaveCharSelInst()
{
    OnCardHints(&CardCreatingInstructionsUI::ShowSaveCharSelInst);
}

void GlobalUIManager::RemoveSaveCharSelInst()
{
    OnCardHints(&CardCreatingInstructionsUI::RemoveSaveCharSelInst);
}

void GlobalUIManager::ShowSwipeBGSelInst()
{
    OnCardHints(&CardCreatingInstructionsUI::ShowSwipeBGSelInst);
}

void GlobalUIManager::RemoveSwipeBGSelInst()
{
    OnCardHints(&CardCreatingInstructionsUI::RemoveSwipeBGSelInst);
}

void GlobalUIManager::ShowSaveBGSelInst()
{
    OnCardHints(&CardCreatingInstructionsUI::ShowSaveBGSelInst);
}

void GlobalUIManager::RemoveSaveBGSelInst()
{
    OnCardHints(&CardCreatingInstructionsUI::RemoveSaveBGSelInst);
}

// Takes down the hints inside the overlay but keeps the overlay in its slot, so later Show calls
// still reach it. After RemoveCardCreatingInstructionsUI they would do nothing until the overlay
// is added again.
void GlobalUIManager::RemoveAllCardCreatingInstructionsUI()
{
    OnCardHints(&CardCreatingInstructionsUI::RemoveAllCardCreatingInstructionsUI);
}

// Works on the overlay that is open and does not build a new one; the stored preference is not
// read again.
void GlobalUIManager::ResetAllCardCreatingInstructionsUI()
{
    OnCardHints(&CardCreatingInstructionsUI::ResetAllCardCreatingInstructionsUI);
}

void GlobalUIManager::ShowEnterCodeUI()
{
    // Every opening gets a fresh overlay, so nothing held by the former object carries over.
    Replace(m_enterCodeUI, std::make_shared<EnterCodeUI>());
}

void GlobalUIManager::RemoveEnterCodeUI()
{
    Clear(m_enterCodeUI);
}

void GlobalUIManager::ShowReviewUI()
{
    Replace(m_reviewUI, std::make_shared<ReviewUI>());
}

void GlobalUIManager::RemoveReviewUI()
{
    Clear(m_reviewUI);
}

void GlobalUIManager::ShowPrivacyUI()
{
    Replace(m_privacyUI, std::make_shared<PrivacyUI>());
}

void GlobalUIManager::HidePrivacyUI()
{
    Clear(m_privacyUI);
}

void GlobalUIManager::ShowSharePanel(const QString& kind)
{
    // The kind is given at construction, so showing another kind means building another panel.
    Replace(m_sharePanelUI, std::make_shared<SharePanelUI>(kind));
}

void GlobalUIManager::TweenToExitSharePanel()
{
    // The panel runs its own exit and the slot is not emptied here. RemoveSharePanel is the
    // immediate way, without the exit.
    if (m_sharePanelUI)
        m_sharePanelUI->TweenToExitPanel();
}

void GlobalUIManager::RemoveSharePanel()
{
    Clear(m_sharePanelUI);
}

void GlobalUIManager::ShowFacebookFriendWallPostUI(const QString& kind)
{
    Replace(m_facebookFriendWallpostUI, std::make_shared<FacebookFriendWallpostUI>(kind));
}

void GlobalUIManager::ChangeStateOfInviteMovieClip()
{
    // Passed on only while the wallpost overlay is open. The change is not remembered, so an
    // overlay opened later starts in its own first state.
    if (m_facebookFriendWallpostUI)
        m_facebookFriendWallpostUI->ChangeStateOfInviteMovieClip();
}

void GlobalUIManager::RemoveFacebookFriendWallPostUI()
{
    Clear(m_facebookFriendWallpostUI);
}
