#include "platform/display/Stage.h"

#include "platform/display/SvgPiece.h"
#include "platform/display/TurnedPicture.h"
#include "platform/motion/Ticker.h"

#include <QPainterPath>

#include <cmath>
#include <utility>
#include <unordered_set>

namespace platform
{

struct Stage::FrameTicker
{
    int subscription = 0;
};

namespace
{
constexpr double CACHE_SCALE_STEP = 1.0 / 32;
// Nodes marked dirty between two paints are folded into the damaged area once there are this many: a window that
// does not paint (minimised) must not collect a mark for every step of every animation.
constexpr size_t MAX_DIRTY_NODES = 512;
// A rectangle as a path: its first corner, the other three and the first again.
constexpr int RECT_PATH_ELEMENTS = 5;
// What a walk over the tree for one more rectangle costs, in pixels blended: a walk of the playback scene's tree took
// 15-23 us, the time of 19-23 k of its pixels.
constexpr qint64 PIXELS_A_RECT = 16384;

// The hit target below a node, or none. A node that takes no input lets the point through to what lies below.
DisplayObject* HitTest(const DisplayObject& node, QPointF stagePos)
{
    if (!node.IsShown() || node.IsMask())
        return nullptr;
    if (node.Mask() && !node.Mask()->StageShape().contains(stagePos))
        return nullptr;
    const auto* container = node.AsContainer();
    if (!container)
    {
        if (!node.MouseEnabled())
            return nullptr;
        // A node scaled to nothing (about to pop in) covers no point; Qt would invert its transform to the identity.
        bool invertible = false;
        const QTransform toLocal = node.StageTransform().inverted(&invertible);
        return invertible && node.HitsContent(toLocal.map(stagePos)) ? const_cast<DisplayObject*>(&node) : nullptr;
    }
    const auto& children = container->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        DisplayObject* hit = HitTest(**it, stagePos);
        if (!hit)
            continue;
        if (!container->MouseChildren())
            return container->MouseEnabled() ? const_cast<DisplayContainer*>(container) : nullptr;
        return hit;
    }
    return nullptr;
}

// The part of a rectangle of the stage that a node can show there now: what the masks on its way to the stage let
// through. A picture that reaches past the window it is shown in damages only the window.
QRectF ThroughMasks(const DisplayObject& node, QRectF rect)
{
    for (const DisplayObject* n = &node; n && !rect.isEmpty(); n = n->Parent())
        if (n->Mask())
            rect = rect.intersected(n->Mask()->StageShape().boundingRect());
    return rect;
}

// Damaged rectangles, joined as they come when they overlap or when the rectangle around two covers at most
// `joinWithin` more pixels than they do apart. The damage of a fold joins only those that overlap, so that it tells
// where the frame changed; painting joins more (see Render). Once there are MAX_RECTS, each new one joins the one that
// costs least to join: a region union for each of hundreds of moving nodes cost a fifth of a frame.
class DamageRects
{
public:
    static constexpr size_t MAX_RECTS = 8;

    // Only what lies within `shown` can be painted: a part of a strip waiting beside the stage damages nothing.
    DamageRects(QRect shown, qint64 joinWithin) : m_shown(shown), m_joinWithin(joinWithin) {}

