#include "core/ui/overlays/EnterCodeUI.h"

#include "core/Main.h"
#include "core/ui/Layout.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/utilities/Controls.h"
#include "managers/UtilitiesManager.h"

using namespace platform;

void EnterCodeUI::Build()
{
    AddDimmer();
    auto* utilities = UtilitiesManager::GetInstance();
    const auto dialog = AddClip(QStringLiteral("EnterCodeMC"));
    if (utilities)
        utilities->ScaleMovieClip(*dialog, FullWidth(), DIALOG_WIDTH_PERCENT, true);
    dialog->SetPosition(FullWidth() / 2, FullHeight() * DIALOG_PLACE_PERCENT / 100);

    const auto close = AddClip(QStringLiteral("ClosePopupBtn"));
    if (utilities)
        utilities->ScaleMovieClip(*close, FullWidth(), CLOSE_WIDTH_PERCENT, true);
    layout::PlaceCentre(*close, FullWidth() - close->Width() / 2 - CLOSE_MARGIN, close->Height() / 2 + CLOSE_MARGIN);
    controls::OnClick(*this, close,
                      []
                      {
                          if (Main* hub = Main::GetInstance())
                              hub->RemoveEnterCodeUI();
                      });

    m_codeField = controls::Text(dialog, QStringLiteral("EnterCode"));
    if (m_codeField)
    {
        m_codeField->SetInput(true);
        m_codeField->SetRestrict(ALLOWED_CHARACTERS);
        // A code is sent in capitals, whatever case it is typed in, and shown so once the keyboard has gone: by
        // its Done key, or with the focus, which takes the desktop's keyboard with it. Typing is left alone, so
        // that the caret stays where the user put the last letter.
        const std::weak_ptr<TextField> weak = m_codeField;
        const auto upperCase = [weak](Event&)
        {
            if (const auto field = weak.lock(); field && field->Text() != field->Text().toUpper())
                field->SetText(field->Text().toUpper());
        };
        m_codeField->AddListener(Events::SOFT_KEYBOARD_DEACTIVATE, *this, upperCase);
        m_codeField->AddListener(Events::FOCUS_OUT, *this, upperCase);
        m_codeField->RequestFocus();
    }
    controls::OnClick(*this, controls::Part(dialog, QStringLiteral("EnterCodeBtn")), [this] { OnSubmit(); });
}

void EnterCodeUI::OnSubmit()
{
    Main* hub = Main::GetInstance();
    if (!hub || !m_codeField)
        return;
    const QString code = m_codeField->Text();
    if (code.isEmpty() || code == DEFAULT_ENTER_CODE)
    {
        hub->ShowNotificationsUI(NotificationsUI::WARNING_ICON, EMPTY_CODE_WARNING, true);
        return;
    }
    hub->ShowLoadingUI(VALIDATING);
    hub->CheckForInviteeCode(code.toUpper());
}
