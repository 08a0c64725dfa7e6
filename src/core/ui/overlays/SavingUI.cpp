/*
 * Runs the banner's two slides: Build parks it just above the top edge and tweens it down, and
 * SlideOutAndLeave tweens it back up and then removes the overlay. The distance is the bar's
 * height, so a screen 1000 high gives a slide from -80 to 0.
 */
#include "core/ui/overlays/SavingUI.h"

#include "core/ui/Layout.h"
#include "core/utilities/Controls.h"
#include "managers/UtilitiesManager.h"
#include "platform/motion/Tweens.h"

using namespace platform;

void SavingUI::Build()
{
    const double W = FullWidth();
    const double H = FullHeight();
    m_bannerHeight = H * BAR_HEIGHT_RATIO;
    m_banner = AddClip(QStringLiteral("SavingMC"));
    m_banner->SetPosition(W / 2, 0);
    if (auto background = controls::Part(m_banner, QStringLiteral("BlackMC")))
    {
        layout::Stretch(*background, W, m_bannerHeight);
        layout::PlaceTopLeft(*background, -W / 2, 0);
    }
    if (auto content = controls::Part(m_banner, QStringLiteral("Content")))
    {
        if (auto* utilities = UtilitiesManager::GetInstance())
            utilities->ScaleMovieClip(*content, m_bannerHeight, 100, false);
        layout::PlaceCentre(*content, 0, m_bannerHeight / 2);
        controls::SetText(content, QStringLiteral("Message"), m_strMessage);
    }
    m_catcher = AddTouchCatcher(0, m_bannerHeight, W, H);
    m_banner->SetY(-m_bannerHeight);
    Tweens::Instance().To(m_banner, SLIDE_SECONDS, {{Prop::Y, 0}}, Ease::QuartOut);
}

void SavingUI::SlideOutAndLeave()
{
    // The screen takes touches again as soon as the banner starts to leave, not when it has gone.
    if (m_catcher)
        m_catcher->RemoveFromParent();
    if (!m_banner)
    {
        RemoveFromParent();
        return;
    }
    Tweens::Instance().KillTweensOf(m_banner.get());
    // The tween is given the banner, not this object, which may be gone when the slide ends; the
    // weak pointer then makes the callback do nothing.
    const std::weak_ptr<DisplayObject> self = weak_from_this();
    Tweens::Instance().To(m_banner, SLIDE_SECONDS, {{Prop::Y, -m_bannerHeight}}, Ease::QuartIn, [self] {
        if (auto me = self.lock())
            me->RemoveFromParent();
    });
}