    void Add(QRect rect)
    {
        rect &= m_shown;
        if (rect.isEmpty())
            return;
        for (;;)
        {
            JoinThoseWorthIt(rect);
            if (m_rects.size() < MAX_RECTS)
                break;
            // No room: it joins the one that costs least to join, and the two may now be worth joining with others.
            size_t cheapest = 0;
            for (size_t i = 1; i < m_rects.size(); ++i)
                if (CostOfJoining(m_rects[i], rect) < CostOfJoining(m_rects[cheapest], rect))
                    cheapest = i;
            rect = rect.united(m_rects[cheapest]);
            Remove(cheapest);
        }
        m_rects.push_back(rect);
    }
    const std::vector<QRect>& Rects() const { return m_rects; }

private:
    static qint64 AreaOf(const QRect& r) { return static_cast<qint64>(r.width()) * r.height(); }
    // The pixels that painting the two as one blends beyond painting each.
    static qint64 CostOfJoining(const QRect& a, const QRect& b) { return AreaOf(a.united(b)) - AreaOf(a) - AreaOf(b); }
    void Remove(size_t i)
    {
        m_rects[i] = m_rects.back();
        m_rects.pop_back();
    }
    // Joins the rectangle with those it overlaps or is worth joining; a joined one may now be worth joining with
    // others, so joining goes on until it meets none.
    void JoinThoseWorthIt(QRect& rect)
    {
        for (size_t i = 0; i < m_rects.size();)
        {
            // Two that do not overlap always cost something to join: only an allowance is worth working out.
            const bool join =
                m_rects[i].intersects(rect) || (m_joinWithin > 0 && CostOfJoining(m_rects[i], rect) <= m_joinWithin);
            if (!join)
            {
                ++i;
                continue;
            }
            rect = rect.united(m_rects[i]);
            Remove(i);
            i = 0;
        }
    }

    QRect m_shown;
    qint64 m_joinWithin;
    std::vector<QRect> m_rects;
};

// The pixels a painted rectangle may touch: antialiased edges reach into the pixel beyond. Nothing for nothing: a
// node never painted has no place on the screen, not one at the stage's corner.
QRect Widened(const QRectF& rect)
{
    return rect.isEmpty() ? QRect() : rect.toAlignedRect().adjusted(-1, -1, 1, 1);
}

bool IsUprightRect(const QPainterPath& shape)
{
    const QRectF box = shape.boundingRect();
    bool upright = shape.elementCount() == RECT_PATH_ELEMENTS;
    for (int i = 0; upright && i < shape.elementCount(); ++i)
    {
        const QPainterPath::Element e = shape.elementAt(i);
        upright = (e.x == box.left() || e.x == box.right()) && (e.y == box.top() || e.y == box.bottom());
    }
    return upright;
}

// Narrows the painter's clip to a mask's shape. An upright rectangle, what nearly every mask is, clips as a
// rectangle, under which pictures are still copied whole (see Render); a path clips line by line.
void ClipTo(QPainter& painter, const QPainterPath& shape)
{
    if (IsUprightRect(shape))
        painter.setClipRect(shape.boundingRect(), Qt::IntersectClip);
    else
        painter.setClipPath(shape, Qt::IntersectClip);
}

// A part of the tree that nothing has moved or changed since the last walk covers what it covered then: where that
// is outside the area it has nothing to paint, and walking it (the rows of a list, the pages of a screen waiting
// beside it) would only work out the same places again. `changed`: the node or one above it changed itself.
bool NothingToPaint(const DisplayObject& node, bool changed, const QRectF& area)
{
    return !changed && !node.ChangedSinceWalked() && !node.LastPaintedRect().intersects(area);
}

// The whole pixels that lie inside a rectangle of device pixels, every one of them.
QRect PixelsWithin(const QRectF& r)
{
    const int left = static_cast<int>(std::ceil(r.left()));
    const int top = static_cast<int>(std::ceil(r.top()));
    const int right = static_cast<int>(std::floor(r.right()));
    const int bottom = static_cast<int>(std::floor(r.bottom()));
    return right > left && bottom > top ? QRect(left, top, right - left, bottom - top) : QRect();
}

double DeviceScaleOf(const QTransform& t)
{
    return std::sqrt(std::abs(t.determinant()));
}
} // namespace

Stage::Ptr Stage::Create(QSize size)
{
    return std::make_shared<Stage>(size);
}

Stage::Stage(QSize size) : m_size(size), m_background(QColor(0xFF, 0xF8, 0xEE)), m_frameTicker(new FrameTicker)
{
    m_damage = QRegion(QRect(QPoint(0, 0), size));
}

Stage::~Stage()
{
    if (m_frameTicker->subscription)
        Ticker::Frames().Unsubscribe(m_frameTicker->subscription);
}

