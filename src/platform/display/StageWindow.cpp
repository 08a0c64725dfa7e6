#include "platform/display/StageWindow.h"

#include "platform/device/Application.h"
#include "platform/display/SvgPiece.h"
#include "platform/motion/Ticker.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTouchEvent>

namespace platform
{

namespace
{
// Room left for the desktop's own panels and the window's frame when the stage is scaled down to fit.
constexpr double SCREEN_MARGIN = 0.92;
// Beside the stage, when the window's shape differs from the phone's, lies the ink of the frame.
const QColor FRAME_INK(0x23, 0x21, 0x3A);
// Posted to the window when the stage has something to show; handled once the events already waiting are.
const QEvent::Type PAINT_SOON = static_cast<QEvent::Type>(QEvent::registerEventType());
} // namespace

StageWindow::StageWindow(Stage::Ptr stage) : m_stage(std::move(stage))
{
    setSurfaceType(QSurface::RasterSurface);
    m_backingStore = std::make_unique<QBackingStore>(this);
    setTitle(QStringLiteral("Vemblo Rorir"));
    setFlag(Qt::WindowMaximizeButtonHint, false);
    // A frame of an animation is shown at once, paced by the animation's clock. Anything else waits for the window
    // system's next frame, so that the answers and input that come close together are shown in one paint.
    m_stage->m_onNeedsPaint = [this] { Ticker::InABeat() ? PaintSoon() : requestUpdate(); };
    m_stage->m_onPaintNow = [this] { PaintDamage(); };
    m_stage->m_onSoftKeyboard = [](bool show)
    {
        if (auto* im = QGuiApplication::inputMethod())
            show ? im->show() : im->hide();
    };
    FitToScreen();
}

void StageWindow::FitToScreen()
{
    const QSize stageSize = m_stage->Size();
    double scale = 1.0;
    if (QScreen* s = screen())
    {
        const QSizeF room = QSizeF(s->availableSize()) * SCREEN_MARGIN;
        scale = std::min({1.0, room.width() / stageSize.width(), room.height() / stageSize.height()});
    }
    const QSize size = (QSizeF(stageSize) * scale).toSize();
    resize(size);
    setMinimumSize(size / 4);
    m_scale = scale;
    FitToShownScale();
}

void StageWindow::FitToShownScale()
{
    m_stage->SetDeviceScale(m_scale * devicePixelRatio());
    PieceCache::Instance().FitToScreen((QSizeF(m_stage->Size()) * m_scale * devicePixelRatio()).toSize());
}

void StageWindow::UpdateScale()
{
    const QSize stageSize = m_stage->Size();
    m_scale = std::min(width() / double(stageSize.width()), height() / double(stageSize.height()));
    FitToShownScale();
}

void StageWindow::resizeEvent(QResizeEvent*)
{
    m_backingStore->resize(size());
    UpdateScale();
    m_stage->AddDamage(QRectF(QPointF(0, 0), QSizeF(m_stage->Size())));
}

void StageWindow::exposeEvent(QExposeEvent*)
{
    if (isExposed() && !(windowStates() & Qt::WindowMinimized))
        Application::Instance().Activate();
    FollowVisibility();
    // What the window system shows again is painted whole: it keeps nothing of an earlier picture for us.
    if (isExposed())
        PaintDamage(QRect(QPoint(0, 0), size()));
}

QPointF StageWindow::StageOffset() const
{
    const QSizeF shown = QSizeF(m_stage->Size()) * m_scale;
    return {(width() - shown.width()) / 2, (height() - shown.height()) / 2};
}

QPointF StageWindow::ToStage(QPointF windowPos) const
{
    return (windowPos - StageOffset()) / m_scale;
}

void StageWindow::PaintSoon()
{
    if (m_paintPosted)
        return;
    m_paintPosted = true;
    QCoreApplication::postEvent(this, new QEvent(PAINT_SOON));
}

void StageWindow::PaintDamage(const QRegion& extra)
{
    m_paintPosted = false;
    // No screen to show it on: an exposure repaints all later, and the stage must not wait for this paint.
    if (!isExposed() || size().isEmpty())
    {
        m_stage->DropDamage();
        return;
    }
    const QRect window(QPoint(0, 0), size());
    const QPointF offset = StageOffset();
    // Each damaged rectangle covers whole window pixels, and the stage repaints all that those pixels show, so that
    // a scaled stage leaves no half-painted pixel at a rectangle's edge.
    QRegion shown = extra;
    for (const QRect& r : m_stage->CollectDamage())
        shown +=
            QRectF(offset + r.topLeft() * m_scale, QSizeF(r.size()) * m_scale).toAlignedRect().adjusted(-1, -1, 1, 1);
    shown &= window;
    if (shown.isEmpty())
    {
        m_stage->DropDamage();
        return;
    }
    QRegion area;
    for (const QRect& r : shown)
        area += QRectF(ToStage(r.topLeft()), ToStage(r.bottomRight() + QPoint(1, 1))).toAlignedRect();
    area &= QRect(QPoint(0, 0), m_stage->Size());
    m_backingStore->beginPaint(shown);
    {
        QPainter painter(m_backingStore->paintDevice());
        const QSizeF stageShown = QSizeF(m_stage->Size()) * m_scale;
        for (const QRect& r : shown - QRectF(offset, stageShown).toAlignedRect())
            painter.fillRect(r, FRAME_INK);
        painter.translate(offset);
        painter.scale(m_scale, m_scale);
        PaintContext context;
        context.deviceScale = m_scale * devicePixelRatio();
        m_stage->Render(painter, context, area);
    }
    m_backingStore->endPaint();
    m_backingStore->flush(shown);
    m_stage->m_onFramePresented.Emit();
}

void StageWindow::FollowVisibility()
{
    // Nobody sees a hidden or minimised window: nothing in it animates until it shows again.
    Ticker::PauseAll(!isVisible() || !isExposed() || (windowStates() & Qt::WindowMinimized));
}

void StageWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_touching)
        return;
    m_stage->PointerPress(ToStage(event->position()));
}

void StageWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_touching || !(event->buttons() & Qt::LeftButton))
        return;
    m_stage->PointerMove(ToStage(event->position()));
}

void StageWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_touching)
        return;
    m_stage->PointerRelease(ToStage(event->position()));
}

void StageWindow::touchEvent(QTouchEvent* event)
{
    if (event->points().isEmpty())
        return;
    // The first touch point is the finger; the others are ignored.
    const QEventPoint& p = event->points().first();
    const QPointF pos = ToStage(p.position());
    switch (p.state())
    {
    case QEventPoint::Pressed:
        m_touching = true;
        m_stage->PointerPress(pos);
        break;
    case QEventPoint::Updated:
        m_stage->PointerMove(pos);
        break;
    case QEventPoint::Released:
        m_stage->PointerRelease(pos);
        m_touching = false;
        break;
    default:
        break;
    }
    event->accept();
}

void StageWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key() == Qt::Key_Escape ? Qt::Key_Back : event->key();
    if (event->matches(QKeySequence::Paste))
    {
        if (auto* clipboard = QGuiApplication::clipboard())
            m_stage->CommitText(clipboard->text());
        return;
    }
    m_stage->KeyDown(key, event->text());
}

bool StageWindow::event(QEvent* event)
{
    if (event->type() == PAINT_SOON || event->type() == QEvent::UpdateRequest)
    {
        PaintDamage();
        return true;
    }
    switch (event->type())
    {
    case QEvent::InputMethod:
        m_stage->CommitText(static_cast<QInputMethodEvent*>(event)->commitString());
        return true;
    case QEvent::WindowStateChange:
        if (windowStates() & Qt::WindowMinimized)
            Application::Instance().Deactivate();
        else
            Application::Instance().Activate();
        FollowVisibility();
        break;
    case QEvent::Hide:
        Ticker::PauseAll(true);
        break;
    default:
        break;
    }
    return QWindow::event(event);
}

} // namespace platform
