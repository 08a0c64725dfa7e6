#pragma once
// The phone-shaped window that shows the stage: 1:1, or scaled down to fit the screen, sharp on HiDPI. The mouse
// and the first touch point are the finger; Escape and the Back key are the back key; minimising the window sends
// the app to the background, and while it is hidden or minimised nothing in it animates.
//
// It paints into a backing store of its own: a frame that a beat of the animation clock changed is on the screen
// before the event loop sleeps again, with no timer of the window system's in between, and only what changed is
// painted and shown.

#include "platform/display/Stage.h"

#include <QBackingStore>
#include <QWindow>

#include <memory>

namespace platform
{

class StageWindow : public QWindow
{
public:
    explicit StageWindow(Stage::Ptr stage);
    // Stage pixels per window pixel.
    double ViewScale() const { return m_scale; }
    void FitToScreen();

protected:
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Where the stage's top left lies in the window: the stage is centred when the shapes differ.
    QPointF StageOffset() const;
    QPointF ToStage(QPointF windowPos) const;
    void UpdateScale();
    // Asks for a paint once the events already waiting are handled.
    void PaintSoon();
    // Paints what the stage reports as damaged, and `extra` (window pixels) with it, and shows it.
    void PaintDamage(const QRegion& extra = {});
    void FollowVisibility();
    // The piece cache keeps a few screens' worth of pictures at the size they are shown.
    void FitToShownScale();

    Stage::Ptr m_stage;
    std::unique_ptr<QBackingStore> m_backingStore;
    double m_scale = 1.0;
    bool m_touching = false;
    bool m_paintPosted = false;
};

} // namespace platform
