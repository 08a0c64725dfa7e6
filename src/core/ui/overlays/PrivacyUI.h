#pragma once
// The privacy page: the app's privacy policy over the whole screen, in a list that the finger drags and throws,
// with a back button that closes it. Each opening starts at the top of the text.

#include "core/ui/UIBase.h"
#include "core/utilities/ThrowPropsVerticalScroller.h"

class PrivacyUI : public UIBase
{
public:
    // The policy and its list, as shares of the screen; the list's top, the button's margins (pixels).
    static constexpr double POLICY_WIDTH_PERCENT = 89.06;
    static constexpr double LIST_HEIGHT_SHARE = 0.85;
    static constexpr double BACK_WIDTH_PERCENT = 38.33;
    static constexpr double MARGIN = 20;

    // The policy as shipped, in its small markup, naming the support address.
    static QString PolicyText(const QString& supportEmail);

    const ThrowPropsVerticalScroller::Ptr& List() const { return m_list; }
    const platform::MovieClip::Ptr& Policy() const { return m_privacyMC; }
    const platform::MovieClip::Ptr& BackButton() const { return m_backBtn; }

protected:
    void Build() override;
    void TearDown() override;

private:
    ThrowPropsVerticalScroller::Ptr m_list;
    platform::MovieClip::Ptr m_privacyMC;
    platform::MovieClip::Ptr m_backBtn;
};
