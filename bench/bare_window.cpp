// The yardstick for start-up: a bare Qt window that paints its first frame and then stays, so that its time and
// memory can be read. It says "first frame" on stderr once the painted frame has been shown.

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

#include <cstdio>

namespace
{
class BareWindow : public QRasterWindow
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(QRect(QPoint(0, 0), size()), QColor(0xFF, 0xF8, 0xEE));
        m_painted = true;
    }
    // The window shows what it painted within its own handling of the event.
    bool event(QEvent* event) override
    {
        const bool handled = QRasterWindow::event(event);
        if (m_painted && !m_said)
        {
            std::fprintf(stderr, "first frame\n");
            m_said = true;
        }
        return handled;
    }

private:
    bool m_painted = false;
    bool m_said = false;
};
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    BareWindow window;
    window.resize(640, 1136);
    window.show();
    return QGuiApplication::exec();
}
