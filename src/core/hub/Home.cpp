// The hub's home road: which occasion may start a card and how the experience for it is made, the review prompt,
// and the enter-code and review dialogs with the links they open.

#include "core/GlobalUIManager.h"
#include "core/IExperience.h"
#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/entries/EventEntry.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "managers/AnalyticsManager.h"
#include "managers/PreferencesManager.h"
#include "platform/device/MailComposer.h"
#include "platform/device/UrlOpener.h"
#include "platform/display/Stage.h"

#include <QJsonArray>

namespace
{
// The review prompt waits for a list of more than this many cards.
constexpr int REVIEW_AFTER_CARDS = 2;
} // namespace

void Main::SetExperienceMaker(const QString& packageName, ExperienceMaker maker)
{
    m_experienceMakers[packageName] = std::move(maker);
}

bool Main::CanLaunchEvent(int eventID) const
{
    const auto event = GetEventByID(eventID);
    return event && event->Moods().size() == 1;
}

void Main::ApplyReviewPrompt(const QJsonArray& cards)
{
    if (cards.size() <= REVIEW_AFTER_CARDS)
        return;
    if (PreferencesManager::IsDone(GetAppData(PreferencesManager::REVIEW)))
        return;
    ShowReviewUI();
    if (m_analyticsManager)
        m_analyticsManager->OnFeedBackOpenedAutomatically();
    StoreUserData(PreferencesManager::REVIEW, PreferencesManager::DONE);
}

void Main::ShowEnterCodeUI()
{
    if (m_globalUIManager)
        m_globalUIManager->ShowEnterCodeUI();
}

void Main::RemoveEnterCodeUI()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveEnterCodeUI();
}

void Main::ShowReviewUI()
{
    if (m_globalUIManager)
        m_globalUIManager->ShowReviewUI();
}

void Main::RemoveReviewUI()
{
    if (m_globalUIManager)
        m_globalUIManager->RemoveReviewUI();
}

void Main::GoToAppStore()
{
    platform::UrlOpener::Instance().OpenWebLink(m_settings.downloadAppUrl);
}

platform::MailComposer& Main::SupportMailComposer()
{
    if (!m_mailComposer)
        m_mailComposer = std::make_unique<platform::MailComposer>();
    return *m_mailComposer;
}

void Main::EmailSupport()
{
    SupportMailComposer().CheckAvailable(
        [this](bool available)
        {
            platform::Stage* stage = GetStage();
            if (!stage || !available)
                return ShowNotificationsUI(NotificationsUI::ERROR_ICON, NO_EMAIL_ACCOUNT, true);
            // Whatever the composer reports afterwards changes nothing here.
            m_mailComposer->Compose(*stage, QString(), {m_settings.supportEmail}, QString(), false);
        });
}
