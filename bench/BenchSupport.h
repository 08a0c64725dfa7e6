#pragma once
// What the app's benchmarks share: an offscreen application around the run, and the floor of a frame that repaints
// an area of the screen, copying a ready picture of that size to it at whole pixels.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <functional>

namespace bench
{

constexpr QSize STAGE_SIZE(640, 1136);

inline void CopyReadyPicture(benchmark::State& state, const QRect& area, QColor color)
{
    QImage screen(STAGE_SIZE, QImage::Format_ARGB32_Premultiplied);
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(color);
    for (auto _ : state)
    {
        QPainter painter(&screen);
        painter.drawImage(area.topLeft(), picture);
    }
}

// Runs the program's benchmarks; `around`, when given, is handed the run, for what must be made once the
// application exists and gone before it goes.
inline int RunOffscreen(int argc, char** argv, const std::function<void(const std::function<void()>&)>& around = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::function<void()> run = [] { benchmark::RunSpecifiedBenchmarks(); };
    if (around)
        around(run);
    else
        run();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
