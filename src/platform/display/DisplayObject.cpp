#include "platform/display/DisplayObject.h"

#include "platform/display/DisplayContainer.h"
#include "platform/display/PictureCopy.h"
#include "platform/display/Stage.h"

#include <QPainter>
#include <QtMath>

namespace platform
{

namespace
{
// Counts listeners added anywhere in the tree, so that a dispatch can tell the ones added while it runs.
quint64 s_listenerStamp = 0;
// Counts the times a stage has turned its marks into damage; a node marked on the current count is marked already.
quint64 s_markCount = 1;
} // namespace

quint64 DisplayObject::s_walkCount = 1;

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject()
{
    // Not through SetMask: a node going away repaints nothing, and its parent may be going with it.
    if (m_mask && m_mask->m_masked == this)
    {
        m_mask->m_isMask = false;
        m_mask->m_masked = nullptr;
    }
}

Stage* DisplayObject::GetStage() const
{
    const DisplayObject* node = this;
    while (node->m_parent)
        node = node->m_parent;
    return const_cast<DisplayObject*>(node)->AsStage();
}

void DisplayObject::RemoveFromParent()
{
    if (m_parent)
        m_parent->RemoveChild(this);
}

void DisplayObject::SetX(double x)
{
    if (m_x == x)
        return;
    m_x = x;
    Moved();
}

void DisplayObject::SetY(double y)
{
    if (m_y == y)
        return;
    m_y = y;
    Moved();
}

void DisplayObject::SetPosition(double x, double y)
{
    if (m_x == x && m_y == y)
        return;
    m_x = x;
    m_y = y;
    Moved();
}

void DisplayObject::SetScaleX(double s)
{
    if (m_scaleX == s)
        return;
    m_scaleX = s;
    Moved();
}

void DisplayObject::SetScaleY(double s)
{
    if (m_scaleY == s)
        return;
    m_scaleY = s;
    Moved();
}

void DisplayObject::SetScale(double s)
{
    if (m_scaleX == s && m_scaleY == s)
        return;
    m_scaleX = s;
    m_scaleY = s;
    Moved();
}

void DisplayObject::SetRotation(double degrees)
{
    if (m_rotation == degrees)
        return;
    m_rotation = degrees;
    Moved();
}

void DisplayObject::SetAlpha(double alpha)
{
    if (m_alpha == alpha)
        return;
    m_alpha = alpha;
    Invalidate();
}

void DisplayObject::SetVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    Invalidate();
}

double DisplayObject::Width() const
{
    return BoundsIn(m_parent).width();
}

double DisplayObject::Height() const
{
    return BoundsIn(m_parent).height();
}

void DisplayObject::SetWidth(double width)
{
    const double unscaled = (m_motion * QTransform().rotate(m_rotation)).mapRect(ContentBounds()).width();
    if (unscaled <= 0)
        return;
    SetScaleX(width / unscaled);
}

void DisplayObject::SetHeight(double height)
{
    const double unscaled = (m_motion * QTransform().rotate(m_rotation)).mapRect(ContentBounds()).height();
    if (unscaled <= 0)
        return;
    SetScaleY(height / unscaled);
}

QRectF DisplayObject::ContentBounds() const
{
    return {};
}

const QTransform& DisplayObject::LocalTransform() const
{
    if (m_localKnown)
        return m_local;
    QTransform t;
    t.translate(m_x, m_y);
    t.rotate(m_rotation);
    t.scale(m_scaleX, m_scaleY);
    // The timeline's motion acts inside the node's own placement.
    m_local = m_motion * t;
    // Asked once here, the transform's kind is known to every product made with it.
    m_local.type();
    m_localKnown = true;
    return m_local;
}

void DisplayObject::Moved()
{
    m_localKnown = false;
    Invalidate();
}

QTransform DisplayObject::StageTransform() const
{
    QTransform t = LocalTransform();
    for (const DisplayObject* p = m_parent; p; p = p->m_parent)
        t = t * p->LocalTransform();
    return t;
}

QRectF DisplayObject::BoundsIn(const DisplayObject* space) const
{
    QTransform toSpace = StageTransform();
    if (space)
        toSpace = toSpace * space->StageTransform().inverted();
    return toSpace.mapRect(ContentBounds());
}

void DisplayObject::SetFrameState(bool present, const QTransform& motion)
{
    if (m_present == present && m_motion == motion)
        return;
    m_present = present;
    m_motion = motion;
    Moved();
}