void Stage::SetBackground(QColor color)
{
    m_background = color;
    AddDamage(QRectF(QPointF(0, 0), QSizeF(m_size)));
}

DisplayObject* Stage::HitTarget(QPointF stagePos) const
{
    const auto& children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (DisplayObject* hit = HitTest(**it, stagePos))
            return MouseChildren() ? hit : const_cast<Stage*>(this);
    return nullptr;
}

void Stage::DispatchPointer(const QString& type, DisplayObject* target, QPointF pos)
{
    Event e(type, true);
    e.stagePos = pos;
    DisplayObject* node = target ? target : this;
    e.target = node;
    node->Dispatch(e);
}

void Stage::UpdateHover(DisplayObject* target, QPointF pos)
{
    std::vector<std::weak_ptr<DisplayObject>> path;
    // Over nothing, the finger is still on the stage.
    for (DisplayObject* n = target ? target : this; n; n = n->Parent())
        path.push_back(n->weak_from_this());
    // Every node that the finger has left hears of it, innermost first.
    for (const auto& was : m_hoverPath)
    {
        auto node = was.lock();
        if (!node)
            continue;
        const bool still = std::any_of(path.begin(), path.end(),
                                       [&](const std::weak_ptr<DisplayObject>& p) { return p.lock() == node; });
        if (still)
            continue;
        Event e(Events::ROLL_OUT);
        e.stagePos = pos;
        node->Dispatch(e);
    }
    m_hoverPath = std::move(path);
}

void Stage::PointerPress(QPointF pos)
{
    m_pointerDown = true;
    m_pointerPos = pos;
    DisplayObject* target = HitTarget(pos);
    const auto keep = target ? target->shared_from_this() : nullptr;
    m_pressTarget = target ? target->weak_from_this() : std::weak_ptr<DisplayObject>();
    UpdateHover(target, pos);
    // A press anywhere but on the focused field takes the focus away from it.
    if (Focus() && Focus() != target)
        SetFocus(nullptr);
    DispatchPointer(Events::PRESS, target, pos);
}

void Stage::PointerMove(QPointF pos)
{
    m_pointerPos = pos;
    DisplayObject* target = HitTarget(pos);
    const auto keep = target ? target->shared_from_this() : nullptr;
    UpdateHover(target, pos);
    DispatchPointer(Events::MOVE, target, pos);
}

void Stage::PointerRelease(QPointF pos)
{
    m_pointerDown = false;
    m_pointerPos = pos;
    DisplayObject* target = HitTarget(pos);
    const auto keep = target ? target->shared_from_this() : nullptr;
    const auto pressed = m_pressTarget.lock();
    m_pressTarget.reset();
    DispatchPointer(Events::RELEASE, target, pos);

    if (!pressed)
        return;
    // A click belongs to the innermost node that holds both the press and the release.
    DisplayObject* common = nullptr;
    for (DisplayObject* a = pressed.get(); a && !common; a = a->Parent())
        for (DisplayObject* b = target; b; b = b->Parent())
            if (a == b)
            {
                common = a;
                break;
            }
    if (common && common != this)
        DispatchPointer(Events::CLICK, common, pos);
    else if (common == this && pressed.get() == this)
        DispatchPointer(Events::CLICK, this, pos);
    const bool inside =
        target && (target == pressed.get() || (pressed->AsContainer() && pressed->AsContainer()->Contains(target)));
    if (!inside && pressed.get() != this)
    {
        Event e(Events::RELEASE_OUTSIDE, false);
        e.stagePos = pos;
        e.target = pressed.get();
        pressed->Dispatch(e);
    }
}

void Stage::KeyDown(int key, const QString& text)
{
    Event e(Events::KEY_DOWN);
    e.key = key;
    e.payload = text;
    Dispatch(e);
    if (e.defaultPrevented)
        return;
    if (auto focus = m_focus.lock())
    {
        Event fe(Events::KEY_DOWN);
        fe.key = key;
        fe.payload = text;
        focus->Dispatch(fe);
    }
}

