#pragma once
// The picker's help overlay, shown when the picker opens for a reply: a help card over a dim layer, with a
// don't-show-again toggle and a close button. A tap on the dim layer or the close button closes it.

#include "core/ui/UIBase.h"

class CharacterSelInstructionsOverlayUI : public UIBase
{
public:
    static constexpr double CARD_WIDTH_PERCENT = 90.63;
    static constexpr double CLOSE_WIDTH_PERCENT = 11.72;

    bool IsDontShowOn() const { return m_bDontShow; }

protected:
    void Build() override;

private:
    void Close();

    platform::MovieClip::Ptr m_toggle;
    bool m_bDontShow = false;
};
