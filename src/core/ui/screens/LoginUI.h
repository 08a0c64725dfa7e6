#pragma once
// The login screen: a full-screen picture, an image that plays once when tapped, the login button, the page that
// explains why the app uses the social network, and the panel that a failed login opens.

#include "core/ui/UIBase.h"

class LoginFailedUI;
class WhyFacebookUI;

class LoginUI : public UIBase
{
public:
    // Shares of the screen's height (the button holder and the image).
    static constexpr double BUTTON_HOLDER_HEIGHT_PERCENT = 22;
    static constexpr double IMAGE_HEIGHT_PERCENT = 48.24;
    static constexpr int IMAGE_REST_FRAME = 1;
    static constexpr int IMAGE_FIRST_PLAYING_FRAME = 2;

    void ShowFacebookFailedMC();
    void EnableFacebookButtonListener();
    void HideWhyScreen();
    void ShowLoginScreen();
    bool IsWhyFacebookOpen() const { return m_whyFacebookUI != nullptr; }

    bool IsLoginButtonArmed() const { return m_iLoginButtonListener != 0; }
    bool IsImageArmed() const { return m_iImageListener != 0; }
    const platform::MovieClip::Ptr& LoginMC() const { return m_loginMC; }
    const platform::MovieClip::Ptr& LoginImage() const { return m_loginImage; }
    bool IsLoginFailedOpen() const { return m_loginFailedUI != nullptr; }

protected:
    void Build() override;
    void TearDown() override;

private:
    void ArmImage();
    void OnImageClicked();
    void OnLoginClicked();
    void OpenWhyScreen();
    void RemoveLoginFailed();

    platform::MovieClip::Ptr m_sexyMC;
    platform::MovieClip::Ptr m_loginMC;
    platform::MovieClip::Ptr m_loginImage;
    platform::MovieClip::Ptr m_loginButton;
    int m_iLoginButtonListener = 0;
    int m_iImageListener = 0;
    std::shared_ptr<WhyFacebookUI> m_whyFacebookUI;
    std::shared_ptr<LoginFailedUI> m_loginFailedUI;
};