void Stage::CommitText(const QString& text)
{
    if (auto focus = m_focus.lock())
    {
        Event e(Events::KEY_DOWN);
        e.key = 0;
        e.payload = text;
        focus->Dispatch(e);
    }
}

void Stage::SetFocus(DisplayObject* node)
{
    auto old = m_focus.lock();
    if (old.get() == node)
        return;
    m_focus = node ? node->weak_from_this() : std::weak_ptr<DisplayObject>();
    if (old)
    {
        Event e(Events::FOCUS_OUT);
        old->Dispatch(e);
    }
    if (node)
    {
        Event e(Events::FOCUS_IN);
        node->Dispatch(e);
    }
    if (m_onSoftKeyboard)
        m_onSoftKeyboard(node != nullptr);
}

void Stage::MarkDirty(const DisplayObject& node)
{
    // A node is marked once until the next paint, and not at all inside one that is marked (see Invalidate).
    m_dirty.push_back(const_cast<DisplayObject&>(node).weak_from_this());
    if (m_dirty.size() >= MAX_DIRTY_NODES)
        FoldDirty();
    NotifyNeedsPaint();
}

void Stage::AddDamage(const QRectF& stageRect)
{
    if (stageRect.isEmpty())
        return;
    m_damage += stageRect.toAlignedRect().adjusted(-1, -1, 1, 1);
    NotifyNeedsPaint();
}

void Stage::NotifyNeedsPaint()
{
    if (m_paintRequested)
        return;
    m_paintRequested = true;
    if (m_onNeedsPaint)
        m_onNeedsPaint();
}

void Stage::FoldDirty()
{
    if (m_dirty.empty())
        return;
    std::unordered_set<const DisplayObject*> dirty;
    dirty.reserve(m_dirty.size());
    for (const auto& weak : m_dirty)
        if (const auto node = weak.lock())
            dirty.insert(node.get());
    const QRect whole(QPoint(0, 0), m_size);
    DamageRects rects(whole, 0);
    for (const auto& weak : m_dirty)
    {
        // Damage that holds the whole stage can hold no more: a screen sliding in, or a scene of many moving clips.
        if (rects.Rects().size() == 1 && rects.Rects().front().contains(whole))
            break;
        auto node = weak.lock();
        if (!node)
            continue;
        // A node inside one that is dirty too adds nothing: what the outer one painted and covers now holds
        // everything inside it. A moving clip's parts, which change frame at the same time, are skipped so.
        bool inDirty = false;
        for (const DisplayObject* p = node->Parent(); p && !inDirty; p = p->Parent())
            inDirty = dirty.contains(p);
        if (inDirty)
            continue;
        // Where it was painted is what its masks let through then, since a mask may have moved since. A node
        // that moved a little, as most do from frame to frame, overlaps where it was: the two are one place, added
        // once.
        QRect was = Widened(node->LastPaintedRect());
        const QRect now = node->GetStage() == this ? Widened(ThroughMasks(*node, node->BoundsIn(nullptr))) : QRect();
        if (was.intersects(now))
            was |= now;
        else
            rects.Add(now);
        rects.Add(was);
    }
    m_dirty.clear();
    ForgetMarks();
    for (const QRect& r : rects.Rects())
        m_damage += r;
}

QRegion Stage::CollectDamage()
{
    FoldDirty();
    return m_damage.intersected(QRect(QPoint(0, 0), m_size));
}

void Stage::DropDamage()
{
    m_paintRequested = false;
    m_damage = QRegion();
    m_dirty.clear();
    ForgetMarks();
}

void Stage::RenderNow()
{
    if (m_onPaintNow)
        m_onPaintNow();
}

