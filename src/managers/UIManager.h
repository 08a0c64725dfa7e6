#pragma once
// The screen layer: the lowest of the hub's children. It shows the drawn background pattern over the whole screen
// and holds the screen of the current navigation state, one slot for each kind of screen.

#include "core/ui/UIBase.h"

class UIManager : public UIBase
{
public:
    const platform::MovieClip::Ptr& BackgroundPattern() const { return m_bgPattern; }

protected:
    void Build() override;

private:
    platform::MovieClip::Ptr m_bgPattern;
};
