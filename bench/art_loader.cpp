// How long the art loader takes to read a character, to make an instance of it, and how long a stage of 200
// moving instances takes to paint one frame once their pieces are rasterised; beside it, the floor of that frame:
// the same number of ready-made pictures of the same sizes copied to the screen at whole pixels.

#include "BenchSupport.h"

#include "platform/display/Stage.h"
#include "platform/display/SvgPiece.h"
#include "platform/display/art/ArtLoader.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

using namespace platform;

namespace
{
using bench::STAGE_SIZE;
constexpr int MOVING_CLIPS = 200;
constexpr int CLIP_COLUMNS = 10;
// Ten columns of this width fill the 640 of the stage exactly, and 200 clips make 20 rows of the
// same height.
constexpr double CELL = 64;
// The moving stage and the ready pieces both take this scale. Were the two to differ, the floor
// would copy pictures of other sizes than the stage paints.
constexpr double CLIP_SCALE = 0.12;

// A character as the server sends it: a body, a head with blinking eyes and a talking mouth, two waving arms.
const QByteArray CHARACTER = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-320 -560 640 600">
  <defs>
    <radialGradient id="cheek"><stop offset="0" stop-color="#CF3A36" stop-opacity="0.6"/>
      <stop offset="1" stop-color="#CF3A36" stop-opacity="0"/></radialGradient>
    <linearGradient id="coat" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FF9A4D"/>
      <stop offset="1" stop-color="#CF3A36"/></linearGradient>
  </defs>
  <g id="characterholder">
    <g id="character" stroke="#23213A" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">
      <ellipse cx="0" cy="-8" rx="150" ry="18" fill="#23213A" opacity="0.15" stroke="none"/>
      <path d="M-60 0 L-50 -90 M60 0 L50 -90" fill="none"/>
      <path d="M-110 -80 C-140 -260 140 -260 110 -80 Q0 -40 -110 -80 Z" fill="url(#coat)"/>
      <path d="M-40 -190 Q0 -170 40 -190" fill="none"/>
      <circle cx="0" cy="-140" r="8" fill="#FFD25A"/>
      <circle cx="0" cy="-110" r="8" fill="#FFD25A"/>
      <g id="armLeft" transform="translate(-100 -200)">
        <animateTransform attributeName="transform" type="rotate" additive="sum"
                          values="0;25;0;10;0" keyTimes="0;0.25;0.5;0.75;1" dur="3s" repeatCount="indefinite"/>
        <path d="M0 0 C-40 30 -70 70 -80 110" fill="none" stroke-width="18"/>
        <circle cx="-82" cy="116" r="16" fill="#FFF8EE"/>
      </g>
      <g id="armRight" transform="translate(100 -200)">
        <animateTransform attributeName="transform" type="rotate" additive="sum"
                          values="0;-60;-40;-60;0" keyTimes="0;0.2;0.5;0.8;1" dur="3s" repeatCount="indefinite"/>
        <path d="M0 0 C40 -20 70 -60 90 -110" fill="none" stroke-width="18"/>
        <circle cx="92" cy="-116" r="16" fill="#FFF8EE"/>
      </g>
      <g id="head" transform="translate(0 -330)">
        <animateTransform attributeName="transform" type="rotate" additive="sum"
                          values="0;-4;0;4;0" dur="3s" repeatCount="indefinite"/>
        <path d="M-120 40 C-130 -110 130 -110 120 40 C110 120 -110 120 -120 40 Z" fill="#FFF8EE"/>
        <path d="M-100 -50 L-130 -130 L-60 -80 M100 -50 L130 -130 L60 -80" fill="#FF9A4D"/>
        <circle cx="-70" cy="40" r="26" fill="url(#cheek)" stroke="none"/>
        <circle cx="70" cy="40" r="26" fill="url(#cheek)" stroke="none"/>
        <g id="eyes">
          <animateTransform attributeName="transform" type="scale" additive="sum"
                            values="1 1;1 1;1 0.1;1 1" keyTimes="0;0.9;0.95;1" dur="1.5s" repeatCount="indefinite"/>
          <ellipse cx="-45" cy="0" rx="14" ry="20" fill="#23213A"/>
          <ellipse cx="45" cy="0" rx="14" ry="20" fill="#23213A"/>
          <circle cx="-40" cy="-7" r="5" fill="#FFF8EE" stroke="none"/>
          <circle cx="50" cy="-7" r="5" fill="#FFF8EE" stroke="none"/>
        </g>
        <g id="mouth" transform="translate(0 55)">
          <animateTransform attributeName="transform" type="scale" additive="sum"
                            values="1 0.4;1 1.2;1 0.6;1 1;1 0.4" dur="0.6s" repeatCount="indefinite"/>
          <path d="M-30 -10 Q0 30 30 -10 Z" fill="#CF3A36"/>
        </g>
      </g>
    </g>
  </g>
</svg>)svg";

