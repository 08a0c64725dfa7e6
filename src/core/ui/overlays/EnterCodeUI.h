#pragma once
// The enter-code dialog: the user types the short code of a friend's card to open it. The dialog only makes sure
// that something was typed; the hub validates the code and, when it is right, closes the dialog and opens the card.

#include "core/ui/UIBase.h"
#include "platform/display/TextField.h"

class EnterCodeUI : public UIBase
{
public:
    // The field's placeholder; a field that holds exactly it counts as empty.
    inline static const QString DEFAULT_ENTER_CODE = QStringLiteral("ENTER FRIEND'S CARD CODE");
    inline static const QString ALLOWED_CHARACTERS = QStringLiteral("0-9a-zA-Z");
    inline static const QString EMPTY_CODE_WARNING =
        QStringLiteral("These gates unlock only on entering a valid Code! ");
    inline static const QString VALIDATING = QStringLiteral("Validating your presence");
    static constexpr double DIALOG_WIDTH_PERCENT = 100;
    // The dialog's registration point lies at this share of the screen height.
    static constexpr double DIALOG_PLACE_PERCENT = 40;
    static constexpr double CLOSE_WIDTH_PERCENT = 11.72;
    // The close button's distance from the top and right edges, in pixels.
    static constexpr double CLOSE_MARGIN = 20;

    const platform::TextField::Ptr& CodeField() const { return m_codeField; }

protected:
    void Build() override;

private:
    void OnSubmit();

    platform::TextField::Ptr m_codeField;
};
