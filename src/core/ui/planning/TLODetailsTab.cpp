/*
 * Collects the recipient and the e-mail address and puts both into the plan. Build wires the name
 * field and a button to a friend picker that lies on the hub; the picker's selection comes back
 * through OnFriendsSelected into m_chosenFriend. Continue checks the friend, then the address, and
 * moves on only when both pass. Init redraws the fields from m_chosenFriend and
 * m_strAcceptedEmail, which hold the entries between visits.
 */
#include "core/ui/planning/TLODetailsTab.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/friends/FacebookMultiFriendSelector.h"
#include "core/ui/friends/MFSEvent.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/utilities/Controls.h"
#include "platform/display/Stage.h"

using namespace platform;

TLODetailsTab::TLODetailsTab()
{
    SetTabName(TAB_NAME);
}

void TLODetailsTab::Build()
{
    Main* hub = Main::GetInstance();
    m_tloDetailsMC = AddClip(QStringLiteral("TLODetailsMC"));
    m_nameField = controls::Text(m_tloDetailsMC, QStringLiteral("TLOName"));
    if (m_nameField)
        controls::OnClick(*this, m_nameField, [this] { OpenPicker(); });
    controls::OnClick(*this, controls::Part(m_tloDetailsMC, QStringLiteral("SelectTLOBtn")), [this] { OpenPicker(); });

    m_syncFriendsBtn = controls::Part(m_tloDetailsMC, QStringLiteral("SyncFriendsBtn"));
    if (m_syncFriendsBtn)
    {
        // The permission is read once, here. If it is granted later,
        // FriendsBirthdayPermissionUpdated has to hide the button.
        const bool granted = hub && hub->CheckForFriendsBirthdayPermission();
        m_syncFriendsBtn->SetVisible(!granted);
        if (!granted)
            m_iSyncListener = controls::OnClick(*this, m_syncFriendsBtn,
                                                []
                                                {
                                                    if (Main* main = Main::GetInstance())
                                                        main->GetFriendsBirthdayPermission();
                                                });
    }

    AddBottomButton(QStringLiteral("NextBtn"), Corner::Right, [this] { OnContinueClicked(); });
    AddBackButton();

    m_friendSelector = std::make_shared<FacebookMultiFriendSelector>();
    if (hub)
    {
        // The picker is a child of the hub, so hiding the tab does not hide it and TearDown has to
        // remove it separately.
        hub->AddChild(m_friendSelector);
        m_friendSelector->SetPosition(0, hub->GetHeaderHeight());
    }
    m_friendSelector->SetTotalSelectionsAllowed(RECIPIENTS_ALLOWED);
    m_friendSelector->AddListener(MFSEvent::SELECTED, *this,
                                  [this](Event& e) { OnFriendsSelected(MFSEvent::FriendsSelected(e)); });
    // Cancelling changes nothing: the friend chosen before stays chosen.
    m_friendSelector->AddListener(MFSEvent::CANCELLED, *this, [](Event&) {});

    m_emailField = controls::Text(m_tloDetailsMC, QStringLiteral("TLOEmail"));
    if (m_emailField)
    {
        m_emailField->SetInput(true);
        // The listeners are kept by the field itself, so a strong pointer captured in them would
        // make the field hold itself alive.
        const std::weak_ptr<TextField> weak = m_emailField;
        // The placeholder is the field's real text, not a separate hint. It is cleared on focus so
        // that typing does not add to "EMAIL", and put back when the field is left empty.
        m_emailField->AddListener(Events::FOCUS_IN, *this,
                                  [weak](Event&)
                                  {
                                      if (const auto field = weak.lock(); field && field->Text() == DEFAULT_EMAIL_FIELD)
                                          field->SetText({});
                                  });
        m_emailField->AddListener(Events::FOCUS_OUT, *this,
                                  [weak](Event&)
                                  {
                                      if (const auto field = weak.lock(); field && field->Text().isEmpty())
                                          field->SetText(DEFAULT_EMAIL_FIELD);
                                  });
    }
    SetVisible(false);
}

