#pragma once
// The recipient tab: the user picks the card's recipient among their friends and types the recipient's e-mail
// address; Continue checks both, keeps them in the plan and moves on. While the user has not let the app read
// their friends' birthdays, a sync button asks for it.

#include "core/entries/FacebookEntry.h"
#include "core/ui/planning/SpriteTabs.h"

#include "platform/display/TextField.h"

class FacebookMultiFriendSelector;

class TLODetailsTab : public SpriteTabs
{
public:
    inline static const QString TAB_NAME = QStringLiteral("tlodetails");
    inline static const QString DEFAULT_NAME_FIELD = QStringLiteral("NAME");
    inline static const QString DEFAULT_EMAIL_FIELD = QStringLiteral("EMAIL");
    inline static const QString NO_RECIPIENT =
        QStringLiteral("Some lucky son-of-a-gun deserves to see your message! Pick a recipient!");
    inline static const QString NO_EMAIL =
        QStringLiteral("We need a valid email address for the recipient of this message!");
    inline static const QString BAD_EMAIL =
        QStringLiteral("Hmm.. that email doesn't quite look right. Please try again.");
    // The recipient is one friend.
    static constexpr int RECIPIENTS_ALLOWED = 1;

    TLODetailsTab();

    void Init() override;
    void DeInit() override;
    void FriendsBirthdayPermissionUpdated();

    // Whether the text passes the address tests: one at-sign, not first, and a last dot after it, not last.
    static bool LooksLikeEmail(const QString& text);

    const FacebookEntry::Ptr& ChosenFriend() const { return m_chosenFriend; }
    const std::shared_ptr<FacebookMultiFriendSelector>& Picker() const { return m_friendSelector; }

protected:
    void Build() override;
    void TearDown() override;

private:
    void OpenPicker();
    void OnFriendsSelected(const FacebookEntry::List& friends);
    void OnContinueClicked();
    void ShowChosenName();

    platform::MovieClip::Ptr m_tloDetailsMC;
    platform::TextField::Ptr m_nameField;
    platform::TextField::Ptr m_emailField;
    platform::MovieClip::Ptr m_syncFriendsBtn;
    int m_iSyncListener = 0;
    std::shared_ptr<FacebookMultiFriendSelector> m_friendSelector;
    FacebookEntry::Ptr m_chosenFriend;
    QString m_strAcceptedEmail;
};
