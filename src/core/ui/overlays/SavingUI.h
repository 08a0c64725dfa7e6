#pragma once
// The saving banner: a bar at the top of the screen with a message while something is saved on the server; the
// rest of the screen takes no touch meanwhile.

#include "core/ui/UIBase.h"

class SavingUI : public UIBase
{
public:
    static constexpr double SLIDE_SECONDS = 1.0;
    static constexpr double BAR_HEIGHT_RATIO = 0.08;

    explicit SavingUI(QString message) : m_strMessage(std::move(message)) {}
    // Slides the banner out and then takes it off the display by itself.
    void SlideOutAndLeave();

protected:
    void Build() override;

private:
    QString m_strMessage;
    platform::MovieClip::Ptr m_banner;
    platform::Shape::Ptr m_catcher;
    double m_bannerHeight = 0;
};
