// The hub's part of the occasions and card requests: what starts each request, and what their answers leave in
// the shared state.

#include "core/Main.h"

#include "core/GlobalUIManager.h"
#include "core/Mothership.h"
#include "core/VozuRedaruv.h"
#include "core/ui/header/HeaderUI.h"
#include "core/wrappers/EventsWrapper.h"
#include "managers/FSMManager.h"
#include "managers/PHPManager.h"
#include "managers/PreferencesManager.h"
#include "managers/UIManager.h"

#include <QJsonArray>

#include <algorithm>

void Main::OnEventsAndMoodsReceived(const QJsonArray& events, const QJsonArray& cards)
{
    m_eventWrapper->FillAndAddData(events);
    // The card-list badge of this new header is set by the change count, which follows this answer.
    ShowHeader(HeaderUI::LOGO_MODE);
    if (m_bIsFirstTimeSinceLogin)
    {
        m_bIsFirstTimeSinceLogin = false;
        // The friends go to the server once per login, with the first occasions after it.
        GetFriendsFacebookDetails(QStringLiteral("birthday"));
        // The side menu shows who is logged in from the first home screen on.
        if (auto* mothership = Mothership::GetInstance())
            mothership->UpdateTheMaaPanelUI();
    }
    if (PreferencesManager::IsDone(GetAppData(PreferencesManager::INSTRUCTIONS)))
        ApplyReviewPrompt(cards);
    m_uiManager->ShowMainMenu();
    AddInstructionsOverlay();
}

void Main::PlanningCompleted(const QString& whenToSend)
{
    m_vozuRedaruv->SetWhenToSend(whenToSend);
    m_PHPManager->CreateSession();
}

void Main::ProceedToNextTab()
{
    m_uiManager->ProceedToNextTab();
}

void Main::GoBackToLastTab()
{
    m_uiManager->GoBackToLastTab();
}

void Main::CheckForInviteeCode(const QString& code)
{
    m_vozuRedaruv->SetCodeToCheck(code);
    m_PHPManager->CheckForInviteeCode();
}

void Main::GetDashboardData()
{
    m_PHPManager->GetDashboardData();
}

void Main::OnDashboardDataReceived(const QJsonArray& cards)
{
    if (m_fsmManager->CurrentState() != FSMManager::DASHBOARD_STATE)
        return;
    m_vozuRedaruv->DashboardsWrapper().FillData(cards);
    m_uiManager->ShowDashboardUI();
}

void Main::AddUserToMailingList()
{
    m_PHPManager->AddUserToMailingList();
}

void Main::OnPostingToFriendsWallComplete()
{
    const auto& invited = m_vozuRedaruv->InvitedUsers();
    const auto& guest = m_vozuRedaruv->UserToAddToInviteeList();
    const bool known =
        std::any_of(invited->begin(), invited->end(),
                    [&guest](const FacebookEntry::Ptr& entry) { return entry->FBID() == guest->FBID(); });
    if (!known)
        invited->push_back(guest);
    m_globalUIManager->ChangeStateOfInviteMovieClip();
    // A friend invited before is told to the server again: the post went to their wall once more.
    m_PHPManager->AddToInviteeList();
}

void Main::AddingFBIDsToInviteeListComplete() {}
