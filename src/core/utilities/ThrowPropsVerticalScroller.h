#pragma once
// A vertical list of display objects stacked top to bottom inside a fixed rectangle. The finger drags it along y
// and, on release, throws it so that it coasts to rest inside its limits. Given a loading height, a pull far enough
// past its top raises EVENT_REFRESHLIST on release, and the list then rests lower so that a loader above its first
// row stays in view.

#include "core/utilities/ScrollGesture.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Shape.h"

#include <QRectF>

class ThrowPropsVerticalScroller : public platform::DisplayContainer
{
public:
    using Ptr = std::shared_ptr<ThrowPropsVerticalScroller>;
    static inline const QString EVENT_REFRESHLIST = QStringLiteral("eventRefreshlist");

    // A move counts once the finger's target is this far from the previous move's (pixels), and the shorter
    // distance applies once this long has passed since the older speed sample.
    static constexpr double MOVE_THRESHOLD = 10;
    static constexpr double SLOW_MOVE_THRESHOLD = 5;
    static constexpr qint64 SLOW_MOVE_AFTER_MS = 75;
    static constexpr qint64 SAMPLE_EVERY_MS = 50;
    // A pull arms the refresh once the finger is this share of the screen height past the top, beyond the loading
    // height.
    static constexpr double REFRESH_PULL_SHARE = 0.08;
    // The loader above the first row and the room below the last one, each a screen tall, lie outside the range.
    static constexpr double LOADER_SCREENS = 2;
    // How a release coasts: resistance, shortest and longest duration (seconds) and overshoot tolerance.
    static constexpr platform::ThrowSpec THROW_FEEL{
        .resistance = 300, .minDuration = 0.3, .maxDuration = 3, .overshootTolerance = 1};

    static Ptr Create(double x, double y, double width, double height);
    ThrowPropsVerticalScroller(double x, double y, double width, double height);

    void addItemToList(const platform::DisplayObject::Ptr& clip, bool centreFirst = false, bool cacheBitmap = false);
    void AddMask();
    void SetLoadingHeight(double height) { m_iLoadingMatteHeight = height; }
    void EnableMovement();
    void RemoveAllItems();
    void RemoveItemsOnly();

    const platform::DisplayContainer::Ptr& MainMC() const { return mc; }

    // True from the first counted move of a drag until the release; the items take no taps meanwhile.
    bool mouseDownForMovement = false;

    void OnRemovedFromStage() override;

private:
    void OnPress(QPointF at);
    void OnMove(QPointF at);
    void OnRelease(QPointF at);
    // Muted, the content takes every touch itself (through the hit layer too); unmuted, each item takes its own
    // again, as its screen set it.
    void MuteItems(bool muted);
    double TopEdge() const { return bounds.y(); }
    double ScreenHeight() const;

    QRectF bounds;
    platform::DisplayContainer::Ptr mc;
    quint32 t1 = 0;
    quint32 t2 = 0;
    double x1 = 0;
    double x2 = 0;
    double xOffset = 0;
    double xOverlap = 0;
    double m_prevValue = 0;
    int mY = 0;
    bool m_bInitialYSet = false;
    double m_iLoadingMatteHeight = 0;
    bool m_bRefreshList = false;
    platform::Shape::Ptr timepassSprite;
    ScrollGesture m_gesture;
};
