#pragma once
// A node of the retained display tree: position, scale, rotation, alpha, visibility, a mask, input flags and
// listeners. Nodes are shared: a parent holds its children, and a node can move from one parent to another.

#include "platform/display/Event.h"
#include "platform/motion/Owner.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <functional>
#include <memory>
#include <vector>

namespace platform
{

class DisplayContainer;
class Stage;

struct PaintContext
{
    // Device pixels per stage pixel of the window or image painted into.
    double deviceScale = 1.0;
    // The device pixels where what a node paints will show, when opaque pictures painted after it cover the rest: a
    // node that copies a picture copies only these. Painting more is never wrong, only wasted. All when null.
    const QRegion* shows = nullptr;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject>, public Owner
{
public:
    using Ptr = std::shared_ptr<DisplayObject>;
    using Listener = std::function<void(Event&)>;

    DisplayObject();
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    DisplayContainer* Parent() const { return m_parent; }
    // This node as a container or as the stage, or none: the walks over the tree ask this of every node they pass.
    virtual DisplayContainer* AsContainer() { return nullptr; }
    virtual const DisplayContainer* AsContainer() const { return nullptr; }
    virtual Stage* AsStage() { return nullptr; }
    Stage* GetStage() const;
    bool IsOnStage() const { return GetStage() != nullptr; }
    // Takes this node out of its parent, if it has one.
    void RemoveFromParent();

    double X() const { return m_x; }
    double Y() const { return m_y; }
    void SetX(double x);
    void SetY(double y);
    void SetPosition(double x, double y);
    double ScaleX() const { return m_scaleX; }
    double ScaleY() const { return m_scaleY; }
    void SetScaleX(double s);
    void SetScaleY(double s);
    void SetScale(double s);
    // Degrees, clockwise.
    double Rotation() const { return m_rotation; }
    void SetRotation(double degrees);
    double Alpha() const { return m_alpha; }
    void SetAlpha(double alpha);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

    // The size of this node's bounds in its parent; setting one scales the node on that axis.
    double Width() const;
    double Height() const;
    void SetWidth(double width);
    void SetHeight(double height);

    // What this node and its children draw, in its own coordinates (no transform of its own applied).
    virtual QRectF ContentBounds() const;
    // The bounds in the coordinates of another node (the stage when none).
    QRectF BoundsIn(const DisplayObject* space) const;
    // Worked out once after each change of the node's own placement.
    const QTransform& LocalTransform() const;
    QTransform StageTransform() const;
    QPointF LocalToGlobal(QPointF local) const { return StageTransform().map(local); }
    QPointF GlobalToLocal(QPointF stagePoint) const { return StageTransform().inverted().map(stagePoint); }

    // Set by a clip's timeline: a motion applied inside the node's own transform, and whether the node is on the
    // current frame at all. Code sets x, y, scale and visibility; the timeline sets these, so the two never fight.
    void SetFrameState(bool present, const QTransform& motion);
    bool IsPresent() const { return m_present; }
    bool IsShown() const { return m_visible && m_present; }

    // Input. A node that takes input can be the target of a pointer event.
    bool MouseEnabled() const { return m_mouseEnabled; }
    void SetMouseEnabled(bool enabled) { m_mouseEnabled = enabled; }
    // True when the point (in this node's coordinates) lies on what the node itself draws.
    virtual bool HitsContent(QPointF local) const;

    // Only what lies inside the mask's shape shows. The mask is not drawn itself.
    void SetMask(Ptr mask);
    const Ptr& Mask() const { return m_mask; }
    bool IsMask() const { return m_isMask; }
    // The mask's area in stage coordinates.
    virtual QPainterPath StageShape() const;

    // Drawn once into a picture and redrawn from it while only its position changes.
    void SetCacheAsBitmap(bool cache);
    bool CacheAsBitmap() const { return m_cacheAsBitmap; }

    // Listeners are tied to their owner and fall silent when it goes.
    int AddListener(const QString& type, const Owner& owner, Listener fn);
    void RemoveListener(int id);
    void RemoveListeners(const QString& type);
    void RemoveListenersOf(const Owner& owner);
    bool HasListener(const QString& type) const;
    // Calls the listeners here and, for a bubbling event, on every ancestor up to the stage. The path is held
    // alive for the whole dispatch, so a node may remove itself from inside its own handler.
    void Dispatch(Event& event);

    // Marks what this node covers as needing a repaint. Called by every change that shows. A node marked since the
    // last paint, or inside one that is, is marked already: what the stage repaints for that node holds this one.
    void Invalidate();
    // The stage has turned every mark into damage: from now on a change marks its node again.
    static void ForgetMarks();

    // Painting, called by the stage with the painter already transformed to this node's coordinates.
    virtual void PaintContent(QPainter& painter, const PaintContext& context) const;
    // Paints what PaintContent paints, shown through `device` (this node's coordinates to the device's pixels),
    // whatever the painter's transform is; false when the node needs the painter set to `device` first, and then
    // the stage calls PaintContent. A piece copied to a whole pixel needs no transform: setting one for each of
    // hundreds of pieces, and resetting it again for the copy, cost a fifth of a frame of moving characters.
    virtual bool PaintThrough(QPainter& painter, const PaintContext& context, const QTransform& device) const;
    // The device pixels that painting this node through `device` at `opacity` fills with opaque colour, every one
    // of them: a photo copied to the screen. The stage paints nothing below it there. None unless a node knows.
    virtual QRect OpaqueArea(const QTransform& device, double opacity) const;
    // Whether this node can have an opaque area at all, asked of every node painted: cheaper than working it out.
    virtual bool MayBeOpaque() const { return false; }

    // For the stage's damage tracking: what this node covered when it was last painted, in stage pixels.
    QRectF LastPaintedRect() const { return m_lastPainted; }
    void SetLastPaintedRect(const QRectF& rect) { m_lastPainted = rect; }

    // For the stage's paint walk, which need not visit a part of the tree that has not changed since it was last
    // walked and lies outside what is painted: its painted places still hold. A walk begins with BeginWalk, and
    // every node it visits is marked walked. A node that changed itself (its placement, its look, its place in the
    // tree) moves everything below it, so the walk visits all of that.
    static void BeginWalk();
    void MarkWalked() { m_walkedIn = s_walkCount; }
    bool ChangedSinceWalked() const { return m_changedIn >= m_walkedIn; }
    bool ItselfChangedSinceWalked() const { return m_itselfChangedIn >= m_walkedIn; }

    // The cached picture of a node drawn as a bitmap; cleared when anything inside it changes.
    struct BitmapCache
    {
        QImage image;
        QRectF localRect;
        double scale = 0;
    };
    BitmapCache& Cache() const { return m_cache; }

    // Called by containers.
    virtual void OnAddedToStage();
    virtual void OnRemovedFromStage();

protected:
    // A change to what this node draws (not to its transform): cached pictures above it are stale.
    void ContentChanged();
    // The node's own placement changed.
    void Moved();
    // The bounds of the containers that hold this node, kept since they were last worked out, are stale.
    void ForgetBounds();
    // Whether the painter shows this node upright at this size on the screen, so that a picture of the screen's
    // size can stand for it: not turned, not mirrored, and `size` within a pixel of what `local` covers.
    static bool ShowsUprightAt(const QPainter& painter, const QRectF& local, QSize size);
    static bool ShowsUprightAt(const QTransform& device, const QRectF& local, QSize size);
    // Whether `device` turns, shears or mirrors what it shows, so that no upright picture can stand for it at all.
    static bool ShowsTurnedThrough(const QTransform& device);
    // Copies a picture to the screen pixel for pixel, at the whole pixel nearest where `local` is shown. Resampling
    // it, which the painter does for any smooth drawing even of a scale of 1, costs more than the rest of a frame.
    static void CopyToScreen(QPainter& painter, const QRectF& local, const QImage& picture,
                             const QRegion* shows = nullptr);
    // The whole device pixel nearest where `local` is shown, with the painter set to copy there pixel for pixel.
    static QPoint ScreenPixelOf(QPainter& painter, QPointF local);
    // Sets the painter to copy pictures to the device pixel for pixel, changing only what is not so already.
    static void ToDevicePixels(QPainter& painter);

private:
    friend class DisplayContainer;
    void SetParent(DisplayContainer* parent) { m_parent = parent; }
    // Calls the listeners of this node that were added before the dispatch began.
    void CallListeners(Event& event, quint64 dispatchStamp);

    QString m_name;
    DisplayContainer* m_parent = nullptr;
    double m_x = 0, m_y = 0, m_scaleX = 1, m_scaleY = 1, m_rotation = 0, m_alpha = 1;
    bool m_visible = true;
    bool m_present = true;
    QTransform m_motion;
    mutable QTransform m_local;
    mutable bool m_localKnown = false;
    bool m_mouseEnabled = true;
    bool m_cacheAsBitmap = false;
    bool m_isMask = false;
    Ptr m_mask;
    // The node that this one masks: what it shows changes whenever this mask does.
    DisplayObject* m_masked = nullptr;
    QRectF m_lastPainted;
    mutable BitmapCache m_cache;
    // When this node was last marked for a repaint, on the count that ForgetMarks moves on.
    quint64 m_markedIn = 0;
    // On the count of paint walks: when this node or one below it last changed, when the node itself did, and when
    // a walk last visited it. A node never walked has changed since.
    static quint64 s_walkCount;
    quint64 m_changedIn = 0;
    quint64 m_itselfChangedIn = 0;
    quint64 m_walkedIn = 0;
    // A container's bounds, kept until a change below it. Bounds that depend on a mask elsewhere in the tree, which
    // moves with nodes that tell this one nothing, are never kept, nor are those of the containers around them.
    mutable QRectF m_bounds;
    mutable bool m_boundsKnown = false;
    mutable bool m_boundsFollowOutside = false;

    struct ListenerEntry
    {
        int id;
        // When it was added, on one count for all nodes.
        quint64 stamp;
        QString type;
        std::weak_ptr<const void> owner;
        const void* ownerId;
        Listener fn;
    };
    std::vector<ListenerEntry> m_listeners;
    int m_nextListenerId = 0;
};

} // namespace platform
