#include "core/ui/overlays/ConfirmationUI.h"

#include "core/Main.h"
#include "core/utilities/Controls.h"
#include "managers/AnalyticsManager.h"

ConfirmationUI::ConfirmationUI(QString kind, QString title, QString message)
    : m_strKind(std::move(kind)), m_strTitle(std::move(title)), m_strMessage(std::move(message))
{
}

void ConfirmationUI::Build()
{
    AddDimmer();
    const auto panel = AddDialog(QStringLiteral("ConfirmationMC"));
    controls::SetText(panel, QStringLiteral("HeaderText"), m_strTitle);
    controls::SetText(panel, QStringLiteral("MessageText"), m_strMessage);
    controls::OnClick(*this, controls::Part(panel, QStringLiteral("Yesbtn")), [this] { OnYesClicked(); });
    controls::OnClick(*this, controls::Part(panel, QStringLiteral("NoBtn")), [this] { OnNoClicked(); });
}

void ConfirmationUI::OnYesClicked()
{
    Main* hub = Main::GetInstance();
    if (!hub)
        return;
    // The hub may replace or remove this panel while it acts, so nothing of this object is touched after.
    const QString kind = m_strKind;
    hub->RemoveConfirmationUI();
    if (kind == PANEL_FOR_LOGOUT)
    {
        if (auto* analytics = AnalyticsManager::GetInstance())
            analytics->MenuLogOutYesClicked();
        hub->LogoutFromFacebook();
    }
    else if (kind == CREATE_SESSION_FAILED || kind == VOICE_UPLOAD_FAILED)
        hub->RetryPHPFailedFunction();
    else if (kind == PANEL_FOR_PLAN_BACK)
    {
        // Planning is left and the experience starts again for the same occasion: the recorded message is dropped.
        if (auto* analytics = AnalyticsManager::GetInstance())
            analytics->BackClickedInSessionTab();
        hub->ChangeStateToExperience();
    }
    else if (kind == PANEL_FOR_INVITE_SCREEN)
    {
        // The invite step ends, sent or not, and the new card opens.
        if (auto* analytics = AnalyticsManager::GetInstance())
            analytics->OnInviteShareSkip();
        hub->OnInvitationComplete();
    }
}

void ConfirmationUI::OnNoClicked()
{
    if (Main* hub = Main::GetInstance())
        hub->RemoveConfirmationUI();
}
