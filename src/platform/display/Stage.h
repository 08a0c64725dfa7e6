#pragma once
// The root of the display tree: the phone's screen in stage pixels. It finds the target of each pointer event,
// keeps the focus of text input, collects what changed and paints only that.

#include "platform/display/DisplayContainer.h"
#include "platform/motion/Signal.h"

#include <QImage>
#include <QRegion>
#include <QSize>

#include <functional>

namespace platform
{

class Stage : public DisplayContainer
{
public:
    using Ptr = std::shared_ptr<Stage>;
    // The stage the art is drawn for: every drawn clip is in its pixels, and the app's stage is this unless told
    // otherwise.
    static constexpr QSize ART_SIZE{640, 1136};

    static Ptr Create(QSize size);
    explicit Stage(QSize size);
    ~Stage() override;

    Stage* AsStage() override { return this; }

    QSize Size() const { return m_size; }
    int StageWidth() const { return m_size.width(); }
    int StageHeight() const { return m_size.height(); }
    // Device pixels per stage pixel where the stage is shown: a picture made for it needs no more than that.
    double DeviceScale() const { return m_deviceScale; }
    void SetDeviceScale(double scale) { m_deviceScale = scale; }

    // The finger: the mouse and the first touch point. Positions in stage pixels.
    void PointerPress(QPointF pos);
    void PointerMove(QPointF pos);
    void PointerRelease(QPointF pos);
    bool IsPointerDown() const { return m_pointerDown; }
    QPointF PointerPos() const { return m_pointerPos; }
    // A key pressed: dispatched to the stage's own listeners, then to the focused text field.
    void KeyDown(int key, const QString& text);
    // Text committed by an input method or pasted.
    void CommitText(const QString& text);

    // The topmost node that takes input at this point, or none.
    DisplayObject* HitTarget(QPointF stagePos) const;

    DisplayObject* Focus() const { return m_focus.lock().get(); }
    void SetFocus(DisplayObject* node);
    // The text field that has the focus wants the soft keyboard (a phone) or the input method (here).
    std::function<void(bool)> m_onSoftKeyboard;

    // Damage tracking and painting.
    void MarkDirty(const DisplayObject& node);
    // The nodes marked since the last paint whose damage is still to be worked out.
    size_t PendingMarks() const { return m_dirty.size(); }
    void AddDamage(const QRectF& stageRect);
    bool NeedsPaint() const { return !m_damage.isEmpty() || !m_dirty.empty(); }
    // Folds the dirty nodes into the damaged area and returns it, in stage pixels.
    QRegion CollectDamage();
    // Paints the given area of the stage (stage pixels); the painter maps stage pixels to its device.
    void Render(QPainter& painter, const PaintContext& context, const QRegion& area);
    // Paints the whole stage into a picture, as the window would show it.
    QImage RenderImage(double scale = 1.0);
    int PaintCount() const { return m_paintCount; }
    // The window found nothing of the stage to paint (all of it off the screen): the request is answered.
    void DropDamage();
    // Called when something needs painting; the window answers with a paint as soon as it can.
    std::function<void()> m_onNeedsPaint;
    // Asks the window to paint now rather than at the next frame (a finger moving a list).
    void RenderNow();
    std::function<void()> m_onPaintNow;
    // A painted frame has reached the screen; the window says so once the picture is shown.
    Signal<> m_onFramePresented;

    QColor Background() const { return m_background; }
    void SetBackground(QColor color);

    // Nodes with per-frame listeners get the frame event 30 times a second while they are on the stage.
    void WatchFrames(DisplayObject& node);

private:
    // `shownIn` is what the masks above the node let through, in stage pixels: what the node paints outside it is
    // not shown, and is not counted as painted.
    void PaintNode(QPainter& painter, const PaintContext& context, DisplayObject& node, const QTransform& toStage,
                   double opacity, const QRectF& area, const QTransform& base, QRectF shownIn);
    // What the node paints itself, through `device`, its coordinates to the painter's device.
    static void PaintContentOf(QPainter& painter, const PaintContext& context, const DisplayObject& node,
                               const QTransform& device, double opacity);
    void PaintCached(QPainter& painter, const PaintContext& context, DisplayObject& node, const QTransform& toStage,
                     double opacity, const QTransform& base);
    // Paints a node and its children into a cached picture; `stageToPicture` places the masks, which are in stage
    // coordinates, on the picture.
    void PaintSubtreeInto(QPainter& painter, const PaintContext& context, DisplayObject& node,
                          const QTransform& stageToPicture);
    void DispatchPointer(const QString& type, DisplayObject* target, QPointF pos);
    void UpdateHover(DisplayObject* target, QPointF pos);
    void NotifyNeedsPaint();
    // Turns the nodes marked dirty into damaged area.
    void FoldDirty();
    void OnFrameTick();

    QSize m_size;
    double m_deviceScale = 1.0;
    QColor m_background;
    QRegion m_damage;
    std::vector<std::weak_ptr<DisplayObject>> m_dirty;
    bool m_paintRequested = false;
    int m_paintCount = 0;

    bool m_pointerDown = false;
    QPointF m_pointerPos;
    std::weak_ptr<DisplayObject> m_pressTarget;
    std::vector<std::weak_ptr<DisplayObject>> m_hoverPath;
    std::weak_ptr<DisplayObject> m_focus;

    std::vector<std::weak_ptr<DisplayObject>> m_frameWatchers;
    struct FrameTicker;
    std::unique_ptr<FrameTicker> m_frameTicker;
};

} // namespace platform