void Stage::Render(QPainter& painter, const PaintContext& context, const QRegion& area)
{
    m_paintRequested = false;
    m_damage = QRegion();
    m_dirty.clear();
    ForgetMarks();
    if (area.isEmpty())
        return;
    ++m_paintCount;
    BeginWalk();
    const bool changed = ItselfChangedSinceWalked();
    MarkWalked();
    PieceCache::Instance().BeginFrame();
    const QTransform base = painter.worldTransform();
    // One rectangle at a time: under a clip of one rectangle the painter copies a picture whole, while under a
    // clip of several it blends the picture line by line and, for a big one, hands the lines to other threads and
    // waits for them, which cost more than the copying itself. But each rectangle painted walks the whole tree
    // again and sets the painter up again, about what blending PIXELS_A_RECT pixels costs, so rectangles are joined
    // where the one around them covers fewer more pixels than that; the rest stay apart, so that a flag waving at
    // the top of a scene and a character talking at its bottom no longer repaint everything between them.
    DamageRects rects(QRect(QPoint(0, 0), m_size), PIXELS_A_RECT);
    for (const QRect& r : area)
        rects.Add(r);
    // What opaque pictures cover (a photo, the page of a banner) is painted only by them: the stage's fill and the
    // patterns and bands below would be blended there only to be covered, which on a page turn was most of its
    // frame. A scene with no such picture is spared the walk that finds them.
    const bool findCovers = std::exchange(m_metOpaque, false);
    for (const QRect& r : rects.Rects())
    {
        painter.save();
        painter.setClipRect(r);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_covers.clear();
        m_hidden.assign(1, QRegion());
        m_nextCover = 0;
        if (findCovers)
            FindWhatIsHidden(QRectF(r), base, changed);
        if (m_hidden.front().isEmpty())
            painter.fillRect(r, m_background);
        else
        {
            painter.resetTransform();
            for (const QRect& part : QRegion(base.mapRect(QRectF(r)).toAlignedRect()) - m_hidden.front())
                painter.fillRect(part, m_background);
            painter.setWorldTransform(base);
        }
        for (const auto& child : Children())
            PaintNode(painter, context, *child, QTransform(), 1.0, QRectF(r), base,
                      QRectF(QPointF(0, 0), QSizeF(m_size)), changed);
        painter.restore();
    }
    m_covers.clear();
    m_hidden.clear();
    PieceCache::Instance().EndFrame();
}

void Stage::FindWhatIsHidden(const QRectF& area, const QTransform& base, bool changed)
{
    for (const auto& child : Children())
        CollectCovers(*child, QTransform(), 1.0, area, base, QRectF(QPointF(0, 0), QSizeF(m_size)), changed, true,
                      m_covers);
    m_hidden.assign(m_covers.size() + 1, QRegion());
    for (size_t i = m_covers.size(); i-- > 0;)
        m_hidden[i] = m_hidden[i + 1].united(m_covers[i].pixels);
}

void Stage::CollectCovers(const DisplayObject& node, const QTransform& toStage, double opacity, const QRectF& area,
                          const QTransform& base, QRectF shownIn, bool aboveChanged, bool upright,
                          std::vector<Covering>& found) const
{
    // Walks as PaintNode does, so that it meets the nodes that PaintNode paints in the order it paints them.
    const bool changed = aboveChanged || node.ItselfChangedSinceWalked();
    if (NothingToPaint(node, changed, area))
        return;
    if (!node.IsShown() || node.IsMask() || node.CacheAsBitmap())
        return;
    const QTransform t = node.LocalTransform() * toStage;
    const double alpha = opacity * node.Alpha();
    // Nothing inside a node seen through is opaque.
    if (alpha < 1)
        return;
    if (node.Mask())
    {
        const QPainterPath mask = node.Mask()->StageShape();
        // What a path lets through is not a rectangle of pixels.
        upright = upright && IsUprightRect(mask);
        shownIn = shownIn.intersected(mask.boundingRect());
    }
    if (const DisplayContainer* container = node.AsContainer())
    {
        for (const auto& child : container->Children())
            CollectCovers(*child, t, alpha, area, base, shownIn, changed, upright, found);
        return;
    }
    if (!upright || !node.MayBeOpaque())
        return;
    const QRectF shown = t.mapRect(node.ContentBounds()).intersected(shownIn);
    if (!shown.intersects(area))
        return;
    const QRect pixels = node.OpaqueArea(t * base, alpha) & PixelsWithin(base.mapRect(shownIn.intersected(area)));
    if (!pixels.isEmpty())
        found.push_back({&node, pixels});
}

