// Start-up, side by side in one run: the time from launch to the first frame of the home screen that reaches the
// screen (a held login, against the companion server on loopback) and to a bare Qt window's first frame on the
// screen; the memory of each once it shows all it has to (the home screen with every picture it loads); and the
// processor time each takes on a still screen afterwards, over a window that starts once the screen has settled and
// is long enough to hold a few turns of the home screen's featured pager (one every 5 s).
//
// Given the programs folder of another build, it measures that build's app too, in turn with this one's, so that a
// change is weighed against the build before it under the same load.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace
{
constexpr int RUNS = 5;
constexpr int GIVE_UP_MS = 30000;
// The still window opens this long after the milestone, when what the screen started has had time to end.
constexpr int SETTLE_MS = 2000;
constexpr int STILL_MS = 10000;
const QString BIN = QStringLiteral(VR_BIN_DIR);
// What a phone-class start asks for, against the bare window, and what a page turn may cost.
constexpr double START_AIM = 2.5;
constexpr double MEMORY_AIM = 2.0;
constexpr double STILL_AIM_PERCENT = 0.2;

struct Figures
{
    double startMs = 0;
    double rssMiB = 0;
    double stillCpuPercent = 0;
    double stillWakeUpsPerSecond = 0;
    double pieceCacheMiB = 0;
};

QString Field(const QString& path, const QString& key)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key.toUtf8()))
            return QString::fromUtf8(line.mid(key.size())).trimmed();
    return {};
}

// User and system ticks of a process.
long CpuTicks(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 15 ? parts[13].toLong() + parts[14].toLong() : 0;
}

// How often the process's main thread has gone to sleep and been woken since it started.
long WakeUps(qint64 pid)
{
    const QString status = QStringLiteral("/proc/%1/task/%1/status").arg(pid);
    return Field(status, QStringLiteral("voluntary_ctxt_switches:")).toLong() +
           Field(status, QStringLiteral("nonvoluntary_ctxt_switches:")).toLong();
}

// `shown` ends the start; memory is read once `complete` has been said too.
std::optional<Figures> Measure(const QString& program, const QStringList& arguments, const QByteArray& shown,
                               const QByteArray& complete)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("vr.startup.info=true"));
    if (env.value(QStringLiteral("DISPLAY")).isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.setReadChannel(QProcess::StandardError);
    process.start(program, arguments);
    QByteArray seen;
    const auto waitFor = [&](const QByteArray& milestone)
    {
        while (!seen.contains(milestone))
        {
            if (clock.elapsed() > GIVE_UP_MS || !process.waitForReadyRead(GIVE_UP_MS))
                return false;
            seen += process.readAllStandardError();
        }
        return true;
    };
    if (!waitFor(shown))
        return std::nullopt;
    Figures figures;
    figures.startMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (!waitFor(complete))
        return std::nullopt;
    // The app says how much its piece cache holds once all is shown.
    const QByteArray cacheSaid = "piece cache ";
    if (const qsizetype at = seen.indexOf(cacheSaid); at >= 0)
        figures.pieceCacheMiB = seen.mid(at + cacheSaid.size()).split(' ').value(0).toDouble() / (1024.0 * 1024.0);
    const QString status = QStringLiteral("/proc/%1/status").arg(process.processId());
    figures.rssMiB = Field(status, QStringLiteral("VmRSS:")).split(' ').value(0).toDouble() / 1024.0;
    QThread::msleep(SETTLE_MS);
    const long before = CpuTicks(process.processId());
    const long wokenBefore = WakeUps(process.processId());
    QThread::msleep(STILL_MS);
    const long after = CpuTicks(process.processId());
    figures.stillWakeUpsPerSecond =
        static_cast<double>(WakeUps(process.processId()) - wokenBefore) / (STILL_MS / 1000.0);
    figures.stillCpuPercent =
        100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / (STILL_MS / 1000.0);
    process.kill();
    process.waitForFinished();
    return figures;
}

