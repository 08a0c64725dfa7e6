// What a frame costs while a finger drags a list up and down: the home screen's occasions and the card list of a
// person with many cards, in the real app against the companion server on loopback, each move painted where it
// changed as the window paints it. Beside them, the floor of any frame that repaints the list's window: copying a
// ready picture of that size to the screen. And what the home screen costs while it stands still but for its
// featured pager, which turns a page every 5 s: the processor time of its frames as a share of a core, against the
// floor of a still window, which paints nothing.

#include "BenchSupport.h"
#include "ServerProcess.h"
#include "WaitUntil.h"

#include "core/AppSettings.h"
#include "core/Main.h"
#include "core/Mothership.h"
#include "core/ui/screens/DashboardUI.h"
#include "core/ui/screens/MainMenuUI.h"
#include "core/utilities/ThrowPropsVerticalScroller.h"
#include "core/utilities/VerticalScrollerWithDefaultThrowProps.h"
#include "managers/FSMManager.h"
#include "managers/PreferencesManager.h"
#include "managers/UIManager.h"
#include "platform/device/Application.h"
#include "platform/device/HeldLogin.h"
#include "platform/display/Stage.h"
#include "platform/motion/Scheduler.h"
#include "platform/storage/StorageFolder.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

using namespace platform;

namespace
{
using bench::STAGE_SIZE;
constexpr int MOVES = 360;
// A finger moving this far between two frames, turning back every so many moves.
constexpr double STEP = 12;
constexpr int MOVES_EACH_WAY = 40;
constexpr qint64 FRAME_MS = 16;
constexpr int CARDS = 60;
constexpr int MOOD = 101;
// Pictures on their way when the screen is built arrive within this (real time; this is no test).
constexpr qint64 SETTLE_MS = 1500;
const QString PERSON = QStringLiteral("1001");
constexpr double FRAME_AIM_MS = 3;
constexpr double TURN_AIM_PERCENT = 0.2;

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The app logged in on its home screen, shared by the benchmarks of one run.
struct App
{
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    QTemporaryDir folder;
    ServerProcess server;
    Stage::Ptr stage;
    Mothership::Ptr document;
    QImage screen{STAGE_SIZE, QImage::Format_ARGB32_Premultiplied};
    bool ready = false;

    App()
    {
        Scheduler::Instance().UseClock(clock);
        StorageFolder::Instance().SetRoot(folder.path());
        Application::Instance().Activate();
        if (!server.Start())
            return;
        stage = Stage::Create(STAGE_SIZE);
        document = Mothership::Create(*stage, AppSettings::Defaults(QUrl(server.Url())));
        if (!WaitUntil(
                [&]
                {
                    clock->Advance(0);
                    return Hub().Navigation()->CurrentState() == FSMManager::LOGIN_STATE;
                }))
            return;
        Hub().StoreUserData(PreferencesManager::INSTRUCTIONS, PreferencesManager::DONE);
        const QJsonObject answer =
            server
                .Post(QStringLiteral("/people/login"),
                      {{QStringLiteral("id"), PERSON}, {QStringLiteral("scope"), QStringLiteral("basic_info,email")}})
                .Json()
                .object();
        HeldLogin held;
        held.token = answer.value(QStringLiteral("access_token")).toString();
        held.expiry = qint64(answer.value(QStringLiteral("expires")).toDouble());
        held.personId = PERSON;
        held.name = answer.value(QStringLiteral("name")).toString();
        held.Save();
        Hub().ChangeStateToLogin();
        ready = WaitUntil([&] { return Home() && Home()->IsBuilt(); });
        Settle();
    }

