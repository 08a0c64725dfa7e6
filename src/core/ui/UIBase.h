#pragma once
// The base of every screen, overlay, dialog and hint: it builds its content when it is added to the display and,
// when it is removed, drops every listener it made and every child, so nothing of it outlives its time on screen.

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"

#include <QString>

class UIBase : public platform::DisplayContainer
{
public:
    // A modal dialog is shown at this share of the screen width.
    static constexpr double DIALOG_WIDTH_PERCENT = 76.88;

    void OnAddedToStage() override;
    void OnRemovedFromStage() override;
    bool IsBuilt() const { return m_bBuilt; }

protected:
    virtual void Build() = 0;
    // Anything beyond listeners and children that must stop (timers and tweens stop with their owners anyway).
    virtual void TearDown() {}

    double FullWidth() const;
    double FullHeight() const;

    // A drawn clip of the app, added on top.
    platform::MovieClip::Ptr AddClip(const QString& clipName);
    // A drawn dimming clip that covers the whole screen and takes every touch.
    platform::DisplayObject::Ptr AddDimmer(const QString& clipName = QStringLiteral("OverlayMC"));
    // A drawn dialog, scaled to the dialog width and centred.
    platform::MovieClip::Ptr AddDialog(const QString& clipName);
    // A transparent rectangle that takes every touch.
    platform::Shape::Ptr AddTouchCatcher(double x, double y, double width, double height);

private:
    bool m_bBuilt = false;
};
