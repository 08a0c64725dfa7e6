// What a displayed frame of the playback scene costs: the server's own characters talking over their backgrounds,
// both strips sliding from one message to the next, the clips advancing, painted where it changed as the window
// paints it. Beside it, the floor of any frame that repaints the scene's band: copying a ready picture of that size.

#include "BenchSupport.h"

#include "core/utilities/Art.h"
#include "core/utilities/Controls.h"
#include "platform/display/Stage.h"
#include "platform/display/art/ArtLoader.h"
#include "platform/motion/Scheduler.h"
#include "recordamessage/core/utilities/HorizontalScrollerForBitmaps.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace platform;
using recordamessage::HorizontalScrollerForBitmaps;

namespace
{
using bench::STAGE_SIZE;
// The header above the scene and the controls' bar below it, each this share of the screen's height.
constexpr double BAR_SHARE = 0.08;
// One displayed frame at 60 a second, on the app's clock.
constexpr qint64 FRAME_MS = 16;
// The next message starts this often: a slide of 0.7 s, then the scene at rest but talking.
constexpr int FRAMES_PER_MESSAGE = 60;
constexpr int MESSAGES = 3;
const QStringList CHARACTERS = {"01-fox", "02-robot", "03-owl"};
const QStringList BACKGROUNDS = {"01-party", "02-beach", "03-forest"};

MovieClip::Ptr Holder(const QString& file, const QString& holder)
{
    QFile f(QStringLiteral(VR_SOURCE_DIR "/server/content/") + file + QStringLiteral(".svg"));
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    const auto parsed = ArtLoader::Parse(f.readAll());
    if (!parsed.art)
        return nullptr;
    const auto root = parsed.art->Instantiate();
    return root->FindAs<MovieClip>(holder);
}

// The scene as the playback screen builds it: a holder scaled to the band between the bars, a strip of
// backgrounds hanging from its top and one of characters standing on its bottom, one page for each message.
struct Scene
{
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Stage::Ptr stage = Stage::Create(STAGE_SIZE);
    std::shared_ptr<HorizontalScrollerForBitmaps> backgrounds, characters;
    std::vector<MovieClip::Ptr> animations;
    QImage screen{STAGE_SIZE, QImage::Format_ARGB32_Premultiplied};
    int frame = 0;
    int message = 0;
    // Pixels of the stage found damaged, over all frames painted.
    qint64 damaged = 0;

    Scene()
    {
        Scheduler::Instance().UseClock(clock);
        const auto holder = art::Load(QStringLiteral("MainHolder"));
        stage->AddChild(holder);
        const double band = STAGE_SIZE.height() * (1 - 2 * BAR_SHARE);
        holder->SetScale(band / holder->Height());
        holder->SetPosition(STAGE_SIZE.width() / 2.0, STAGE_SIZE.height() * BAR_SHARE);
        const auto bgHolder = controls::Part(holder, QStringLiteral("BGHolder"));
        const auto charHolder = controls::Part(holder, QStringLiteral("CharHolder"));
        backgrounds =
            std::make_shared<HorizontalScrollerForBitmaps>(bgHolder, HorizontalScrollerForBitmaps::TOP_CENTER);
        bgHolder->AddChild(backgrounds);
        characters =
            std::make_shared<HorizontalScrollerForBitmaps>(charHolder, HorizontalScrollerForBitmaps::BOTTOM_CENTER);
        charHolder->AddChild(characters);
        backgrounds->LoadScroller(Load(QStringLiteral("backgrounds"), BACKGROUNDS, QStringLiteral("backgroundholder"),
                                       QStringLiteral("background")));
        characters->LoadScroller(Load(QStringLiteral("characters"), CHARACTERS, QStringLiteral("characterholder"),
                                      QStringLiteral("character")));
        for (const auto& animation : animations)
            animation->GotoAndPlay(1);
        // Every page shown once, so that the frames measured draw from pieces already rasterised.
        for (int i = 0; i < 2 * MESSAGES * FRAMES_PER_MESSAGE; ++i)
            Frame();
    }
    ~Scene()
    {
        stage.reset();
        clock->Advance(10000);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::vector<DisplayObject::Ptr> Load(const QString& folder, const QStringList& files, const QString& holder,
                                         const QString& inner)
    {
        std::vector<DisplayObject::Ptr> clips;
        for (const QString& file : files)
            if (const auto clip = Holder(folder + QLatin1Char('/') + file, holder))
            {
                clips.push_back(clip);
                if (const auto animation = clip->FindAs<MovieClip>(inner))
                    animations.push_back(animation);
            }
        return clips;
    }

    // One displayed frame: the next message slides in now and then, time moves on, what changed is painted.
    void Frame()
    {
        if (frame++ % FRAMES_PER_MESSAGE == 0)
        {
            message = (message + 1) % MESSAGES;
            characters->SetInitialSelection(message);
            backgrounds->SetInitialSelection(message);
        }
        clock->Advance(FRAME_MS);
        QPainter painter(&screen);
        const QRegion damage = stage->CollectDamage();
        for (const QRect& r : damage)
            damaged += static_cast<qint64>(r.width()) * r.height();
        stage->Render(painter, PaintContext{}, damage);
    }
};

void PlaybackSceneFrame(benchmark::State& state)
{
    Scene scene;
    if (scene.animations.size() != 2 * MESSAGES)
    {
        state.SkipWithError("the scene's art did not load");
        return;
    }
    const int rasterised = PieceCache::Instance().Rasterisations();
    const int turned = PieceCache::Instance().Turnings();
    const qint64 damaged = scene.damaged;
    double worst = 0;
    for (auto _ : state)
    {
        QElapsedTimer timer;
        timer.start();
        scene.Frame();
        worst = std::max(worst, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["worst ms"] = worst;
    state.counters["damaged pixels a frame"] =
        static_cast<double>(scene.damaged - damaged) / static_cast<double>(state.iterations());
    state.counters["piece cache MiB"] = static_cast<double>(PieceCache::Instance().Bytes()) / (1024.0 * 1024.0);
    state.counters["pieces rasterised while measured"] =
        static_cast<double>(PieceCache::Instance().Rasterisations() - rasterised);
    state.counters["pictures turned while measured"] = static_cast<double>(PieceCache::Instance().Turnings() - turned);
}
// Whole rounds of the messages, so that every run measures the same frames.
BENCHMARK(PlaybackSceneFrame)->Iterations(3 * MESSAGES * FRAMES_PER_MESSAGE)->Unit(benchmark::kMillisecond);

// The floor: the scene's band copied whole from a ready picture, at whole pixels, once a frame.
void CopyOfTheBand(benchmark::State& state)
{
    const int top = static_cast<int>(STAGE_SIZE.height() * BAR_SHARE);
    bench::CopyReadyPicture(state, QRect(0, top, STAGE_SIZE.width(), STAGE_SIZE.height() - 2 * top),
                            QColor(0x5B, 0xC0, 0xEB));
}
BENCHMARK(CopyOfTheBand)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return bench::RunOffscreen(argc, argv);
}