Figures Median(QList<Figures> runs)
{
    auto middle = [&](auto member)
    {
        QList<double> values;
        for (const auto& r : runs)
            values << r.*member;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    return {middle(&Figures::startMs), middle(&Figures::rssMiB), middle(&Figures::stillCpuPercent),
            middle(&Figures::stillWakeUpsPerSecond), middle(&Figures::pieceCacheMiB)};
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString otherBin = QCoreApplication::arguments().value(1);
    QTemporaryDir serverData;
    QProcess server;
    server.start(BIN + "/vemblo-server", {"--listen", "127.0.0.1:0", "--data", serverData.path(), "--content",
                                          QStringLiteral(VR_SOURCE_DIR) + "/server/content"});
    if (!server.waitForReadyRead(GIVE_UP_MS))
    {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    const QString url = QString::fromUtf8(server.readLine()).trimmed();

    QList<Figures> appRuns;
    QList<Figures> otherRuns;
    QList<Figures> bareRuns;
    // Each start has a storage folder of its own, as a returning user: the first-run hints are behind them, so the
    // home screen stands still once shown.
    const auto startApp = [&](const QString& bin)
    {
        QTemporaryDir data;
        QFile prefs(data.filePath("appData.prefs.json"));
        prefs.open(QIODevice::WriteOnly);
        prefs.write(R"({"showinst":"1","review":"1"})");
        prefs.close();
        return Measure(bin + "/vemblo-rorir", {"--server", url, "--data", data.path(), "--user", "Ada Hart"},
                       "home frame on screen", "home pictures loaded");
    };
    for (int i = 0; i < RUNS; ++i)
    {
        const auto a = startApp(BIN);
        const auto o = otherBin.isEmpty() ? std::optional<Figures>(Figures{}) : startApp(otherBin);
        const auto b = Measure(BIN + "/bench-bare_window", {}, "first frame", "first frame");
        if (!a || !o || !b)
        {
            std::fprintf(stderr, "a run did not reach its milestone\n");
            return 1;
        }
        appRuns << *a;
        otherRuns << *o;
        bareRuns << *b;
    }
    server.kill();
    server.waitForFinished();

    const Figures app_ = Median(appRuns);
    const Figures bare = Median(bareRuns);
    // The home screen's only motion is its pager's turn every 5 s, so its still figure is what a turn costs,
    // averaged over its 5 s.
    std::printf(
        "median of %d runs   start to on screen   memory, all shown   still screen (%d s from %d s after): CPU, "
        "wake-ups a second\n",
        RUNS, STILL_MS / 1000, SETTLE_MS / 1000);
    std::printf("app, home screen    %8.1f ms          %6.1f MiB          %5.2f %%  %5.1f   (piece cache %.1f MiB)\n",
                app_.startMs, app_.rssMiB, app_.stillCpuPercent, app_.stillWakeUpsPerSecond, app_.pieceCacheMiB);
    if (!otherBin.isEmpty())
    {
        const Figures other = Median(otherRuns);
        std::printf(
            "app, other build    %8.1f ms          %6.1f MiB          %5.2f %%  %5.1f   (piece cache %.1f MiB)\n",
            other.startMs, other.rssMiB, other.stillCpuPercent, other.stillWakeUpsPerSecond, other.pieceCacheMiB);
        std::printf("other build ratio   %8.2f x              %6.2f x\n", other.startMs / bare.startMs,
                    other.rssMiB / bare.rssMiB);
    }
    std::printf("bare Qt window      %8.1f ms          %6.1f MiB          %5.2f %%  %5.1f\n", bare.startMs, bare.rssMiB,
                bare.stillCpuPercent, bare.stillWakeUpsPerSecond);
    std::printf("ratio               %8.2f x (aim %.1f)  %6.2f x (aim %.1f)  aim under %.1f %%\n",
                app_.startMs / bare.startMs, START_AIM, app_.rssMiB / bare.rssMiB, MEMORY_AIM, STILL_AIM_PERCENT);
    return 0;
}
