/*
 * Carries the typed card name from a text field into the plan being created. Build makes the field
 * and the buttons hidden; Init and DeInit then show and hide them and pass the name across visits
 * through m_strRememberedName. Continue writes the name into the plan and either hands on to the
 * next tab or, at the end of the plan, adds the send-now values and completes it.
 */
#include "core/ui/planning/SessionNameTab.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/entries/Creating_SessionDetails.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/utilities/Controls.h"
#include "managers/AnalyticsManager.h"
#include "platform/display/Stage.h"

using namespace platform;

SessionNameTab::SessionNameTab()
{
    SetTabName(TAB_NAME);
}

void SessionNameTab::Build()
{
    m_sessionNameMC = AddClip(QStringLiteral("SessionNameMC"));
    m_nameField = controls::Text(m_sessionNameMC, QStringLiteral("SessionName"));
    if (m_nameField)
    {
        m_nameField->SetText({});
        m_nameField->SetInput(true);
        m_nameField->SetMaxChars(MAX_NAME_LENGTH);
    }
    AddBottomButton(QStringLiteral("NextBtn"), Corner::Right, [this] { OnContinueClicked(); });
    AddBackButton();
    SetVisible(false);
}

void SessionNameTab::Init()
{
    SpriteTabs::Init();
    if (m_nameField)
        m_nameField->SetText(m_strRememberedName);
    SetVisible(true);
    ShowBottomButtons(true);
    // The name is what this tab is for: the keyboard comes up with it.
    if (m_nameField)
        m_nameField->RequestFocus();
}

void SessionNameTab::DeInit()
{
    SpriteTabs::DeInit();
    SetVisible(false);
    ShowBottomButtons(false);
    if (!m_nameField)
        return;
    // An emptied field does not wipe the remembered name: type "Party", continue, come back, clear
    // the field and leave, and the next Init shows "Party" again.
    if (!m_nameField->Text().isEmpty())
        m_strRememberedName = m_nameField->Text();
    ReleaseFocus(m_nameField);
}

void SessionNameTab::OnContinueClicked()
{
    Main* hub = Main::GetInstance();
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store || !m_nameField)
        return;
    // Only an empty name is refused; blanks are a name as typed.
    const QString name = m_nameField->Text();
    if (name.isEmpty())
        return hub->ShowNotificationsUI(NotificationsUI::ERROR_ICON, NO_NAME, true);
    Creating_SessionDetails& plan = *store->CreatingASessionDetails();
    plan.SetSessionName(name);
    m_strRememberedName = name;
    if (auto* analytics = AnalyticsManager::GetInstance())
        analytics->SaveClickedInSessionTab();
    // A later tab still asks for something (the send date, the recipient) and completes the plan itself.
    if (!IsLastInPlan())
        return hub->ProceedToNextTab();
    // The name and the sending values are both in the plan before the hub hears that planning is
    // complete, since the call itself passes on only SEND_NOW.
    WriteSendNow(plan);
    hub->PlanningCompleted(SEND_NOW);
}

void SessionNameTab::TearDown()
{
    SpriteTabs::TearDown();
    if (m_sessionNameMC)
        m_sessionNameMC->RemoveFromParent();
    m_sessionNameMC.reset();
    m_nameField.reset();
}