void Stage::PaintLeaf(QPainter& painter, const PaintContext& context, const DisplayObject& node,
                      const QTransform& device, double opacity, const QRectF& shown)
{
    if (m_nextCover < m_covers.size() && m_covers[m_nextCover].node == &node)
        ++m_nextCover;
    const QRegion& hidden = m_hidden[m_nextCover];
    // Antialiased edges reach into the pixel beyond.
    const QRect reaches = shown.toAlignedRect().adjusted(-1, -1, 1, 1);
    if (hidden.isEmpty() || !hidden.intersects(reaches))
        PaintContentOf(painter, context, node, device, opacity);
    else if (const QRegion shows = QRegion(reaches) - hidden; !shows.isEmpty())
    {
        // Nodes that copy pictures copy only what shows; the others paint all of it, which the pictures above
        // cover. Not under a clip of what shows: under a clip of several rectangles the painter blends line by line
        // on other threads (see Render).
        PaintContext partly = context;
        partly.shows = &shows;
        PaintContentOf(painter, partly, node, device, opacity);
    }
    // Asked once it is painted: a piece knows whether its picture is opaque once it has one.
    m_metOpaque = m_metOpaque || node.MayBeOpaque();
}

void Stage::PaintNode(QPainter& painter, const PaintContext& context, DisplayObject& node, const QTransform& toStage,
                      double opacity, const QRectF& area, const QTransform& base, QRectF shownIn, bool aboveChanged)
{
    const bool changed = aboveChanged || node.ItselfChangedSinceWalked();
    if (NothingToPaint(node, changed, area))
        return;
    node.MarkWalked();
    if (!node.IsShown() || node.IsMask())
    {
        node.SetLastPaintedRect({});
        return;
    }
    const QTransform t = node.LocalTransform() * toStage;
    const double alpha = opacity * node.Alpha();
    const DisplayContainer* container = node.AsContainer();

    // Only a mask changes what the nodes after this one would inherit, the clip: every node sets its own transform
    // and opacity, and what it paints with. Saving the painter's whole state for every node cost more than many a
    // node's painting.
    const bool clips = node.Mask() != nullptr;
    if (clips)
        painter.save();
    if (clips)
    {
        const QPainterPath mask = node.Mask()->StageShape();
        painter.setTransform(base);
        ClipTo(painter, mask);
        shownIn = shownIn.intersected(mask.boundingRect());
    }

    if (node.CacheAsBitmap())
    {
        node.SetLastPaintedRect(t.mapRect(node.ContentBounds()).intersected(shownIn));
        if (node.LastPaintedRect().intersects(area) && alpha > 0)
            PaintCached(painter, context, node, t, alpha, base);
        // A picture kept for a row that has scrolled out of its list's window would hold memory for every row.
        else if (node.LastPaintedRect().isEmpty())
            node.Cache() = {};
    }
    else if (!container)
    {
        const QRectF shown = t.mapRect(node.ContentBounds()).intersected(shownIn);
        node.SetLastPaintedRect(shown);
        // Objects outside the area being painted, or outside their masks, are skipped.
        if (shown.intersects(area) && alpha > 0)
            PaintLeaf(painter, context, node, t * base, alpha, base.mapRect(shown));
    }
    else
    {
        // A container paints nothing of its own (see DisplayContainer), so it is given neither a transform nor an
        // opacity: only its children are.
        QRectF painted;
        // Painting changes no node's children, so they are walked where they are.
        for (const auto& child : container->Children())
        {
            PaintNode(painter, context, *child, t, alpha, area, base, shownIn, changed);
            painted = painted.united(child->LastPaintedRect());
        }
        // Each child's is inside the masks already.
        node.SetLastPaintedRect(painted);
    }
    if (clips)
        painter.restore();
}

