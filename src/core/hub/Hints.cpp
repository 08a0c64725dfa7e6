// The hub's hints: the first-run overlay, the picker's help overlay and the first-card hints, and the preferences
// that say whether each is still due.

#include "core/GlobalUIManager.h"
#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "managers/PreferencesManager.h"

namespace
{
// Passes hint requests on to the overlay manager and records what the user dismissed. With no
// overlay manager nothing appears, but the methods that store a preference still store it.
// Dismissing the picker's help writes the same preference that its show method tests first. The
// other show and add methods forward without testing any preference, so whether those hints are
// due is decided elsewhere.
QString DoneText(bool done)
{
    return done ? PreferencesManager::DONE : PreferencesManager::NOT_DONE;
}
} // namespace

void Main::AddInstructionsOverlay()
{
    if (m_globalUIManager)
        m_globalUIManager->AddInstructionsOverlay();
}

void Main::RemoveInstructionsOverlay(bool dontShowAgain)
{
    // The review prompt gets its turn as the first-run overlay closes. With three cards in the
    // current list and the review not yet done, the review dialog opens here; with two it does
    // not.
    ApplyReviewPrompt(m_vozuRedaruv->CurrentDashboardDataJSONArr());
    StoreUserData(PreferencesManager::INSTRUCTIONS, DoneText(dontShowAgain));
    if (m_globalUIManager)
        m_globalUIManager->RemoveInstructionsOverlay();
}

void Main::ShowCharSelInstOverlayUI()
{
    // A stored DONE keeps the picker's help from opening at all.
    if (PreferencesManager::IsDone(GetAppData(PreferencesManager::CHAR_SEL_INST_OVERLAY)))
        return;
    if (m_globalUIManager)
        m_globalUIManager->ShowCharSelInstOverlayUI();
}

void Main::RemoveCharSelInstOverlayUI(bool dontShowAgain)
{
    // Stored for either answer, so a false overwrites an earlier DONE with NOT_DONE.
    StoreUserData(PreferencesManager::CHAR_SEL_INST_OVERLAY, DoneText(dontShowAgain));
    if (m_globalUIManager)
        m_globalUIManager->RemoveCharSelInstOverlayUI();
}

void Main::AddCardCreatingInstructionsUI()
{
    if (m_globalUIManager)
        m_globalUIManager->AddCardCreatingInstructionsUI();
}

void Main::SaveCardCreatingPreference()
{
    // Takes no answer from the user: closing the first-card hints this way marks them as done.
    StoreUserData(PreferencesManager::FIRST_CARD_INST, PreferencesManager::DONE);
    if (m_globalUIManager)
        m_globalUIManager->RemoveCardCreatingInstructionsUI();
}

void Main::ShowSwipeCharSelInst()
{
    if (m_globalUIManager)
        m_globalUIManager->ShowSwipeCharSelInst();
}

void Main::RemoveSwipeCharSelInst()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveSwipeCharSelInst();
}

void Main::ShowSaveCharSelInst()
{
    if (m_globalUIManager)
        m_globalUIManager->ShowSaveCharSelInst();
}

void Main::RemoveSaveCharSelInst()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveSaveCharSelInst();
}

void Main::ShowSwipeBGSelInst()
{
    if (m_globalUIManager)
        m_globalUIManager->ShowSwipeBGSelInst();
}

void Main::RemoveSwipeBGSelInst()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveSwipeBGSelInst();
}

void Main::ShowSaveBGSelInst()
{
    if (m_globalUIManager)
        m_globalUIManager->ShowSaveBGSelInst();
}

void Main::RemoveSaveBGSelInst()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveSaveBGSelInst();
}

void Main::RemoveAllCardCreatingInstructionsUI()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveAllCardCreatingInstructionsUI();
}

void Main::ResetAllCardCreatingInstructionsUI()
{
    if (m_globalUIManager)
        m_globalUIManager->ResetAllCardCreatingInstructionsUI();
}
