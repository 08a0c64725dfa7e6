/*
 * Slides one bar in and out by tweening this object's own Y between 0 and minus the full height
 * measured in Build. ShowUI sets the icon and message and starts the slide down; its end arms a
 * stage-wide release listener if the caller asked for one, and that release starts the slide up.
 * Each new slide first kills the tweens on this object, so that two never pull at Y together.
 */
#include "core/ui/overlays/NotificationsUI.h"

#include "core/ui/Layout.h"
#include "core/utilities/Controls.h"
#include "managers/UtilitiesManager.h"
#include "platform/display/Stage.h"

using namespace platform;

void NotificationsUI::Build()
{
    const double W = FullWidth();
    const double H = FullHeight();
    SetPosition(W / 2, 0);
    m_clip = AddClip(QStringLiteral("NotificationsMC"));
    auto* utilities = UtilitiesManager::GetInstance();

    auto background = controls::Part(m_clip, QStringLiteral("BlackMC"));
    const double barHeight = H * BAR_HEIGHT_RATIO;
    if (background)
    {
        layout::Stretch(*background, W, barHeight);
        layout::PlaceTopLeft(*background, -W / 2, 0);
    }
    if (auto arrow = controls::Part(m_clip, QStringLiteral("Arrow")); arrow && utilities)
    {
        utilities->ScaleMovieClip(*arrow, W, 100, true);
        // The arrow's drawing need not be centred on its registration point, so the difference is
        // taken off: at X 0 with bounds centred on 12 it moves to -12, which puts it in the bar's
        // middle.
        const QRectF at = arrow->BoundsIn(m_clip.get());
        arrow->SetPosition(arrow->X() - at.center().x(), barHeight);
    }
    m_content = controls::Part(m_clip, QStringLiteral("Content"));
    if (m_content && utilities)
    {
        utilities->ScaleMovieClip(*m_content, barHeight, 100, false);
        m_content->SetPosition(-W / 2 + CONTENT_LEFT_MARGIN, barHeight / 2);
        if (auto field = controls::Text(m_content, QStringLiteral("Message")))
        {
            // The box is in the content's own units, so the scale is multiplied in to compare and
            // divided out to set: with W 640 and scale 0.5 the minimum is 496 on screen, a box of
            // 992.
            const double onScreen = field->Box().width() * m_content->ScaleX();
            if (onScreen < W * MESSAGE_WIDTH_RATIO)
                field->SetBox(W * MESSAGE_WIDTH_RATIO / m_content->ScaleX(), field->Box().height());
        }
    }
    m_fullHeight = m_clip->BoundsIn(this).bottom();
    // Waiting just above the top edge, out of view.
    SetY(-m_fullHeight);
}

void NotificationsUI::TearDown()
{
    StopWaitingForRelease();
    Tweens::Instance().KillTweensOf(this);
}

bool NotificationsUI::IsShown() const
{
    // True from the first movement of the slide down until the slide up has ended.
    return Y() > -m_fullHeight;
}

void NotificationsUI::ShowUI(const QString& kind, const QString& message, bool hideOnTap)
{
    m_bHideOnTap = hideOnTap;
    m_strMessage = message;
    // A listener left from an earlier notice would send the new one up while it is still sliding
    // down.
    StopWaitingForRelease();
    if (m_content)
    {
        m_content->GotoAndStop(kind);
        controls::SetText(m_content, QStringLiteral("Message"), message);
    }
    auto self = std::static_pointer_cast<NotificationsUI>(shared_from_this());
    Tweens::Instance().KillTweensOf(this);
    Tweens::Instance().To(self, SLIDE_SECONDS, {{Prop::Y, 0}}, Ease::QuartOut, [this] { OnSlidInComplete(); });
}

void NotificationsUI::OnSlidInComplete()
{
    if (!m_bHideOnTap)
        return;
    Stage* stage = GetStage();
    if (!stage)
        return;
    // The release is not taken from the screen: the control under the finger gets it too.
    m_releaseListener = stage->AddListener(Events::RELEASE, *this, [this](Event&) {
        StopWaitingForRelease();
        HideUI();
    });
}

void NotificationsUI::StopWaitingForRelease()
{
    if (m_releaseListener)
        if (Stage* stage = GetStage())
            stage->RemoveListener(m_releaseListener);
    m_releaseListener = 0;
}

void NotificationsUI::HideUI()
{
    auto self = std::static_pointer_cast<NotificationsUI>(shared_from_this());
    Tweens::Instance().KillTweensOf(this);
    Tweens::Instance().To(self, SLIDE_SECONDS, {{Prop::Y, -m_fullHeight}}, Ease::QuartIn);
}
