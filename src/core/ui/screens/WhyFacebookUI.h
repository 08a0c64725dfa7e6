#pragma once
// The page that explains why the app uses the social network: a drawn page that the finger scrolls over an opaque
// backdrop, and a Back button.

#include "core/ui/UIBase.h"

#include <functional>

class ThrowPropsVerticalScroller;

class WhyFacebookUI : public UIBase
{
public:
    // Shares of the screen's width and height, and the margin to the screen's edges (pixels).
    static constexpr double PAGE_WIDTH_PERCENT = 89.06;
    static constexpr double SCROLLER_HEIGHT_SHARE = 0.85;
    static constexpr double BACK_WIDTH_PERCENT = 38.33;
    static constexpr double MARGIN = 20;

    explicit WhyFacebookUI(std::function<void()> onBack) : m_onBack(std::move(onBack)) {}

    const platform::MovieClip::Ptr& Page() const { return m_whyFacebookMC; }
    const platform::MovieClip::Ptr& BackButton() const { return m_backBtn; }

protected:
    void Build() override;
    void TearDown() override;

private:
    std::function<void()> m_onBack;
    platform::Shape::Ptr m_backgroundMC;
    platform::MovieClip::Ptr m_whyFacebookMC;
    std::shared_ptr<ThrowPropsVerticalScroller> m_verticallScroller;
    platform::MovieClip::Ptr m_backBtn;
};
