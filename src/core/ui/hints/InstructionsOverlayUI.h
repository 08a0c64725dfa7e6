#pragma once
// The first-run overlay over the home screen: a dim layer with two callouts, one pointing at the header's
// card-list button and one on how to begin. Any tap anywhere closes it, and it does nothing else.

#include "core/ui/UIBase.h"

class InstructionsOverlayUI : public UIBase
{
public:
    static constexpr double CARDS_CALLOUT_HEIGHT_PERCENT = 7.04;
    static constexpr double CARDS_CALLOUT_X_PERCENT = 92;
    static constexpr double BEGIN_CALLOUT_HEIGHT_PERCENT = 24.65;
    static constexpr double BEGIN_CALLOUT_Y_PERCENT = 60;

protected:
    void Build() override;
};
