#pragma once
// An event travelling through the display tree: pointer events bubble from their target to the stage.

#include <QPointF>
#include <QString>

#include <any>

namespace platform
{

class DisplayObject;

namespace Events
{
inline const QString PRESS = QStringLiteral("mouseDown");
inline const QString RELEASE = QStringLiteral("mouseUp");
inline const QString MOVE = QStringLiteral("mouseMove");
inline const QString CLICK = QStringLiteral("click");
inline const QString RELEASE_OUTSIDE = QStringLiteral("releaseOutside");
inline const QString ROLL_OUT = QStringLiteral("rollOut");
inline const QString ADDED_TO_STAGE = QStringLiteral("addedToStage");
inline const QString REMOVED_FROM_STAGE = QStringLiteral("removedFromStage");
inline const QString ENTER_FRAME = QStringLiteral("enterFrame");
inline const QString KEY_DOWN = QStringLiteral("keyDown");
inline const QString CHANGE = QStringLiteral("change");
inline const QString FOCUS_IN = QStringLiteral("focusIn");
inline const QString FOCUS_OUT = QStringLiteral("focusOut");
inline const QString SOFT_KEYBOARD_DEACTIVATE = QStringLiteral("softKeyboardDeactivate");
} // namespace Events

struct Event
{
    explicit Event(QString eventType, bool doesBubble = false) : type(std::move(eventType)), bubbles(doesBubble) {}

    QString type;
    bool bubbles = false;
    DisplayObject* target = nullptr;
    DisplayObject* currentTarget = nullptr;
    // Pointer events: where the finger is, in stage pixels.
    QPointF stagePos;
    // Key events: the Qt key code.
    int key = 0;
    bool defaultPrevented = false;
    bool propagationStopped = false;
    std::any payload;

    void StopPropagation() { propagationStopped = true; }
    void PreventDefault() { defaultPrevented = true; }
};

} // namespace platform