void TLODetailsTab::Init()
{
    SpriteTabs::Init();
    SetVisible(true);
    ShowBottomButtons(true);
    ShowChosenName();
    // Only an address that passed Continue comes back. One typed but not accepted is replaced by
    // the last accepted address or the placeholder.
    if (m_emailField)
        m_emailField->SetText(m_strAcceptedEmail.isEmpty() ? DEFAULT_EMAIL_FIELD : m_strAcceptedEmail);
}

void TLODetailsTab::DeInit()
{
    SpriteTabs::DeInit();
    ReleaseFocus(m_emailField);
    SetVisible(false);
    ShowBottomButtons(false);
}

void TLODetailsTab::ShowChosenName()
{
    if (!m_nameField)
        return;
    // A friend's name is shown as it stands, never read as markup.
    m_nameField->SetText(m_chosenFriend ? m_chosenFriend->FirstName() + QLatin1Char(' ') + m_chosenFriend->LastName()
                                        : DEFAULT_NAME_FIELD);
}

void TLODetailsTab::OpenPicker()
{
    if (m_friendSelector)
        m_friendSelector->SetVisiblity(true);
}

void TLODetailsTab::OnFriendsSelected(const FacebookEntry::List& friends)
{
    // An empty selection drops the earlier friend, and the field shows the placeholder name again.
    m_chosenFriend = friends.empty() ? nullptr : friends.front();
    ShowChosenName();
}

bool TLODetailsTab::LooksLikeEmail(const QString& text)
{
    const auto at = text.indexOf(QLatin1Char('@'));
    if (at <= 0 || text.lastIndexOf(QLatin1Char('@')) != at)
        return false;
    const auto dot = text.lastIndexOf(QLatin1Char('.'));
    return dot > at && dot != text.size() - 1;
}

void TLODetailsTab::OnContinueClicked()
{
    Main* hub = Main::GetInstance();
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store)
        return;
    // A missing field counts as an empty address, so the user is asked for one instead of the plan
    // getting none.
    const QString email = m_emailField ? m_emailField->Text() : QString();
    if (!m_chosenFriend)
        return hub->ShowNotificationsUI(NotificationsUI::WARNING_ICON, NO_RECIPIENT, true);
    // The placeholder needs its own test, as it would otherwise be reported as a badly formed
    // address rather than a missing one.
    if (email.isEmpty() || email == DEFAULT_EMAIL_FIELD)
        return hub->ShowNotificationsUI(NotificationsUI::WARNING_ICON, NO_EMAIL, true);
    if (!LooksLikeEmail(email))
        return hub->ShowNotificationsUI(NotificationsUI::ERROR_ICON, BAD_EMAIL, true);
    m_strAcceptedEmail = email;
    // The friend list may have been fetched again since the picker was built; the plan takes the entry of now.
    // A friend who is no longer in the list stays the recipient as chosen.
    if (auto current = hub->GetFacebookEntryByFBID(m_chosenFriend->FBID()))
        m_chosenFriend = std::move(current);
    const auto& plan = store->CreatingASessionDetails();
    plan->SetSelectedTLO(m_chosenFriend);
    plan->SetTLOEmail(email);
    hub->ProceedToNextTab();
}

void TLODetailsTab::FriendsBirthdayPermissionUpdated()
{
    // There is no button before Build or after TearDown, and the call then does nothing.
    if (!m_syncFriendsBtn)
        return;
    m_syncFriendsBtn->SetVisible(false);
    // The listener number is zeroed as it is used, so a second call does not remove it again. It
    // is also 0 when the permission was granted at build and no listener was added.
    if (m_iSyncListener)
        m_syncFriendsBtn->RemoveListener(std::exchange(m_iSyncListener, 0));
}

void TLODetailsTab::TearDown()
{
    SpriteTabs::TearDown();
    if (m_friendSelector)
    {
        // The picker is also handed out by Picker() and may outlive this tab, so the callbacks
        // that point to the tab are taken off first.
        m_friendSelector->RemoveListenersOf(*this);
        m_friendSelector->RemoveFromParent();
    }
    m_friendSelector.reset();
    if (m_tloDetailsMC)
        m_tloDetailsMC->RemoveFromParent();
    m_tloDetailsMC.reset();
    m_nameField.reset();
    m_emailField.reset();
    m_syncFriendsBtn.reset();
    m_iSyncListener = 0;
}
