#include "managers/UIManager.h"

#include "platform/display/Shape.h"

void UIManager::Build()
{
    // The pattern is drawn beyond the screen's edges so that its rows run on; only the screen's part shows. The
    // mask is a child of the layer, so it moves with the hub when the side menu pushes it aside.
    m_bgPattern = AddClip(QStringLiteral("BGPatternMC"));
    m_bgPattern->SetMouseEnabled(false);
    auto visible = platform::Shape::Rect(0, 0, FullWidth(), FullHeight(), Qt::black);
    AddChild(visible);
    m_bgPattern->SetMask(visible);
}
