#pragma once
// The screen layer: the lowest of the hub's children. It shows the drawn background pattern over the whole screen
// and holds the screen of the current navigation state, one slot for each kind of screen.

#include "core/ui/UIBase.h"

class LoginUI;

class UIManager : public UIBase
{
public:
    const platform::MovieClip::Ptr& BackgroundPattern() const { return m_bgPattern; }

    // Login slot: the login screen of the state "login". The forwarding operations act on a held screen only.
    void ShowFacebookLoginButton();
    void RemoveLoginUI();
    void showFacebookLoginFailedUI();
    void EnableFacebookButtonListener();
    void HideWhyFacebook();
    bool InWhyFacebookOpen() const;
    LoginUI* Login() const { return m_loginUI.get(); }

protected:
    void Build() override;

private:
    platform::MovieClip::Ptr m_bgPattern;
    // Login slot.
    std::shared_ptr<LoginUI> m_loginUI;
};
