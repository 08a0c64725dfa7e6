#include "core/utilities/Controls.h"

#include "platform/display/Stage.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcControls, "vr.ui.controls")

using namespace platform;

namespace controls
{

namespace
{
constexpr int NORMAL_LOOK = 1;
constexpr int PRESSED_LOOK = 2;

void ShowLook(const DisplayObject::Ptr& control, int frame)
{
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(control); clip && clip->TotalFrames() >= frame)
        clip->GotoAndStop(frame);
}

// A button's children belong to the button: a tap anywhere on it is a tap on it.
void MakeButton(const DisplayObject::Ptr& control)
{
    if (auto container = std::dynamic_pointer_cast<DisplayContainer>(control))
        container->SetMouseChildren(false);
}
} // namespace

int OnClick(const Owner& owner, const DisplayObject::Ptr& control, std::function<void()> fn)
{
    if (!control)
        return 0;
    MakeButton(control);
    return control->AddListener(Events::CLICK, owner, [fn = std::move(fn)](Event&) { fn(); });
}

void OnRelease(const Owner& owner, const DisplayObject::Ptr& control, std::function<void()> fn)
{
    const std::weak_ptr<DisplayObject> weak = control;
    OnRelease(
        owner, control, [weak](bool pressed) { ShowLook(weak.lock(), pressed ? PRESSED_LOOK : NORMAL_LOOK); },
        std::move(fn));
}

void OnRelease(const Owner& owner, const DisplayObject::Ptr& control, std::function<void(bool pressed)> showPressed,
               std::function<void()> fn)
{
    if (!control)
        return;
    MakeButton(control);
    auto pressed = std::make_shared<bool>(false);
    control->AddListener(Events::PRESS, owner,
                         [pressed, showPressed](Event&)
                         {
                             *pressed = true;
                             showPressed(true);
                         });
    control->AddListener(Events::ROLL_OUT, owner,
                         [pressed, showPressed](Event&)
                         {
                             if (!*pressed)
                                 return;
                             *pressed = false;
                             showPressed(false);
                         });
    control->AddListener(Events::RELEASE_OUTSIDE, owner,
                         [pressed, showPressed](Event&)
                         {
                             *pressed = false;
                             showPressed(false);
                         });
    control->AddListener(Events::RELEASE, owner,
                         [pressed, showPressed, fn = std::move(fn)](Event&)
                         {
                             if (!*pressed)
                                 return;
                             *pressed = false;
                             showPressed(false);
                             fn();
                         });
}

TextField::Ptr Text(const DisplayContainer::Ptr& clip, const QString& name)
{
    auto field = clip ? clip->FindAs<TextField>(name) : nullptr;
    if (!field)
        qCWarning(lcControls) << "no text field" << name;
    return field;
}

void SetText(const DisplayContainer::Ptr& clip, const QString& name, const QString& text)
{
    if (auto field = Text(clip, name))
        field->SetText(text);
}

MovieClip::Ptr Part(const DisplayContainer::Ptr& clip, const QString& name)
{
    auto part = clip ? clip->FindAs<MovieClip>(name) : nullptr;
    if (!part)
        qCWarning(lcControls) << "no part" << name;
    return part;
}

} // namespace controls
