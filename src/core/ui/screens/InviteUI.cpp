/*
 * Builds the invite step and hands each tap to the part of the app that carries it out. Build
 * places the clip below the header and wires its buttons to static handlers, which keep no state
 * and look up the managers afresh on every tap. The share handlers read the new card through
 * NewCard and pass ready-made texts on. Whether the user may leave is decided by the store alone:
 * Build asks it for the look of Skip, and OnSkipClicked asks it again when tapped.
 */
#include "core/ui/screens/InviteUI.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/Layout.h"
#include "core/ui/overlays/ConfirmationUI.h"
#include "core/ui/share/FacebookFriendWallpostUI.h"
#include "core/ui/share/ShareTexts.h"
#include "core/utilities/Controls.h"
#include "managers/AnalyticsManager.h"
#include "managers/UtilitiesManager.h"
#include "platform/device/Clipboard.h"

using namespace platform;

namespace
{

// The new card, read at the moment of each tap.
CardShareValues NewCard()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    // Without a store the card has empty values, so the handlers still get something to build
    // their texts from.
    if (!store)
        return {};
    return {store->CreatingASessionDetails()->SessionName(), store->CreatedSessionLink(), store->CreatedSessionCode()};
}
} // namespace

void InviteUI::Build()
{
    Main* hub = Main::GetInstance();
    const double W = FullWidth();
    const double H = FullHeight();
    const double top = hub ? hub->GetHeaderHeight() : 0;
    m_inviteMC = AddClip(QStringLiteral("InviteMC"));
    // The clip's origin sits at the middle of the screen's width, just under the header, so
    // positions inside it count from there.
    m_inviteMC->SetPosition(W / 2, top);
    auto* utilities = UtilitiesManager::GetInstance();

    if (const auto holder = controls::Part(m_inviteMC, QStringLiteral("ButtonHolder")))
    {
        if (utilities)
            utilities->ScaleMovieClip(*holder, H, BUTTON_HOLDER_HEIGHT_PERCENT, false);
        holder->SetPosition(0, 0);
        controls::OnClick(*this, controls::Part(holder, QStringLiteral("FacebookBtn")), &InviteUI::OnFacebookClicked);
        controls::OnClick(*this, controls::Part(holder, QStringLiteral("EmailBtn")), &InviteUI::OnEmailClicked);
        controls::OnClick(*this, controls::Part(holder, QStringLiteral("SmsBtn")), &InviteUI::OnSmsClicked);
        controls::OnClick(*this, controls::Part(holder, QStringLiteral("WhatsappBtn")), &InviteUI::OnWhatsappClicked);
        controls::OnClick(*this, controls::Part(holder, QStringLiteral("CopyBtn")), &InviteUI::OnCopyClicked);
    }
    if (const auto skip = controls::Part(m_inviteMC, QStringLiteral("Skip")))
    {
        const VozuRedaruv* store = VozuRedaruv::GetInstance();
        // A share may have completed before this screen was built, so the starting frame comes
        // from the store; with no store it is the Skip look.
        skip->GotoAndStop(store && store->CanProceedFromInviteState() ? CONTINUE_FRAME : SKIP_FRAME);
        // Scaling has to come before placing, because the position below is worked out from the
        // scaled width and height.
        if (utilities)
            utilities->ScaleMovieClip(*skip, H, SKIP_HEIGHT_PERCENT, false);
        // Counted from the clip's origin. With W 640, H 1136, top 100 and a button of 120 by 90,
        // the centre is at 244, 991; on screen its right edge is at 624, 16 short of the side, and
        // its bottom at 1136.
        layout::PlaceCentre(*skip, W / 2 - SKIP_RIGHT_MARGIN - skip->Width() / 2, H - top - skip->Height() / 2);
        controls::OnClick(*this, skip, &InviteUI::OnSkipClicked);
    }
}

// Changes the look only. What a tap does still hangs on the store's answer in OnSkipClicked, so
// calling this does not by itself let the user through.
void InviteUI::ChangeSkipButtonToContinue()
{
    if (const auto skip = controls::Part(m_inviteMC, QStringLiteral("Skip")))
        skip->GotoAndStop(CONTINUE_FRAME);
}

void InviteUI::OnFacebookClicked()
{
    if (auto* analytics = AnalyticsManager::GetInstance())
        analytics->OnInviteStateFacebookButtonClicked();
    if (Main* hub = Main::GetInstance())
        hub->ShowFacebookFriendWallPostUI(FacebookFriendWallpostUI::INVITE_STATE);
}

void InviteUI::OnEmailClicked()
{
    const Main* hub = Main::GetInstance();
    auto* utilities = UtilitiesManager::GetInstance();
    if (!hub || !utilities)
        return;
    // Read once, so that the subject and the body speak of the same card.
    const CardShareValues card = NewCard();
    utilities->OpenEmailClient(share_texts::CardEmailSubject(card),
                               share_texts::CardEmailBody(card, hub->DownloadAppURL()), QString(),
                               UtilitiesManager::EMAIL_FOR_INVITE, true);
}

void InviteUI::OnSmsClicked()
{
    if (auto* utilities = UtilitiesManager::GetInstance())
        utilities->OpenSMSClient(share_texts::CardSms(NewCard()), UtilitiesManager::SMS_FOR_INVITE);
}

void InviteUI::OnWhatsappClicked()
{
    // The purpose comes before the text here, the reverse of OpenSMSClient.
    if (auto* utilities = UtilitiesManager::GetInstance())
        utilities->OnWhatsAppClicked(UtilitiesManager::WHATSAPP_FOR_INVITE, share_texts::CardWhatsApp(NewCard()));
}

void InviteUI::OnCopyClicked()
{
    // A copy is no share: nothing is logged, shown or unlocked.
    Clipboard::SetText(share_texts::CardSms(NewCard()));
}

void InviteUI::OnSkipClicked()
{
    Main* hub = Main::GetInstance();
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store)
        return;
    // Nothing shared yet: the user gets the confirmation panel, and neither the skip is logged nor
    // the step ended here.
    if (!store->CanProceedFromInviteState())
        return hub->ShowConfirmationUI(ConfirmationUI::PANEL_FOR_INVITE_SCREEN, ConfirmationUI::INVITE_NOT_SENT_TITLE,
                                       ConfirmationUI::INVITE_NOT_SENT_MESSAGE);
    // Logging is optional; the step ends even without an analytics manager.
    if (auto* analytics = AnalyticsManager::GetInstance())
        analytics->OnInviteShareSkip();
    hub->OnInvitationComplete();
}