bool DisplayObject::HitsContent(QPointF local) const
{
    return ContentBounds().contains(local);
}

void DisplayObject::SetMask(Ptr mask)
{
    if (m_mask == mask)
        return;
    // A mask that has since been given to another node stays that node's mask. A node that stops being a mask
    // shows again, and one that becomes one leaves the bounds of its parent.
    if (m_mask && m_mask->m_masked == this)
    {
        m_mask->m_isMask = false;
        m_mask->m_masked = nullptr;
        m_mask->Invalidate();
    }
    m_mask = std::move(mask);
    if (m_mask)
    {
        m_mask->m_isMask = true;
        m_mask->m_masked = this;
        m_mask->ForgetBounds();
    }
    Invalidate();
}

QPainterPath DisplayObject::StageShape() const
{
    QPainterPath path;
    path.addRect(ContentBounds());
    return StageTransform().map(path);
}

void DisplayObject::SetCacheAsBitmap(bool cache)
{
    if (m_cacheAsBitmap == cache)
        return;
    m_cacheAsBitmap = cache;
    m_cache = {};
    Invalidate();
}

int DisplayObject::AddListener(const QString& type, const Owner& owner, Listener fn)
{
    const int id = ++m_nextListenerId;
    m_listeners.push_back({id, ++s_listenerStamp, type, owner.LifeToken(), owner.OwnerId(), std::move(fn)});
    if (type == Events::ENTER_FRAME)
        if (auto* stage = GetStage())
            stage->WatchFrames(*this);
    return id;
}

void DisplayObject::RemoveListener(int id)
{
    std::erase_if(m_listeners, [id](const ListenerEntry& l) { return l.id == id; });
}

void DisplayObject::RemoveListeners(const QString& type)
{
    std::erase_if(m_listeners, [&](const ListenerEntry& l) { return l.type == type; });
}

void DisplayObject::RemoveListenersOf(const Owner& owner)
{
    std::erase_if(m_listeners, [&](const ListenerEntry& l) { return l.ownerId == owner.OwnerId(); });
}

bool DisplayObject::HasListener(const QString& type) const
{
    for (const auto& l : m_listeners)
        if (l.type == type && !l.owner.expired())
            return true;
    return false;
}

void DisplayObject::CallListeners(Event& event, quint64 dispatchStamp)
{
    // A copy: handlers may add or remove listeners, or drop this node, while the event is delivered.
    const auto listeners = m_listeners;
    const std::weak_ptr<DisplayObject> self = weak_from_this();
    for (const auto& l : listeners)
    {
        // A listener added by a handler of this very event (a dialog's "tap anywhere to close") waits for the next.
        if (l.type != event.type || l.stamp > dispatchStamp)
            continue;
        const auto owner = l.owner.lock();
        if (!owner)
            continue;
        const auto alive = self.lock();
        if (!alive)
            return;
        const bool stillListening =
            std::any_of(m_listeners.begin(), m_listeners.end(), [&](const ListenerEntry& e) { return e.id == l.id; });
        if (!stillListening)
            continue;
        event.currentTarget = this;
        l.fn(event);
    }
    std::erase_if(m_listeners, [](const ListenerEntry& l) { return l.owner.expired(); });
}

void DisplayObject::Dispatch(Event& event)
{
    if (!event.target)
        event.target = this;
    const quint64 stamp = s_listenerStamp;
    std::vector<Ptr> path;
    for (DisplayObject* node = this; node; node = node->m_parent)
    {
        path.push_back(node->shared_from_this());
        if (!event.bubbles)
            break;
    }
    for (const auto& node : path)
    {
        const bool isStage = node->AsStage() != nullptr;
        // Stage listeners watch every bubbling event; nothing below can hide it from them.
        if (event.propagationStopped && !isStage)
            continue;
        node->CallListeners(event, stamp);
    }
}