// Parsed on the first call and kept in a function-local static, so the benchmarks that need
// instances share one template and leave parsing out of their times, provided they call this
// before their loop.
ArtTemplate::Ptr ParsedCharacter()
{
    static const ArtTemplate::Ptr art = ArtLoader::Parse(CHARACTER).art;
    return art;
}

void ParseCharacter(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Goes to the loader itself and not through ParsedCharacter, whose kept result would leave
        // nothing to measure after the first pass.
        auto parsed = ArtLoader::Parse(CHARACTER);
        if (!parsed.art)
            state.SkipWithError(parsed.error.toStdString().c_str());
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(ParseCharacter)->Unit(benchmark::kMillisecond);

void InstantiateCharacter(benchmark::State& state)
{
    // Fetched before the loop, so that a first call, which parses, is not timed. The loop then
    // times making an instance and letting go of it again.
    const auto art = ParsedCharacter();
    for (auto _ : state)
        benchmark::DoNotOptimize(art->Instantiate());
}
BENCHMARK(InstantiateCharacter)->Unit(benchmark::kMicrosecond);

void PaintStageOfMovingClips(benchmark::State& state)
{
    const auto art = ParsedCharacter();
    auto stage = Stage::Create(STAGE_SIZE);
    std::vector<MovieClip::Ptr> clips;
    for (int i = 0; i < MOVING_CLIPS; ++i)
    {
        auto clip = art->Instantiate();
        clip->SetScale(CLIP_SCALE);
        stage->AddChild(clip);
        // The move comes last because it empties `clip`, which AddChild still needs. The vector
        // lets `paint` reach the clips by index.
        clips.push_back(std::move(clip));
    }
    QImage image(STAGE_SIZE, QImage::Format_ARGB32_Premultiplied);
    // Rendering is given the whole stage instead of the damage found, so a frame's cost does not
    // depend on how much the clips changed.
    const QRegion whole(QRect(QPoint(0, 0), STAGE_SIZE));
    const PaintContext context;
    int beat = 0;
    // One frame, used both for the unmeasured first paint and for the measured ones. `beat` runs
    // on between them, so the measured frames go on from beat 2.
    const auto paint = [&]
    {
        ++beat;
        for (int i = 0; i < MOVING_CLIPS; ++i)
        {
            // The remainders shift the grid a little on each beat, so no clip stands still. Clip
            // 13 on beat 9 is in column 3 and row 1: x = 3.5 * 64 + 1 = 225, y = 2 * 64 - 4 = 124.
            const double x = (i % CLIP_COLUMNS + 0.5) * CELL + (beat % 8);
            const double y = (i / CLIP_COLUMNS + 1) * CELL - (beat % 5);
            clips[static_cast<size_t>(i)]->SetPosition(x, y);
            // Frame numbers run from 1 to 90: beat 89 gives 90 and beat 90 starts again at 1. The
            // name is the id of the group in the drawing that holds the moving parts.
            clips[static_cast<size_t>(i)]->FindAs<MovieClip>("character")->GotoAndStop(beat % 90 + 1);
        }
        QPainter painter(&image);
        // The region returned is not used, but the call keeps the search for damage within the
        // measured frame.
        stage->CollectDamage();
        stage->Render(painter, context, whole);
    };
    // The first paint rasterises the pieces; the frames measured redraw them from the cache.
    paint();
    // The cache is shared by the whole process, so its count is read after the first paint and
    // subtracted below. A counter above zero means that some measured frames also paid for
    // rasterising.
    const int rasterised = PieceCache::Instance().Rasterisations();
    for (auto _ : state)
        paint();
    state.counters["pieces rasterised after the first frame"] =
        static_cast<double>(PieceCache::Instance().Rasterisations() - rasterised);
}
BENCHMARK(PaintStageOfMovingClips)->Unit(benchmark::kMillisecond);

// The pieces of one instance, as shown on a stage at the clips' scale: their pictures and where they are shown.
std::vector<std::pair<QImage, QPointF>> PiecesOfOneClip()
{
    // The stage lives until the walk is over, since the transforms are taken relative to it. What
    // is returned holds pictures and points, no display objects.
    auto stage = Stage::Create(STAGE_SIZE);
    auto clip = ParsedCharacter()->Instantiate();
    clip->SetScale(CLIP_SCALE);
    stage->AddChild(clip);
    std::vector<std::pair<QImage, QPointF>> pieces;
    // A std::function, because the lambda calls itself by name. A node is added before its
    // children, and that order is kept when the pictures are drawn.
    std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& node)
    {
        if (const auto* piece = dynamic_cast<const SvgPiece*>(&node); piece && piece->Data())
        {
            const QTransform t = node.StageTransform();
            // The square root of the area factor gives one scale for any transform. Plain 0.12 has
            // determinant 0.0144 and gives 0.12 back, turned or not; squeezed to 0.4 in height as
            // well it gives about 0.076. The absolute value covers mirrored nodes, whose
            // determinant is negative.
            const double scale = std::sqrt(std::abs(t.determinant()));
            const PiecePicture picture = PieceCache::Instance().Get(piece->Data(), scale);
            // The clip was never given a position, so these points are relative to its origin and
            // can be added to any cell.
            pieces.emplace_back(picture.image, t.map(piece->Data()->bounds.topLeft()) + picture.offset);
        }
        // A child that is not shown is left out together with everything beneath it.
        if (const auto* container = dynamic_cast<const DisplayContainer*>(&node))
            for (const auto& child : container->Children())
                if (child->IsShown())
                    walk(*child);
    };
    walk(*clip);
    return pieces;
}

