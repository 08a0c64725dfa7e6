// The share actions of the utilities object: each hands a text to a device channel and, when the channel reports
// its outcome (for WhatsApp, whether the text was handed over), logs it for the kind of the channel's latest
// request; the invite kinds also unlock the invite step.

#include "managers/UtilitiesManager.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/ui/share/SharePanelUI.h"
#include "managers/AnalyticsManager.h"
#include "platform/device/MailComposer.h"
#include "platform/device/SmsComposer.h"
#include "platform/device/WhatsAppContext.h"
#include "whatsappshareane/WhatsAppShareExtension.h"

#include <QStringList>

namespace
{
const QString NO_WHATSAPP = QStringLiteral("Sorry. WhatsApp could not be opened on this device to share your message.");

void Notify(const QString& kind, const QString& text)
{
    if (Main* hub = Main::GetInstance())
        hub->ShowNotificationsUI(kind, text, true);
}

platform::Stage* HubStage()
{
    Main* hub = Main::GetInstance();
    return hub ? hub->GetStage() : nullptr;
}
} // namespace

void UtilitiesManager::OpenEmailClient(const QString& subject, const QString& body, const QString& recipients,
                                       const QString& kind, bool isHtml)
{
    m_strEmailFor = kind;
    // One set of listeners waits for the next outcome, however many requests came before it.
    if (!m_emailListeners)
    {
        m_emailListeners = std::make_unique<platform::Owner>();
        const auto done = [this] { m_emailListeners.reset(); };
        m_mailComposer->m_sent.Connect(*m_emailListeners,
                                       [this, done]
                                       {
                                           done();
                                           OnEmailSuccessfull();
                                       });
        m_mailComposer->m_cancelled.Connect(*m_emailListeners, done);
        m_mailComposer->m_failed.Connect(*m_emailListeners, [done](const QString&) { done(); });
        m_mailComposer->m_saved.Connect(*m_emailListeners, done);
    }
    m_mailComposer->CheckAvailable(
        [this, subject, body, recipients, isHtml](bool available)
        {
            platform::Stage* stage = HubStage();
            if (!stage || !available)
                return Notify(NotificationsUI::ERROR_ICON, Main::NO_EMAIL_ACCOUNT);
            QStringList to;
            for (const QString& recipient : recipients.split(QLatin1Char(','), Qt::SkipEmptyParts))
                to << recipient.trimmed();
            m_mailComposer->Compose(*stage, subject, to, body, isHtml);
        });
}

void UtilitiesManager::OnEmailSuccessfull()
{
    OnShareMade(m_strEmailFor, {EMAIL_FOR_INVITE, &AnalyticsManager::OnInviteShareEmail,
                                &AnalyticsManager::OnPlaybackShareEmail, &AnalyticsManager::OnMenuShareEmailSuccess});
}

void UtilitiesManager::OpenSMSClient(const QString& text, const QString& kind)
{
    m_strSMSFor = kind;
    if (!std::exchange(m_bSMSListening, true))
    {
        m_smsComposer->m_finished.Connect(m_smsListeners, [this] { OnSMSFinished(); });
        m_smsComposer->m_cancelled.Connect(m_smsListeners, [] {});
    }
    m_smsComposer->CheckAvailable(
        [this, text](bool available)
        {
            platform::Stage* stage = HubStage();
            if (!stage || !available)
                return Notify(NotificationsUI::WARNING_ICON, NO_SMS);
            m_smsComposer->Compose(*stage, text);
        });
}

void UtilitiesManager::OnSMSFinished()
{
    OnShareMade(m_strSMSFor, {SMS_FOR_INVITE, &AnalyticsManager::OnInviteShareSMS,
                              &AnalyticsManager::OnPlaybackShareSMS, &AnalyticsManager::OnMenuShareSMS});
}

void UtilitiesManager::OnWhatsAppClicked(const QString& kind, const QString& text)
{
    m_strWhatsAppFor = kind;
    if (m_whatsAppShare)
        return ShareOnWhatsApp(text);
    // The first share waits for the desktop's answer as an event, so the tap never holds up the screen.
    platform::WhatsAppContext::WhenKnown(m_whatsAppWaits, [this, text] { ShareOnWhatsApp(text); });
}

void UtilitiesManager::ShareOnWhatsApp(const QString& text)
{
    if (!m_whatsAppShare)
    {
        // A device without the extension (nothing opens web links): nothing is handed over, the user is told,
        // and the next tap tries again.
        m_whatsAppShare = whatsappshareane::WhatsAppShareExtension::Create();
        if (!m_whatsAppShare)
            return Notify(NotificationsUI::ERROR_ICON, NO_WHATSAPP);
        m_whatsAppShare->m_onStatus.Connect(
            *m_whatsAppShare,
            [this](const whatsappshareane::WhatsAppShareEvents& event)
            {
                // A text that nothing took is no share: the user hears of it, and nothing is logged or unlocked.
                if (event.type == whatsappshareane::WhatsAppShareEvents::OnFailShare)
                    return Notify(NotificationsUI::ERROR_ICON, NO_WHATSAPP);
                // WhatsApp tells nothing of what the user does there: handing the text over counts as the share.
                if (event.type == whatsappshareane::WhatsAppShareEvents::OnCompleteShare)
                    OnShareMade(m_strWhatsAppFor,
                                {WHATSAPP_FOR_INVITE, &AnalyticsManager::OnInviteShareWhatsApp,
                                 &AnalyticsManager::OnPlaybackShareWhatsapp, &AnalyticsManager::OnMenuShareWhatsApp});
            });
        m_whatsAppShare->initme();
    }
    m_whatsAppShare->shareOnWhatsApp(text);
}

void UtilitiesManager::OnShareMade(const QString& kind, const ShareEvents& events)
{
    AnalyticsManager* analytics = AnalyticsManager::GetInstance();
    if (!analytics)
        return;
    if (kind == events.inviteKind)
    {
        (analytics->*events.invite)();
        UnlockInviteStep();
    }
    else if (kind == SharePanelUI::PLAYBACK_SHARE)
        (analytics->*events.playback)(SelectedMoodID());
    else if (kind == SharePanelUI::MENU_SHARE)
        (analytics->*events.menu)();
}

void UtilitiesManager::UnlockInviteStep()
{
    if (VozuRedaruv* store = VozuRedaruv::GetInstance())
        store->SetCanProceedFromInviteState(true);
    if (Main* hub = Main::GetInstance())
        hub->ChangeSkipButtonToContinue();
}

int UtilitiesManager::SelectedMoodID()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    return store ? store->SelectedMoodEntry()->MoodID() : -1;
}
