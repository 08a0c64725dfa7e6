// The hub's invitations and shares: the invite step's screen, Skip turned into Continue once the card has been
// sent, the end of the step, the share panel and the friend wall-post screen, and the posts to a friend's wall.

#include "core/Main.h"

#include "core/GlobalUIManager.h"
#include "core/VozuRedaruv.h"
#include "core/ui/share/FacebookFriendWallpostUI.h"
#include "core/ui/share/ShareTexts.h"
#include "managers/FacebookManager.h"
#include "managers/UIManager.h"

namespace
{
// The wall-post screen's kind whose texts a friend's-wall post of the feed kind carries; "" for any other kind.
QString ScreenKindOf(const QString& feedKind)
{
    if (feedKind == FacebookManager::NEWS_FEED_FOR_INVITE_FRIENDS_WALL)
        return FacebookFriendWallpostUI::INVITE_STATE;
    if (feedKind == FacebookManager::NEWS_FEED_FOR_PLAYBACK_FRIENDS_WALL)
        return FacebookFriendWallpostUI::PLAYBACK_STATE;
    if (feedKind == FacebookManager::NEWS_FEED_FOR_MENU_SHARE_FRIENDS_WALL)
        return FacebookFriendWallpostUI::MENU_SHARE;
    return {};
}
} // namespace

void Main::OnInvitationComplete()
{
    RemoveInviteUI();
    // The card's id is in the card details since the card was made, so the experience opens the new card.
    ChangeStateToExperience();
}

void Main::RemoveInviteUI()
{
    m_uiManager->RemoveInviteUI();
}

void Main::ChangeSkipButtonToContinue()
{
    if (m_uiManager)
        m_uiManager->ChangeSkipButtonToContinue();
}

void Main::OnGuestsSelectedToSendCardTo(const std::shared_ptr<FacebookEntry>& guest, const QString& feedKind)
{
    if (!guest)
        return;
    m_vozuRedaruv->SetUserToAddToInviteeList(guest);
    const WallPostTexts post = share_texts::WallPost(ScreenKindOf(feedKind));
    ShowNewsFeed(feedKind, guest->FBID(), post.name, post.caption, QString(), post.description, post.link,
                 post.picture);
}

bool Main::IsSharePanelOpen() const
{
    return m_globalUIManager && m_globalUIManager->IsSharePanelOpen();
}

void Main::ShowSharePanel(const QString& kind)
{
    m_globalUIManager->ShowSharePanel(kind);
}

void Main::HideSharePanel()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveSharePanel();
}

void Main::TweenToExitSharePanel()
{
    m_globalUIManager->TweenToExitSharePanel();
}

void Main::ShowFacebookFriendWallPostUI(const QString& kind)
{
    m_globalUIManager->ShowFacebookFriendWallPostUI(kind);
}

void Main::RemoveFacebookFriendWallPostUI()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveFacebookFriendWallPostUI();
}
