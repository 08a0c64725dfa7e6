#include "core/ui/share/SharePanelUI.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/Layout.h"
#include "core/ui/share/FacebookFriendWallpostUI.h"
#include "core/ui/share/ShareTexts.h"
#include "core/utilities/Controls.h"
#include "managers/AnalyticsManager.h"
#include "managers/UtilitiesManager.h"
#include "platform/motion/Tweens.h"

using namespace platform;

namespace
{
constexpr double FULL_PERCENT = 100;

CardShareValues PlayedCard()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store)
        return {};
    const auto& card = store->CurrentSessionData();
    return {card->SessionName(), card->HTML5PlayerLink(), card->SessionCode()};
}

QString DownloadLink()
{
    const Main* hub = Main::GetInstance();
    return hub ? hub->DownloadAppURL() : QString();
}
} // namespace

SharePanelUI::SharePanelUI(QString kind) : m_strShareFor(std::move(kind)) {}

void SharePanelUI::Build()
{
    const double W = FullWidth();
    const double H = FullHeight();
    m_overlayMC = AddDimmer();
    // The dimmer's own catcher is the topmost of the two; a tap on either slides the sheet out, once.
    m_overlayCatcher = ChildAt(NumChildren() - 1);
    m_iOverlayListener = controls::OnClick(*this, m_overlayCatcher, [this] { TweenToExitPanel(); });

    m_sharePanelMC = AddClip(QStringLiteral("SharePanelMC"));
    double cardTop = -H * CARD_HEIGHT_PERCENT / FULL_PERCENT;
    if (const auto card = controls::Part(m_sharePanelMC, QStringLiteral("CardMC")))
    {
        layout::Stretch(*card, W, -cardTop);
        layout::PlaceTopLeft(*card, 0, cardTop);
        cardTop = card->BoundsIn(m_sharePanelMC.get()).top();
    }
    auto* utilities = UtilitiesManager::GetInstance();
    if (const auto title = controls::Part(m_sharePanelMC, QStringLiteral("Title")); title && utilities)
    {
        utilities->ScaleMovieClip(*title, W, FULL_PERCENT, true);
        title->SetPosition(0, cardTop);
    }
    if (const auto buttons = controls::Part(m_sharePanelMC, QStringLiteral("Buttons")); buttons && utilities)
    {
        utilities->ScaleMovieClip(*buttons, H, BUTTONS_HEIGHT_PERCENT, false);
        layout::PlaceCentre(*buttons, W / 2, cardTop * BUTTONS_ABOVE_BOTTOM_RATIO);
        controls::OnClick(*this, controls::Part(buttons, QStringLiteral("WhatsAppBtn")),
                          [this] { OnWhatsAppClicked(); });
        controls::OnClick(*this, controls::Part(buttons, QStringLiteral("SMSBtn")), [this] { OnSMSClicked(); });
        controls::OnClick(*this, controls::Part(buttons, QStringLiteral("EmailBtn")), [this] { OnEmailClicked(); });
        controls::OnClick(*this, controls::Part(buttons, QStringLiteral("FacebookBtn")),
                          [this] { OnFacebookClicked(); });
    }

    m_sharePanelMC->SetPosition(0, HiddenY());
    Tweens::Instance().To(m_sharePanelMC, SLIDE_SECONDS, {{Prop::Y, H}}, Ease::QuintInOut);
}

double SharePanelUI::HiddenY() const
{
    const double height = m_sharePanelMC ? m_sharePanelMC->BoundsIn(m_sharePanelMC.get()).height() : 0;
    return FullHeight() + height;
}

void SharePanelUI::TweenToExitPanel()
{
    if (!m_sharePanelMC)
        return;
    // Further taps on the dimmed area do nothing; the back key may still start the slide again.
    if (m_iOverlayListener && m_overlayCatcher)
        m_overlayCatcher->RemoveListener(std::exchange(m_iOverlayListener, 0));
    m_bSlidingOut = true;
    Tweens::Instance().KillTweensOf(m_sharePanelMC.get());
    Tweens::Instance().To(m_sharePanelMC, SLIDE_SECONDS, {{Prop::Y, HiddenY()}}, Ease::QuintOut,
                          []
                          {
                              if (Main* hub = Main::GetInstance())
                                  hub->HideSharePanel();
                          });
}

void SharePanelUI::OnWhatsAppClicked() const
{
    auto* utilities = UtilitiesManager::GetInstance();
    if (!utilities)
        return;
    utilities->OnWhatsAppClicked(m_strShareFor, IsPlayback() ? share_texts::CardWhatsApp(PlayedCard())
                                                             : share_texts::App(DownloadLink()));
}

void SharePanelUI::OnSMSClicked() const
{
    auto* utilities = UtilitiesManager::GetInstance();
    if (!utilities)
        return;
    utilities->OpenSMSClient(IsPlayback() ? share_texts::CardSms(PlayedCard()) : share_texts::App(DownloadLink()),
                             m_strShareFor);
}

void SharePanelUI::OnEmailClicked() const
{
    auto* utilities = UtilitiesManager::GetInstance();
    if (!utilities)
        return;
    if (IsPlayback())
    {
        const CardShareValues card = PlayedCard();
        utilities->OpenEmailClient(share_texts::CardEmailSubject(card),
                                   share_texts::CardEmailBody(card, DownloadLink()), QString(), m_strShareFor, true);
        return;
    }
    utilities->OpenEmailClient(share_texts::AppEmailSubject(), share_texts::AppEmailBody(DownloadLink()), QString(),
                               m_strShareFor, true);
}

void SharePanelUI::OnFacebookClicked() const
{
    if (auto* analytics = AnalyticsManager::GetInstance())
        IsPlayback() ? analytics->OnPlaybackShareFacebookBtnClick() : analytics->OnMenuShareFacebookBtnClick();
    if (Main* hub = Main::GetInstance())
        hub->ShowFacebookFriendWallPostUI(IsPlayback() ? FacebookFriendWallpostUI::PLAYBACK_STATE
                                                       : FacebookFriendWallpostUI::MENU_SHARE);
}
