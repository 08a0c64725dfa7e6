// The hub's part of the occasions and card requests: what starts each request, and what their answers leave in
// the shared state.

#include "core/Main.h"

#include "core/VozuRedaruv.h"
#include "core/wrappers/EventsWrapper.h"
#include "managers/FSMManager.h"
#include "managers/PHPManager.h"

#include <QJsonArray>

#include <algorithm>

void Main::OnEventsAndMoodsReceived(const QJsonArray& events, const QJsonArray& /*cards*/)
{
    m_eventWrapper->FillAndAddData(events);
}

void Main::PlanningCompleted(const QString& whenToSend)
{
    m_vozuRedaruv->SetWhenToSend(whenToSend);
    m_PHPManager->CreateSession();
}

void Main::CheckForInviteeCode(const QString& code)
{
    m_vozuRedaruv->SetCodeToCheck(code);
    m_PHPManager->CheckForInviteeCode();
}

void Main::RemoveEnterCodeUI() {}

void Main::GetDashboardData()
{
    m_PHPManager->GetDashboardData();
}

void Main::OnDashboardDataReceived(const QJsonArray& cards)
{
    if (m_fsmManager->CurrentState() != FSMManager::DASHBOARD_STATE)
        return;
    m_vozuRedaruv->DashboardsWrapper().FillData(cards);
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
    // A friend invited before is told to the server again: the post went to their wall once more.
    m_PHPManager->AddToInviteeList();
}

void Main::AddingFBIDsToInviteeListComplete() {}
