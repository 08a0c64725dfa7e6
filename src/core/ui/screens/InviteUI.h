#pragma once
// The invite screen, shown once the server has made a new card: five ways to send it to friends (a Facebook wall
// post, e-mail, SMS, WhatsApp and a copy of the invitation text) and a Skip button that ends the step. Once a share
// of the card has completed, Skip shows its Continue look and leaves without asking.

#include "core/ui/UIBase.h"

class InviteUI : public UIBase
{
public:
    static constexpr double BUTTON_HOLDER_HEIGHT_PERCENT = 84.15;
    static constexpr double SKIP_HEIGHT_PERCENT = 7.92;
    // Skip keeps this far from the screen's right edge, in pixels.
    static constexpr double SKIP_RIGHT_MARGIN = 16;
    static constexpr int SKIP_FRAME = 1;
    static constexpr int CONTINUE_FRAME = 2;

    void ChangeSkipButtonToContinue();
    const platform::MovieClip::Ptr& Drawn() const { return m_inviteMC; }

protected:
    void Build() override;

private:
    static void OnFacebookClicked();
    static void OnEmailClicked();
    static void OnSmsClicked();
    static void OnWhatsappClicked();
    static void OnCopyClicked();
    static void OnSkipClicked();

    platform::MovieClip::Ptr m_inviteMC;
};
