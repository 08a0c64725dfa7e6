#include "platform/display/StageWindow.h"

#include "platform/device/Application.h"
#include "platform/display/SvgPiece.h"
#include "platform/motion/Ticker.h"

#include <QClipboard>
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
} // namespace

StageWindow::StageWindow(Stage::Ptr stage) : m_stage(std::move(stage))
{
    setTitle(QStringLiteral("Vemblo Rorir"));
    setFlag(Qt::WindowMaximizeButtonHint, false);
    m_stage->m_onNeedsPaint = [this] { requestUpdate(); };
    m_stage->m_onPaintNow = [this] { update(); };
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

void StageWindow::resizeEvent(QResizeEvent* event)
{
    UpdateScale();
    m_stage->AddDamage(QRectF(QPointF(0, 0), QSizeF(m_stage->Size())));
    QRasterWindow::resizeEvent(event);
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

void StageWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QSizeF shown = QSizeF(m_stage->Size()) * m_scale;
    const QPointF offset = StageOffset();
    QRegion area = m_stage->CollectDamage();
    // Whatever the window system asked for on its own (an exposure) is painted too.
    for (const QRect& r : event->region())
        area += QRectF(ToStage(r.topLeft()), ToStage(r.bottomRight() + QPoint(1, 1))).toAlignedRect();
    area &= QRect(QPoint(0, 0), m_stage->Size());
    // Beside the stage, when the window's shape differs from the phone's, lies the ink of the frame.
    const QRegion beside = QRegion(QRect(QPoint(0, 0), size())) - QRectF(offset, shown).toAlignedRect();
    for (const QRect& r : beside)
        painter.fillRect(r, QColor(0x23, 0x21, 0x3A));
    painter.translate(offset);
    painter.scale(m_scale, m_scale);
    PaintContext context;
    context.deviceScale = m_scale * devicePixelRatio();
    m_stage->Render(painter, context, area);
    m_painted = true;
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
    switch (event->type())
    {
    case QEvent::UpdateRequest:
    {
        const QRect damage = m_stage->CollectDamage().boundingRect();
        // Nothing of it on the screen, or no screen to show it on (an exposure repaints all later): the request is
        // answered all the same, or the stage would wait for a paint that never comes.
        if (damage.isEmpty() || !isExposed())
        {
            m_stage->DropDamage();
            break;
        }
        update(QRectF(StageOffset() + damage.topLeft() * m_scale, QSizeF(damage.size()) * m_scale)
                   .toAlignedRect()
                   .adjusted(-1, -1, 1, 1));
        // The window's own handling of this event paints what update() marked.
        break;
    }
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
    case QEvent::Expose:
        if (isExposed() && !(windowStates() & Qt::WindowMinimized))
            Application::Instance().Activate();
        FollowVisibility();
        break;
    case QEvent::Hide:
        Ticker::PauseAll(true);
        break;
    default:
        break;
    }
    // The window paints and shows the picture inside its own handling of the event.
    m_painted = false;
    const bool handled = QRasterWindow::event(event);
    if (m_painted)
        m_stage->m_onFramePresented.Emit();
    return handled;
}

} // namespace platform
