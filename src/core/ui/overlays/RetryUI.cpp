/*
 * Fills in the dialog's two texts and passes Retry on to the hub; the handler does not close the
 * dialog itself and does nothing without a hub.
 */
#include "core/ui/overlays/RetryUI.h"

#include "core/Main.h"
#include "core/utilities/Controls.h"

void RetryUI::Build()
{
    AddDimmer();
    const auto dialog = AddDialog(QStringLiteral("PhpFailedMC"));
    controls::SetText(dialog, QStringLiteral("HeaderText"), m_strTitle);
    controls::SetText(dialog, QStringLiteral("MessageText"), m_strMessage);
    controls::OnClick(*this, controls::Part(dialog, QStringLiteral("RetryBtn")), [] {
        if (Main* hub = Main::GetInstance())
            hub->RetryPHPFailedFunction();
    });
}