    ~App()
    {
        document.reset();
        stage.reset();
        // Time moves on, so that tickers and tweens left by what is gone notice and stop.
        clock->Advance(10000);
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static Main& Hub() { return *Main::GetInstance(); }
    const std::shared_ptr<MainMenuUI>& Home() const { return Hub().Screens()->MainMenu(); }

    void Settle()
    {
        WaitUntil([] { return false; }, SETTLE_MS);
        Paint();
    }
    void Paint()
    {
        QPainter painter(&screen);
        stage->Render(painter, PaintContext{}, stage->CollectDamage());
    }
};

// Made in main, once the application exists, and gone before it goes: the server it started goes with it.
App* s_app = nullptr;

App& TheApp()
{
    return *s_app;
}

// A card as the card list shows it, one message and a few likes.
QJsonObject Card(int id)
{
    return {{"iSessionID", id},
            {"strSessionName", QStringLiteral("Card number %1 for a friend").arg(id)},
            {"status", "active"},
            {"iMoodID", MOOD},
            {"strEndTime", "2026-06-14 12:00:00"},
            {"strCustomSessionData", "null"},
            {"sessionParticipantFNameList", "Ann,Bo"},
            {"sessionParticipantLNameList", "Lee,Ray"},
            {"sessionParticipantMUIDList", "500,501"},
            {"sessionParticipantFBIDList", "1001,1002"},
            {"likes", "[]"}};
}

// Presses in the list's window and drags up and down, one painted frame a move; reports the worst frame.
void Drag(benchmark::State& state, App& app, QRectF window)
{
    QPointF finger = window.center();
    app.stage->PointerPress(finger);
    app.clock->Advance(FRAME_MS);
    app.Paint();
    std::vector<double> frames;
    frames.reserve(MOVES);
    int move = 0;
    for (auto _ : state)
    {
        const bool up = (move / MOVES_EACH_WAY) % 2 == 0;
        finger.ry() += up ? -STEP : STEP;
        ++move;
        QElapsedTimer timer;
        timer.start();
        app.stage->PointerMove(finger);
        app.clock->Advance(FRAME_MS);
        app.Paint();
        frames.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    app.stage->PointerRelease(finger);
    app.clock->Advance(3000);
    app.Paint();
    std::sort(frames.begin(), frames.end());
    state.counters["worst ms"] = frames.back();
    state.counters["p99 ms"] = frames[frames.size() * 99 / 100];
    state.counters["over 3 ms"] =
        static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms >= FRAME_AIM_MS; }));
}

void DragTheOccasions(benchmark::State& state)
{
    App& app = TheApp();
    if (!app.ready || !app.Home()->EventScroller())
    {
        state.SkipWithError("the home screen did not come");
        return;
    }
    Drag(state, app, app.Home()->EventScroller()->BoundsIn(nullptr));
}
BENCHMARK(DragTheOccasions)->Iterations(MOVES)->Unit(benchmark::kMillisecond);

// Each iteration is one turn of the pager and the rest of its 5 s, a frame every 16 ms, painted where it changed.
void TurnTheFeaturedPage(benchmark::State& state)
{
    App& app = TheApp();
    if (!app.ready)
    {
        state.SkipWithError("the home screen did not come");
        return;
    }
    int painted = 0;
    const double start = ThreadCpuMs();
    for (auto _ : state)
        for (qint64 ms = 0; ms < MainMenuUI::FEATURED_AUTO_SCROLLING_TIME; ms += FRAME_MS)
        {
            app.clock->Advance(FRAME_MS);
            if (!app.stage->NeedsPaint())
                continue;
            app.Paint();
            ++painted;
        }
    const double turns = static_cast<double>(state.iterations());
    state.counters["share of a core %"] =
        100.0 * (ThreadCpuMs() - start) / (turns * MainMenuUI::FEATURED_AUTO_SCROLLING_TIME);
    state.counters["aim %"] = TURN_AIM_PERCENT;
    state.counters["still window %"] = 0;
    state.counters["frames a turn"] = painted / turns;
}
BENCHMARK(TurnTheFeaturedPage)->Iterations(6)->Unit(benchmark::kMillisecond);

void DragTheCardList(benchmark::State& state)
{
    App& app = TheApp();
    if (!app.ready)
    {
        state.SkipWithError("the home screen did not come");
        return;
    }
    App::Hub().ChangeStateToDashboard();
    const auto screen = [] { return App::Hub().Screens()->Dashboard(); };
    WaitUntil([&] { return screen() && screen()->IsBuilt(); });
    QJsonArray cards;
    for (int i = 1; i <= CARDS; ++i)
        cards.append(Card(i));
    App::Hub().OnDashboardDataReceived(cards);
    app.Settle();
    if (!screen() || !screen()->CardList())
    {
        state.SkipWithError("the card list did not come");
        return;
    }
    const auto& list = screen()->CardList();
    Drag(state, app, list->MainMC()->Mask()->BoundsIn(nullptr));
}
BENCHMARK(DragTheCardList)->Iterations(MOVES)->Unit(benchmark::kMillisecond);

// The floor: the list's window copied whole from a ready picture, at whole pixels, once a frame.
void CopyOfTheListWindow(benchmark::State& state)
{
    bench::CopyReadyPicture(state, QRect(0, STAGE_SIZE.height() / 8, STAGE_SIZE.width(), STAGE_SIZE.height() * 3 / 4),
                            QColor(0xCF, 0x3A, 0x36));
}
BENCHMARK(CopyOfTheListWindow)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return bench::RunOffscreen(argc, argv,
                               [](const std::function<void()>& run)
                               {
                                   App shared;
                                   s_app = &shared;
                                   run();
                                   s_app = nullptr;
                               });
}
