// The yardstick for start-up: a bare Qt window that paints its first frame and then stays, so that its time and
// memory can be read. It says "first frame" on stderr when it has painted.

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
        if (!m_painted)
            std::fprintf(stderr, "first frame\n");
        m_painted = true;
    }

private:
    bool m_painted = false;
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