void Stage::PaintContentOf(QPainter& painter, const PaintContext& context, const DisplayObject& node,
                           const QTransform& device, double opacity)
{
    painter.setOpacity(opacity);
    if (node.PaintThrough(painter, context, device))
        return;
    painter.setTransform(device);
    node.PaintContent(painter, context);
}

void Stage::PaintSubtreeInto(QPainter& painter, const PaintContext& context, DisplayObject& node,
                             const QTransform& stageToPicture)
{
    node.PaintContent(painter, context);
    const DisplayContainer* container = node.AsContainer();
    if (!container)
        return;
    for (const auto& child : container->Children())
    {
        if (!child->IsShown() || child->IsMask())
            continue;
        painter.save();
        const QTransform childTransform = child->LocalTransform() * painter.transform();
        if (child->Mask())
        {
            painter.setTransform(stageToPicture);
            ClipTo(painter, child->Mask()->StageShape());
        }
        painter.setTransform(childTransform);
        painter.setOpacity(painter.opacity() * child->Alpha());
        PaintSubtreeInto(painter, context, *child, stageToPicture);
        painter.restore();
    }
}

void Stage::PaintCached(QPainter& painter, const PaintContext& context, DisplayObject& node, const QTransform& toStage,
                        double opacity, const QTransform& base)
{
    const QTransform device = toStage * base;
    const double scale =
        std::max(CACHE_SCALE_STEP, std::round(DeviceScaleOf(device) / CACHE_SCALE_STEP) * CACHE_SCALE_STEP);
    auto& cache = node.Cache();
    if (cache.image.isNull() || cache.scale != scale)
    {
        const QRectF local = node.ContentBounds();
        const QSize px = (local.size() * scale).toSize().expandedTo(QSize(1, 1));
        QImage image(px, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        p.translate(-local.topLeft());
        PaintContext inner = context;
        inner.deviceScale = scale;
        PaintSubtreeInto(p, inner, node, node.StageTransform().inverted() * p.transform());
        p.end();
        cache.image = image;
        cache.localRect = local;
        cache.scale = scale;
    }
    painter.setTransform(device);
    painter.setOpacity(opacity);
    if (ShowsUprightAt(painter, cache.localRect, cache.image.size()))
        CopyToScreen(painter, cache.localRect, cache.image);
    else
        DrawTurnedPicture(painter, cache.localRect, cache.image);
}

QImage Stage::RenderImage(double scale)
{
    QImage image((QSizeF(m_size) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(m_background);
    QPainter p(&image);
    p.scale(scale, scale);
    PaintContext context;
    context.deviceScale = scale;
    CollectDamage();
    Render(p, context, QRegion(QRect(QPoint(0, 0), m_size)));
    return image;
}

void Stage::WatchFrames(DisplayObject& node)
{
    for (const auto& w : m_frameWatchers)
        if (w.lock().get() == &node)
            return;
    m_frameWatchers.push_back(node.weak_from_this());
    if (!m_frameTicker->subscription)
        m_frameTicker->subscription = Ticker::Frames().Subscribe(LifeToken(), [this] { OnFrameTick(); });
}

void Stage::OnFrameTick()
{
    const auto watchers = m_frameWatchers;
    for (const auto& w : watchers)
    {
        auto node = w.lock();
        if (!node || node->GetStage() != this || !node->HasListener(Events::ENTER_FRAME))
            continue;
        Event e(Events::ENTER_FRAME);
        node->Dispatch(e);
    }
    std::erase_if(m_frameWatchers,
                  [this](const std::weak_ptr<DisplayObject>& w)
                  {
                      auto n = w.lock();
                      return !n || n->GetStage() != this || !n->HasListener(Events::ENTER_FRAME);
                  });
    if (m_frameWatchers.empty() && m_frameTicker->subscription)
    {
        Ticker::Frames().Unsubscribe(m_frameTicker->subscription);
        m_frameTicker->subscription = 0;
    }
}

} // namespace platform
