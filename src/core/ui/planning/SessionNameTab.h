#pragma once
// The card name tab: the user types the card's name, and Continue keeps it and moves on to the next tab of the
// plan, or on the plan's last tab completes it for a card to be sent now. Leaving the tab and coming back shows the
// name typed last.

#include "core/ui/planning/SpriteTabs.h"

#include "platform/display/TextField.h"

class SessionNameTab : public SpriteTabs
{
public:
    inline static const QString TAB_NAME = QStringLiteral("sessionname");
    inline static const QString NO_NAME = QStringLiteral("Use your imagination! Your card deserves a name of its own.");
    static constexpr int MAX_NAME_LENGTH = 30;

    SessionNameTab();

    void Init() override;
    void DeInit() override;

    const platform::TextField::Ptr& NameField() const { return m_nameField; }

protected:
    void Build() override;
    void TearDown() override;

private:
    void OnContinueClicked();

    platform::MovieClip::Ptr m_sessionNameMC;
    platform::TextField::Ptr m_nameField;
    // The last name that was not empty when the tab was left or continued.
    QString m_strRememberedName;
};