void PaintReadyPiecesAtWholePixels(benchmark::State& state)
{
    // Collected before the loop, so the walk and any rasterising stay out of the floor.
    const auto pieces = PiecesOfOneClip();
    QImage image(STAGE_SIZE, QImage::Format_ARGB32_Premultiplied);
    int beat = 0;
    for (auto _ : state)
    {
        ++beat;
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        for (int i = 0; i < MOVING_CLIPS; ++i)
        {
            // The same grid and shifts as in PaintStageOfMovingClips, in whole numbers: clip 13 on
            // beat 9 lands on 225, 124 here too.
            const QPoint cell(static_cast<int>((i % CLIP_COLUMNS + 0.5) * CELL) + beat % 8,
                              static_cast<int>((i / CLIP_COLUMNS + 1) * CELL) - beat % 5);
            // toPoint rounds to the nearest whole pixel, so the pictures are copied without being
            // resampled.
            for (const auto& [picture, at] : pieces)
                painter.drawImage(cell + at.toPoint(), picture);
        }
    }
    // Times 200, this is the number of pictures copied in a frame.
    state.counters["pieces a clip"] = static_cast<double>(pieces.size());
}
BENCHMARK(PaintReadyPiecesAtWholePixels)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The character is first parsed inside a benchmark, hence after RunOffscreen has made the
    // application.
    return bench::RunOffscreen(argc, argv);
}
