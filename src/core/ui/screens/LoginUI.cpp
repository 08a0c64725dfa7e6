/*
 * Lays out the login screen and keeps its two tappable parts, the image and the login button, to
 * one listener each. A tap disarms the part it hits: the image is armed again when it returns to
 * its rest frame, the button when EnableFacebookButtonListener is called. The why page and the
 * failed panel are children made on demand, and each is closed through the callback it was given.
 */
#include "core/ui/screens/LoginUI.h"

#include "core/Main.h"
#include "core/ui/screens/LoginFailedUI.h"
#include "core/ui/screens/WhyFacebookUI.h"
#include "core/utilities/Controls.h"
#include "managers/UtilitiesManager.h"

#include <algorithm>

using namespace platform;

void LoginUI::Build()
{
    m_sexyMC = AddClip(QStringLiteral("SexyMC"));
    m_sexyMC->SetWidth(FullWidth());
    m_sexyMC->SetHeight(FullHeight());
    // The bounds are taken after resizing and show where the art really lies, whatever its origin.
    // If its centre is at 300 on a screen 640 wide, the clip moves right by 20.
    const QRectF sexy = m_sexyMC->BoundsIn(this);
    m_sexyMC->SetPosition(m_sexyMC->X() + FullWidth() / 2 - sexy.center().x(),
                          m_sexyMC->Y() + FullHeight() / 2 - sexy.center().y());

    m_loginMC = AddClip(QStringLiteral("LoginMC"));
    m_loginMC->SetPosition(FullWidth() / 2, 0);
    if (const auto title = controls::Part(m_loginMC, QStringLiteral("TitleBanner")))
    {
        // Drawn for the art's stage; on a smaller screen it shrinks to fit, as the image and buttons do.
        const double scale = std::min(FullWidth() / Stage::ART_SIZE.width(), FullHeight() / Stage::ART_SIZE.height());
        // The smaller ratio goes to both axes, so the title keeps its shape: ratios of 0.8 and 0.5
        // give 0.5.
        title->SetScaleX(scale);
        title->SetScaleY(scale);
    }
    const UtilitiesManager* utilities = UtilitiesManager::GetInstance();
    const auto holder = controls::Part(m_loginMC, QStringLiteral("LoginButtonHolder"));
    m_loginImage = controls::Part(m_loginMC, QStringLiteral("LoginImage"));
    m_loginButton = controls::Part(m_loginMC, QStringLiteral("LoginButton"));
    if (holder && utilities)
    {
        utilities->ScaleMovieClip(*holder, FullHeight(), BUTTON_HOLDER_HEIGHT_PERCENT, false);
        holder->SetY(FullHeight());
    }
    if (m_loginImage)
    {
        if (utilities)
            utilities->ScaleMovieClip(*m_loginImage, FullHeight(), IMAGE_HEIGHT_PERCENT, false);
        m_loginImage->SetY(FullHeight() / 2);
        m_loginImage->GotoAndStop(IMAGE_REST_FRAME);
        // Back on its rest frame after a play, the image takes a tap again.
        m_loginImage->AddFrameScript(IMAGE_REST_FRAME,
                                     [this]
                                     {
                                         // The armed check prevents a second listener, with which
                                         // one tap would be handled twice.
                                         if (!IsImageArmed() && IsBuilt())
                                             ArmImage();
                                     });
        ArmImage();
    }
    controls::OnRelease(*this, controls::Part(m_loginMC, QStringLiteral("WhyButton")), [this] { OpenWhyScreen(); });
    EnableFacebookButtonListener();
}

void LoginUI::TearDown()
{
    // The ids must not outlive the clips they belong to: a leftover one would make
    // EnableFacebookButtonListener return early after a rebuild and leave the new button dead.
    m_iLoginButtonListener = 0;
    m_iImageListener = 0;
    m_whyFacebookUI.reset();
    m_loginFailedUI.reset();
}

void LoginUI::ArmImage()
{
    m_iImageListener = controls::OnClick(*this, m_loginImage, [this] { OnImageClicked(); });
}

void LoginUI::OnImageClicked()
{
    if (!IsImageArmed())
        return;
    m_loginImage->RemoveListener(std::exchange(m_iImageListener, 0));
    m_loginImage->GotoAndPlay(IMAGE_FIRST_PLAYING_FRAME);
}

void LoginUI::EnableFacebookButtonListener()
{
    // Calling this again while the button is armed changes nothing.
    if (IsLoginButtonArmed() || !m_loginButton)
        return;
    m_iLoginButtonListener = controls::OnClick(*this, m_loginButton, [this] { OnLoginClicked(); });
}

void LoginUI::OnLoginClicked()
{
    // One tap starts one login: the button stays disarmed until the hub arms it again.
    if (!IsLoginButtonArmed())
        return;
    // Disarmed before the hub is told, so if the hub arms the button again during the call, that
    // listener stays.
    m_loginButton->RemoveListener(std::exchange(m_iLoginButtonListener, 0));
    if (Main* hub = Main::GetInstance())
        hub->OnLoginClicked();
}

void LoginUI::OpenWhyScreen()
{
    if (IsWhyFacebookOpen())
        return;
    m_loginMC->SetVisible(false);
    m_whyFacebookUI = std::make_shared<WhyFacebookUI>(
        [this]
        {
            // The login art comes back first; closing the page goes last, as it drops this
            // screen's hold on the page that was given this callback.
            ShowLoginScreen();
            HideWhyScreen();
        });
    AddChild(m_whyFacebookUI);
    // A failed panel stays above the page.
    if (m_loginFailedUI)
        BringToFront(m_loginFailedUI.get());
}

void LoginUI::HideWhyScreen()
{
    // The member is emptied first, so a repeated call finds nothing to do, while the local pointer
    // keeps the page alive during its removal.
    if (const auto page = std::exchange(m_whyFacebookUI, nullptr))
        page->RemoveFromParent();
}

void LoginUI::ShowLoginScreen()
{
    if (!m_loginMC)
        return;
    m_loginMC->SetVisible(true);
    if (!m_loginImage)
        return;
    // Leaving the why page also cuts short a running play of the image. The frame script may
    // already have armed it by the next line, hence the check there.
    m_loginImage->GotoAndStop(IMAGE_REST_FRAME);
    if (!IsImageArmed())
        ArmImage();
}

void LoginUI::ShowFacebookFailedMC()
{
    // A panel still open is removed first, so repeated failures don't stack panels.
    RemoveLoginFailed();
    m_loginFailedUI = std::make_shared<LoginFailedUI>([this] { RemoveLoginFailed(); });
    AddChild(m_loginFailedUI);
}

void LoginUI::RemoveLoginFailed()
{
    if (const auto panel = std::exchange(m_loginFailedUI, nullptr))
        panel->RemoveFromParent();
}