void DisplayObject::Invalidate()
{
    ForgetBounds();
    // Noted whether or not a mark is needed: an ancestor's mark tells the damage, not the walk. The ancestors of
    // one noted in this walk's count are noted already; a node that moved to another parent was invalidated there.
    m_itselfChangedIn = s_walkCount;
    m_changedIn = s_walkCount;
    for (DisplayObject* p = m_parent; p && p->m_changedIn != s_walkCount; p = p->m_parent)
        p->m_changedIn = s_walkCount;
    if (m_markedIn == s_markCount)
        return;
    // An ancestor marked since the last paint already covers this node, and the walk up to it has been made.
    bool covered = false;
    bool inPicture = false;
    const DisplayObject* root = this;
    for (const DisplayObject* p = m_parent; p; p = p->m_parent)
    {
        if (p->m_markedIn == s_markCount)
        {
            covered = true;
            break;
        }
        inPicture = inPicture || p->m_cacheAsBitmap;
        root = p;
    }
    Stage* stage = covered ? (inPicture ? GetStage() : nullptr) : const_cast<DisplayObject*>(root)->AsStage();
    // Cached pictures of the nodes above now show an old state. Nodes inside a picture are not painted one by
    // one, so they keep no painted area of their own: the whole picture is what changes on the screen.
    for (DisplayObject* p = m_parent; inPicture && p && p->m_markedIn != s_markCount; p = p->m_parent)
    {
        if (!p->m_cacheAsBitmap)
            continue;
        p->m_cache.image = {};
        if (!stage)
            continue;
        p->m_markedIn = s_markCount;
        stage->MarkDirty(*p);
        covered = true;
    }
    if (!stage && !covered)
        return;
    m_markedIn = s_markCount;
    if (!covered)
        stage->MarkDirty(*this);
    // A mask paints nothing itself; what changes on the screen is the part of the masked node that it lets show.
    if (m_isMask && m_masked && m_masked != this)
        m_masked->Invalidate();
}

void DisplayObject::ForgetMarks()
{
    ++s_markCount;
}

void DisplayObject::BeginWalk()
{
    ++s_walkCount;
}

void DisplayObject::ForgetBounds()
{
    // A container whose bounds are not kept has none kept above it that depend on this node: they were worked out
    // from its own, or were worked out while this node was hidden, and showing it comes through here again.
    for (DisplayObject* p = m_parent; p; p = p->m_parent)
    {
        // What a mask lets through is part of its masked node's bounds in that node's parent.
        if (p->m_isMask && p->m_masked)
            p->m_masked->ForgetBounds();
        if (!p->m_boundsKnown && !p->m_boundsFollowOutside)
            break;
        p->m_boundsKnown = false;
    }
    if (m_isMask && m_masked && m_masked != this)
        m_masked->ForgetBounds();
}

void DisplayObject::ContentChanged()
{
    m_cache.image = {};
    m_boundsKnown = false;
    Invalidate();
}

void DisplayObject::PaintContent(QPainter&, const PaintContext&) const {}

bool DisplayObject::PaintThrough(QPainter&, const PaintContext&, const QTransform&) const
{
    return false;
}

QRect DisplayObject::OpaqueArea(const QTransform&, double) const
{
    return {};
}

bool DisplayObject::ShowsUprightAt(const QPainter& painter, const QRectF& local, QSize size)
{
    return ShowsUprightAt(painter.worldTransform(), local, size);
}

bool DisplayObject::ShowsTurnedThrough(const QTransform& t)
{
    return t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0;
}

bool DisplayObject::ShowsUprightAt(const QTransform& t, const QRectF& local, QSize size)
{
    if (ShowsTurnedThrough(t))
        return false;
    const QRectF shown = t.mapRect(local);
    return std::abs(shown.width() - size.width()) <= 1 && std::abs(shown.height() - size.height()) <= 1;
}

QPoint DisplayObject::ScreenPixelOf(QPainter& painter, QPointF local)
{
    const QPointF at = painter.worldTransform().map(local);
    ToDevicePixels(painter);
    return {qRound(at.x()), qRound(at.y())};
}

void DisplayObject::ToDevicePixels(QPainter& painter)
{
    // Left as the copy needs them: whatever paints next sets its own transform, and a picture drawn turned turns
    // smoothing on for itself. Setting them back after every piece cost a fifth of a frame of pieces.
    if (!painter.worldTransform().isIdentity())
        painter.resetTransform();
    if (painter.testRenderHint(QPainter::SmoothPixmapTransform))
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void DisplayObject::CopyToScreen(QPainter& painter, const QRectF& local, const QImage& picture,
                                 const QRegion* shows)
{
    CopyPicture(painter, ScreenPixelOf(painter, local.topLeft()), picture, picture.rect(), shows);
}

void DisplayObject::OnAddedToStage()
{
    if (HasListener(Events::ENTER_FRAME))
        GetStage()->WatchFrames(*this);
    Event e(Events::ADDED_TO_STAGE);
    Dispatch(e);
}

void DisplayObject::OnRemovedFromStage()
{
    Event e(Events::REMOVED_FROM_STAGE);
    Dispatch(e);
}

} // namespace platform
