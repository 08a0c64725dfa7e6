#pragma once
// The screen that ends start-up while the server is under maintenance: it has no way on.

#include "core/ui/UIBase.h"

class MaintenanceUI : public UIBase
{
public:
    static constexpr double NOTICE_HEIGHT_PERCENT = 42.25;

protected:
    void Build() override;
};
