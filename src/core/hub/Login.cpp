// The hub's login road: the social layer of the current login, the login screen's taps, the connecting messages
// from the login until the registration answer, the friends, and the friends' birthday permission with its sync.

#include "core/Main.h"

#include "core/VozuRedaruv.h"
#include "managers/AnalyticsManager.h"
#include "managers/FSMManager.h"
#include "managers/FacebookManager.h"
#include "managers/UIManager.h"
#include "platform/motion/Scheduler.h"

#include <QCoreApplication>
#include <QTimer>

#include <array>

namespace
{
const std::array<QString, 5> CONNECTING_MESSAGES{
    QStringLiteral("Connecting you to our world.."), QStringLiteral("Welcome to awesomeness"),
    QStringLiteral("Prepping up our interface"), QStringLiteral("Almost there..."), QStringLiteral("Lo and behold...")};
constexpr qint64 CONNECTING_MESSAGE_EVERY_MS = 2000;
const QString SYNCING_FRIENDS = QStringLiteral("Syncing your friends' details!");
const QString BIRTHDAY_FIELD = QStringLiteral("birthday");
} // namespace

void Main::MakeFacebookLayer()
{
    // The layer before may be reporting right now (a logout leads here): it falls silent at once and is let go of
    // on the next turn, once its report has returned.
    // It is held by the hub meanwhile, so that it can never outlive the hub (a queued event that owned it would
    // be destroyed with the application, after the event loop's own locks are taken).
    if (auto previous = std::exchange(m_facebookManager, nullptr))
    {
        previous->Retire();
        m_retiredFacebookManager = std::move(previous);
        m_retireFacebookManager.Once(0, [this] { m_retiredFacebookManager.reset(); });
    }
    m_facebookManager = std::make_shared<FacebookManager>(m_settings.facebookAppId, m_settings.serverUrl);
}

void Main::ChangeStateToLogin()
{
    if (m_fsmManager->CurrentState() != FSMManager::LOGIN_STATE)
        return m_fsmManager->SwitchState(FSMManager::LOGIN_STATE);
    // Already there: the ended login is left behind whole, with a fresh layer and a fresh screen.
    RemoveLoadingUI();
    OnLoginStateExit();
    OnLoginStateEntered();
}

void Main::OnLoginClicked()
{
    if (m_facebookManager)
        m_facebookManager->InitFacebook();
    m_analyticsManager->OnLoginClicked();
}

void Main::OnFacebookLoggedIn()
{
    m_uiManager->RemoveLoginUI();
    m_iCurrChangingMessageIndex = 0;
    ShowLoadingUI(ConnectingMessage());
    m_uConnectingMessagesChangeInterval->Every(CONNECTING_MESSAGE_EVERY_MS,
                                               [this]
                                               {
                                                   m_iCurrChangingMessageIndex = (m_iCurrChangingMessageIndex + 1) %
                                                                                 int(CONNECTING_MESSAGES.size());
                                                   ShowLoadingUI(ConnectingMessage());
                                               });
    GetMyFacebookDetails();
}

const QString& Main::ConnectingMessage() const
{
    return CONNECTING_MESSAGES.at(std::size_t(m_iCurrChangingMessageIndex));
}

void Main::GetMyFacebookDetails()
{
    if (m_facebookManager)
        m_facebookManager->GetMyFacebookDetails();
}

void Main::ClearChangingMessagesInterval()
{
    m_uConnectingMessagesChangeInterval->Stop();
}

void Main::ShowFacebookLoginFailedUI()
{
    m_uiManager->showFacebookLoginFailedUI();
    m_uiManager->EnableFacebookButtonListener();
}

void Main::GetFriendsFacebookDetails(const QString& extraField)
{
    if (m_facebookManager)
        m_facebookManager->GetFriendsFacebookDetails(extraField);
}

bool Main::CheckForFriendsBirthdayPermission() const
{
    const QJsonValue granted = m_vozuRedaruv->FacebookPermissionsObject().value(FacebookManager::BIRTHDAY_PERMISSION);
    return !granted.isNull() && !granted.isUndefined();
}

void Main::GetFriendsBirthdayPermission()
{
    if (m_facebookManager)
        m_facebookManager->AskForFriendBirthdayPermission();
}

void Main::FriendsBirthdayPermissionUpdated()
{
    // The friends are fetched again, now with their birthdays; their answer sends them on to the server.
    ShowSavingUI(SYNCING_FRIENDS);
    m_bSyncingFriendsDetails = true;
    GetFriendsFacebookDetails(BIRTHDAY_FIELD);
}

void Main::LogoutFromFacebook()
{
    if (m_facebookManager)
        m_facebookManager->LogMeOut();
}

void Main::ShowNewsFeed(const QString& kind, const QString& to, const QString& name, const QString& caption,
                        const QString& message, const QString& description, const QString& link, const QString& picture)
{
    if (m_facebookManager)
        m_facebookManager->PostToNewsFeed(kind, to, name, caption, message, description, link, picture);
}
