// What starting the app costs: the document object built on a stage and its first frame painted.

#include "core/AppSettings.h"
#include "core/Mothership.h"
#include "platform/display/Stage.h"
#include "platform/storage/StorageFolder.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
void FirstFrameAfterStart(benchmark::State& state)
{
    QTemporaryDir folder;
    platform::StorageFolder::Instance().SetRoot(folder.path());
    for (auto _ : state)
    {
        auto stage = platform::Stage::Create(QSize(640, 1136));
        auto document = Mothership::Create(*stage, AppSettings::Defaults(QUrl(AppSettings::DEFAULT_SERVER)));
        QImage frame = stage->RenderImage();
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(FirstFrameAfterStart)->Unit(benchmark::kMicrosecond);

// A frame of a stage where nothing changed: the paint is skipped whole.
void StillStageFrame(benchmark::State& state)
{
    auto stage = platform::Stage::Create(QSize(640, 1136));
    auto document = Mothership::Create(*stage, AppSettings::Defaults(QUrl(AppSettings::DEFAULT_SERVER)));
    QImage image(640, 1136, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&image);
        stage->Render(p, {}, stage->CollectDamage());
    }
    for (auto _ : state)
    {
        QPainter p(&image);
        stage->Render(p, {}, stage->CollectDamage());
    }
    state.counters["paints"] = stage->PaintCount();
}
BENCHMARK(StillStageFrame);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
