/*
 * Shows the failed-login dialog and offers a way to write to support. Build picks the dialog's
 * wording by the system's name, and the mail itself is composed only after the composer has
 * reported that mail is available.
 */
#include "core/ui/screens/LoginFailedUI.h"

#include "core/Main.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/utilities/Controls.h"
#include "managers/UtilitiesManager.h"

void LoginFailedUI::Build()
{
    m_overlayMC = AddDimmer();
    m_loginFailedMC = AddDialog(QStringLiteral("LoginFailedMC"));
    const UtilitiesManager* utilities = UtilitiesManager::GetInstance();
    const QString os = utilities ? utilities->GetOSName() : QString();
    // A name without a frame of its own, or no utilities manager to give one, falls back to the
    // OTHER frame.
    m_loginFailedMC->GotoAndStop(m_loginFailedMC->FrameOfLabel(os) > 0 ? os : OTHER_FRAME);
    controls::OnRelease(*this, controls::Part(m_loginFailedMC, QStringLiteral("ContactUs")),
                        [this] { OnContactUsClicked(); });
    controls::OnRelease(*this, controls::Part(m_loginFailedMC, QStringLiteral("OkayBtn")),
                        [this]
                        {
                            // An empty std::function throws when called, hence the check.
                            if (m_onOkay)
                                m_onOkay();
                        });
}

void LoginFailedUI::OnContactUsClicked()
{
    m_composer.CheckAvailable(
        [this](bool available)
        {
            // Looked up when the answer arrives, not when the button is tapped.
            Main* hub = Main::GetInstance();
            if (!hub)
                return;
            if (!available)
            {
                hub->ShowNotificationsUI(NotificationsUI::ERROR_ICON, NO_MAIL_ACCOUNT, true);
                return;
            }
            if (hub->GetStage())
                m_composer.Compose(*hub->GetStage(), MAIL_SUBJECT, {hub->Settings().supportEmail}, {}, false);
        });
}
