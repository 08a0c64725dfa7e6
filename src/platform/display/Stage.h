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
    // not shown, and is not counted as painted. `aboveChanged` tells that a node above changed itself since the
    // last walk, so that every place below it must be worked out again.
    void PaintNode(QPainter& painter, const PaintContext& context, DisplayObject& node, const QTransform& toStage,
                   double opacity, const QRectF& area, const QTransform& base, QRectF shownIn, bool aboveChanged);
    // The opaque pictures that painting one rectangle copies, in the order they are painted, with the device pixels
    // each fills there: what lies below them there need not be painted. The walk is PaintNode's, painting nothing.
    struct Covering
    {
        const DisplayObject* node;
        QRect pixels;
    };
    void CollectCovers(const DisplayObject& node, const QTransform& toStage, double opacity, const QRectF& area,
                       const QTransform& base, QRectF shownIn, bool aboveChanged, bool upright,
                       std::vector<Covering>& found) const;
    // Sets up m_hidden for painting one rectangle; `changed` as for PaintNode, worked out before the walk.
    void FindWhatIsHidden(const QRectF& area, const QTransform& base, bool changed);
    // Paints a node that is not a container, `shown` being the device pixels it reaches, except where opaque
    // pictures painted after it will cover it.
    void PaintLeaf(QPainter& painter, const PaintContext& context, const DisplayObject& node, const QTransform& device,
                   double opacity, const QRectF& shown);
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
    // For the rectangle being painted: the opaque pictures still to be painted, in order, and m_hidden[i] what
    // m_covers[i] and those after it cover, one more (nothing) at the end; m_nextCover, the first still to come.
    std::vector<Covering> m_covers;
    std::vector<QRegion> m_hidden;
    size_t m_nextCover = 0;
    // Whether the last paint met a picture that may be opaque: only then is it worth a walk to find what they cover.
    bool m_metOpaque = false;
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
