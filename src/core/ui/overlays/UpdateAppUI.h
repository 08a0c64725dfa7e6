#pragma once
// The screen that ends start-up when this version may no longer be used: the server's text and a button to the
// app's download page.

#include "core/ui/UIBase.h"

class UpdateAppUI : public UIBase
{
public:
    static constexpr double CARD_WIDTH_PERCENT = 85.94;

protected:
    void Build() override;
};
