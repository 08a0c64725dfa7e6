// The companion server under load and the cost of one take: wrk drives the real server on loopback for the
// occasions answer of a person with 300 cards beside one with none (16 connections, one run, so that the two are
// measured on the same machine at the same time, in turns), asked as the app asks and asked by a client that takes no
// compressed answer, and for making cards with a 7 s take (32 connections); Google Benchmark times turning a take
// into MP3. VR_BENCH_SERVER names another server program to drive, to compare two builds on one machine.
#include "VoiceCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace
{
constexpr int SAMPLE_RATE = 22050;
// At 22050 samples a second this is 154350 samples, 617400 bytes, or 823200 characters once in
// base64.
constexpr double TAKE_SECONDS = 7.0;
constexpr int CONNECTIONS = 32;
constexpr int CARD_LIST_CONNECTIONS = 16;
constexpr int MANY_CARDS = 300;
// Every third card of the person with many cards gets a friend's message as well as the host's.
constexpr int FRIEND_MESSAGE_EVERY = 3;
// Short, to keep the seeding of 300 cards quick: 11025 samples, 44100 bytes, 58800 characters of
// base64.
constexpr double SEED_TAKE_SECONDS = 0.5;
// wrk shares the connections out among its threads: 32 make 8 a thread, 16 make 4. There must be
// at least as many connections as threads.
constexpr int WRK_THREADS = 4;
constexpr int WRK_SECONDS = 10;
// A card list and its floor take turns, so that both meet the same swings of a shared machine: ten seconds each in
// all, as the other runs.
constexpr int CARD_LIST_ROUNDS = 5;
// Whole-number division: 10 / 5 gives rounds of 2 s. Choose values that divide evenly, or the
// rounds add up to less than WRK_SECONDS; more rounds than seconds would give a length of 0.
constexpr int CARD_LIST_ROUND_SECONDS = WRK_SECONDS / CARD_LIST_ROUNDS;
constexpr int WAIT_MS = 20000;
// What the app's HTTP client sends with every request, on its own: it inflates what comes back.
const QByteArray APP_ACCEPT_ENCODING = QByteArrayLiteral("zstd, br, gzip, deflate");

// Makes a take as raw samples, each a 32-bit float with its highest byte first. Callers turn it
// into base64 before sending or decoding it.
QByteArray TakeBytes(double seconds = TAKE_SECONDS)
{
    constexpr double tone = 220.0;
    const int count = int(seconds * SAMPLE_RATE);
    // Left unfilled because the loop writes all four bytes of each sample.
    QByteArray bytes(count * 4, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
    {
        // A 220 Hz tone under half a sine wave: silent at the start, loudest in the middle at 0.4,
        // and fading out again towards the end.
        const float sample = float(0.4 * std::sin(2 * M_PI * tone * i / SAMPLE_RATE) *
                                   std::sin(M_PI * i / count));
        // The byte order is changed on an integer, so the float's bits are copied over first. A
        // sample of 0.5 is 0x3F000000 and is stored as 3F 00 00 00.
        quint32 bits = 0;
        std::memcpy(&bits, &sample, sizeof(bits));
        qToBigEndian(bits, bytes.data() + i * 4);
    }
    return bytes;
}

// Copies files with their paths below `from`; a folder without files is not made. QFile::copy does
// not replace a file that exists, so when the test drawings are copied in later, a file already
// there under the same name stays.
void CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString source = it.next();
        const QString relative = QDir(from).relativeFilePath(source);
        // QFile::copy makes no folders, so the file's own must exist first. For a file directly in
        // `from` the path is ".", which makes `to` itself.
        QDir(to).mkpath(QFileInfo(relative).path());
        QFile::copy(source, to + QLatin1Char('/') + relative);
    }
}

// Encodes names and values for a form body: the pairs (a, "b c") and (d, "") become a=b%20c&d=.
// The encoding matters for takes, since a bare + from base64 would be read as a space.
QByteArray Form(const QList<QPair<QString, QString>>& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields)
        body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    return body;
}

// One server for all the load runs, on a free port, with its own folders.
class LoadServer
{
public:
    // The steps depend on one another: the content must be in place before the server starts, and
    // its address known before people and cards can be posted. False at any step makes Server()
    // hand out null.
    bool Start()
    {
        // The server is given a copy, so that nothing it does to its content folder reaches the
        // source tree.
        CopyTree(QStringLiteral(VR_SERVER_CONTENT), m_content.path());
        if (QDir(m_content.path() + QStringLiteral("/characters")).isEmpty(QDir::Files))
        {
            // The drawings have not landed: the test drawings stand in.
            for (const char* folder : {"characters", "backgrounds"})
                CopyTree(QStringLiteral(VR_TEST_FIXTURES "/") + QLatin1String(folder),
                         m_content.path() + QLatin1Char('/') + QLatin1String(folder));
        }
        // Port 0 lets the system pick a free one. The first line the server prints is taken as its
        // address, so a program named by VR_BENCH_SERVER has to take the same arguments and print
        // its address first.
        m_process.start(qEnvironmentVariable("VR_BENCH_SERVER", QStringLiteral(VR_SERVER_BINARY)),
                        {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"),
                         m_data.path(), QStringLiteral("--content"), m_content.path()});
        // Also returns false when the program could not be started or ended without printing.
        if (!m_process.waitForReadyRead(WAIT_MS))
            return false;
        m_url = QString::fromUtf8(m_process.readLine()).trimmed();
        return Register(QStringLiteral("1001")) && Register(NO_CARDS_PERSON) && SeedCards();
    }
    // Registered, and in no card.
    static inline const QString NO_CARDS_PERSON = QStringLiteral("1004");
    // The host of many cards, each liked by a friend who was invited to it, some with the friend's message.
    static inline const QString MANY_CARDS_PERSON = QStringLiteral("1005");
    // Waits for the process to end after killing it, so that it is gone before the temporary
    // folders it works in are removed.
    ~LoadServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // Sends a form and waits for the answer in an event loop of its own, so an application object
    // must exist. No status or error is passed on; callers judge by the body.
    QByteArray Post(const QByteArray& body)
    {
        QNetworkRequest request{QUrl(Endpoint())};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* reply = m_network.post(request, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // The reply is deleted when control is next back in an event loop, so reading from it on
        // the next line is still in order.
        reply->deleteLater();
        return reply->readAll();
    }
    QString Endpoint() const { return m_url + QStringLiteral("/php/vemblo.php"); }

    // An answer that contains "muid" counts as success.
    bool Register(const QString& fbid)
    {
        return Post(Form({{QStringLiteral("action"), QStringLiteral("register")}, {QStringLiteral("fbuid"), fbid}}))
            .contains("muid");
    }

    // Seeds one card after another: made, joined by the friend, liked by the friend and, for some,
    // given the friend's message. With 300 cards that is 1000 requests, besides the two
    // registrations.
    bool SeedCards()
    {
        const QString friendId = QStringLiteral("1006");
        const QByteArray registered =
            Post(Form({{QStringLiteral("action"), QStringLiteral("register")}, {QStringLiteral("fbuid"), friendId}}));
        // JSON numbers are read as doubles. Going through qint64 gives plain digits, where a
        // double of 1000000 would be written as 1e+06. A missing or non-numeric value becomes 0.
        const QString friendMuid =
            QString::number(qint64(QJsonDocument::fromJson(registered).object().value(QStringLiteral("muid")).toDouble()));
        if (!Register(MANY_CARDS_PERSON))
            return false;
        const QString take = QString::fromLatin1(TakeBytes(SEED_TAKE_SECONDS).toBase64());
        // Counts the characters of the base64 text, not the bytes of the sound: 58800, not 44100.
        const QString length = QString::number(take.size());
        for (int i = 0; i < MANY_CARDS; ++i)
        {
            const QByteArray made = Post(Form(
                {{QStringLiteral("action"), QStringLiteral("createsession")}, {QStringLiteral("zone"), QStringLiteral("GMT")},
                 {QStringLiteral("date"), QString()}, {QStringLiteral("time"), QStringLiteral("11:59")},
                 {QStringLiteral("hostFBID"), MANY_CARDS_PERSON}, {QStringLiteral("moodID"), QStringLiteral("101")},
                 {QStringLiteral("tloFBID"), QStringLiteral("1003")}, {QStringLiteral("sessionName"), QStringLiteral("Card %1").arg(i)},
                 {QStringLiteral("recbytearray"), take}, {QStringLiteral("recbytearraylength"), length},
                 {QStringLiteral("recordingtype"), QStringLiteral("solo")}, {QStringLiteral("charselected"), QStringLiteral("101")},
                 {QStringLiteral("bgselected"), QStringLiteral("201")}, {QStringLiteral("whentosend"), QStringLiteral("now")}}));
            // The id of the card just made; the requests that follow need it to name the card.
            const QString ssid =
                QString::number(qint64(QJsonDocument::fromJson(made).object().value(QStringLiteral("ssid")).toDouble()));
            const bool joined = Post(Form({{QStringLiteral("action"), QStringLiteral("addtoinviteelist")},
                                           {QStringLiteral("ssid"), ssid}, {QStringLiteral("muid"), friendMuid}})) == "1";
            const bool liked = Post(Form({{QStringLiteral("action"), QStringLiteral("likesession")}, {QStringLiteral("ssid"), ssid},
                                          {QStringLiteral("fbid"), friendId}})) != "false";
            // The first test short-circuits, so the message is posted for cards 0, 3, 6 and so on
            // up to 297, 100 in all. The others count as done without a request.
            const bool recorded =
                i % FRIEND_MESSAGE_EVERY != 0 ||
                Post(Form({{QStringLiteral("action"), QStringLiteral("handlevoicedata")}, {QStringLiteral("ssid"), ssid},
                           {QStringLiteral("muid"), friendMuid}, {QStringLiteral("char"), QStringLiteral("101")},
                           {QStringLiteral("bg"), QStringLiteral("201")}, {QStringLiteral("moodid"), QStringLiteral("101")},
                           {QStringLiteral("wavbytearray"), take}, {QStringLiteral("recbytearraylength"), length},
                           {QStringLiteral("recordingtype"), QStringLiteral("solo")}})) == "1";
            // One failed step gives up the whole seeding, as a shorter list would no longer be the
            // one the benchmark's name promises.
            if (!joined || !liked || !recorded)
                return false;
        }
        return true;
    }
    // The load scripts are written beneath the server's own data folder and are removed with it.
    QString ScratchDir() const { return m_data.path(); }

private:
    // Both folders are declared before the process and so destroyed after it.
    QTemporaryDir m_content;
    QTemporaryDir m_data;
    QProcess m_process;
    QString m_url;
    QNetworkAccessManager m_network;
};

// Starts the server when a load run first asks for it, so timing the MP3 encoding alone needs no
// server. The outcome is kept: after a failed start later calls get null again, without another
// try.
LoadServer* Server()
{
    static std::unique_ptr<LoadServer> server = [] {
        auto made = std::make_unique<LoadServer>();
        // When Start fails, `made` still owns the object and destroys it on leaving, which also
        // kills a process that did start.
        return made->Start() ? std::move(made) : nullptr;
    }();
    return server.get();
}

// A wrk script that sends the body, made different for each request where asked (so that no request is a
// re-send), with the Accept-Encoding given (none when empty), and counts answers of "false".
QString WriteScript(const QString& dir, const QByteArray& before, const QByteArray& after, bool vary,
                    const QByteArray& acceptEncoding = {})
{
    QFile(dir + QStringLiteral("/before.txt")).remove();
    QFile beforeFile(dir + QStringLiteral("/before.txt"));
    QFile afterFile(dir + QStringLiteral("/after.txt"));
    // An empty name tells the caller that nothing could be written.
    if (!beforeFile.open(QIODevice::WriteOnly) || !afterFile.open(QIODevice::WriteOnly))
        return {};
    beforeFile.write(before);
    afterFile.write(after);
    // The body is read from files instead of being pasted into the script, so it needs no quoting
    // for Lua. When bodies vary, a number goes between `before` and `after`. Threads count from
    // separate starts, the first from 100000001 and the second from 200000001, so their numbers do
    // not meet within a run.
    const QString script =
        QStringLiteral(R"(
local function slurp(name) local f = assert(io.open(name, "rb")); local s = f:read("*a"); f:close(); return s end
local before = slurp("%1/before.txt")
local after = slurp("%1/after.txt")
local vary = %2
local headers = {["Content-Type"] = "application/x-www-form-urlencoded"}
if #"%3" > 0 then headers["Accept-Encoding"] = "%3" end
local threads = {}
local counter = 0
local falses = 0
function setup(thread) table.insert(threads, thread); thread:set("id", #threads) end
function init(args) counter = id * 100000000 end
function request()
  counter = counter + 1
  local body = before .. (vary and tostring(counter) or "") .. after
  return wrk.format("POST", nil, headers, body)
end
function response(status, headers, body) if body == "false" then falses = falses + 1 end end
function done(summary, latency, requests)
  local total = 0
  for _, t in ipairs(threads) do total = total + t:get("falses") end
  io.write(string.format("FALSE_ANSWERS %%d\n", total))
end
)")
            .arg(dir, vary ? QStringLiteral("true") : QStringLiteral("false"), QString::fromLatin1(acceptEncoding));
    QFile file(dir + QStringLiteral("/load.lua"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The files are closed, and so flushed, when their objects go out of scope on return; wrk,
    // started afterwards, finds them complete.
    file.write(script.toUtf8());
    return file.fileName();
}

// Brings wrk's times to one unit: 850 us becomes 0.00085 and 2 m becomes 120. Any other unit is
// taken as seconds.
double Seconds(const QString& number, const QString& unit)
{
    const double value = number.toDouble();
    if (unit == QStringLiteral("us"))
        return value / 1e6;
    if (unit == QStringLiteral("ms"))
        return value / 1e3;
    if (unit == QStringLiteral("m"))
        return value * 60;
    return value;
}

// The figures of one run or a sum over several. They start at zero, which AddRound relies on.
struct WrkFigures
{
    double m_requestsPerSecond = 0;
    double m_p99Ms = 0;
    double m_falseAnswers = 0;
    double m_socketErrors = 0;
    double m_non2xx = 0;
};

// One wrk run against the endpoint; nothing when wrk gave no figures.
std::optional<WrkFigures> Wrk(const QString& wrk, const QString& script, const QString& endpoint, int connections,
                              int seconds = WRK_SECONDS)
{
    QProcess process;
    process.start(wrk, {QStringLiteral("-t%1").arg(WRK_THREADS), QStringLiteral("-c%1").arg(connections),
                        QStringLiteral("-d%1s").arg(seconds), QStringLiteral("--latency"), QStringLiteral("--timeout"),
                        QStringLiteral("10s"), QStringLiteral("-s"), script, endpoint});
    // Waits without a limit, as wrk ends by itself after the time given. If it cannot be started,
    // the output stays empty and the missing rate below leads to nullopt.
    process.waitForFinished(-1);
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    const auto rate = QRegularExpression(QStringLiteral("Requests/sec:\\s+([0-9.]+)")).match(output);
    // A line such as " 99%   12.34ms" gives 12.34 and ms. The blank required in front keeps the
    // pattern from matching inside a longer number.
    const auto p99 = QRegularExpression(QStringLiteral("\\s99%\\s+([0-9.]+)(us|ms|s|m)\\b")).match(output);
    const auto falses = QRegularExpression(QStringLiteral("FALSE_ANSWERS (\\d+)")).match(output);
    // wrk prints this line, like the one about non-2xx answers, when there is something to count.
    // No match therefore means zero, not a failed run.
    const auto errors = QRegularExpression(QStringLiteral("Socket errors: connect (\\d+), read (\\d+), write (\\d+), "
                                                          "timeout (\\d+)"))
                            .match(output);
    const auto non2xx = QRegularExpression(QStringLiteral("Non-2xx or 3xx responses: (\\d+)")).match(output);
    // The rate and the percentile are part of any completed run with --latency, so without either
    // there are no figures to give.
    if (!rate.hasMatch() || !p99.hasMatch())
        return std::nullopt;
    WrkFigures figures;
    figures.m_requestsPerSecond = rate.captured(1).toDouble();
    figures.m_p99Ms = Seconds(p99.captured(1), p99.captured(2)) * 1e3;
    figures.m_falseAnswers = falses.captured(1).toDouble();
    // The four kinds are added up: connect 0, read 3, write 0, timeout 2 is reported as 5.
    if (errors.hasMatch())
        for (int group = 1; group <= 4; ++group)
            figures.m_socketErrors += errors.captured(group).toDouble();
    figures.m_non2xx = non2xx.hasMatch() ? non2xx.captured(1).toDouble() : 0;
    return figures;
}

// The prefix keeps two sets of figures apart in one result, such as none_p99_ms and many_p99_ms. A
// later call with the same prefix overwrites the earlier figures.
void Report(benchmark::State& state, const std::string& prefix, const WrkFigures& figures)
{
    state.counters[prefix + "requests_per_s"] = figures.m_requestsPerSecond;
    state.counters[prefix + "p99_ms"] = figures.m_p99Ms;
    state.counters[prefix + "false_answers"] = figures.m_falseAnswers;
    state.counters[prefix + "socket_errors"] = figures.m_socketErrors;
    state.counters[prefix + "non_2xx"] = figures.m_non2xx;
}

// The server and wrk, or the reason the run is skipped.
std::optional<QString> WrkPath(benchmark::State& state, LoadServer* server)
{
    const QString wrk = QStandardPaths::findExecutable(QStringLiteral("wrk"));
    if (!server || wrk.isEmpty())
    {
        // If both are missing, the server is the reason named.
        state.SkipWithError(server ? "wrk is not installed" : "the server did not start");
        return std::nullopt;
    }
    return wrk;
}

void RunWrk(benchmark::State& state, const QByteArray& before, const QByteArray& after, bool vary)
{
    LoadServer* server = Server();
    // Checked before the server is used: a path comes back only if there is a server too.
    const auto wrk = WrkPath(state, server);
    if (!wrk)
        return;
    const QString script = WriteScript(server->ScratchDir(), before, after, vary);
    for (auto _ : state)
    {
        // One pass of the benchmark is one whole wrk run of WRK_SECONDS.
        const auto figures = Wrk(*wrk, script, server->Endpoint(), CONNECTIONS);
        if (!figures)
        {
            state.SkipWithError("wrk gave no figures");
            // Leaving is needed here, because SkipWithError does not by itself end a range-based
            // loop.
            return;
        }
        Report(state, {}, *figures);
    }
}

QByteArray MoodDetailsForm(const QString& fbid)
{
    return Form({{QStringLiteral("fbid"), fbid}, {QStringLiteral("action"), QStringLiteral("getmooddetails")}});
}

// Rounds of equal length summed up: the mean rate, the worst round's 99th percentile, all errors.
void AddRound(WrkFigures& sum, const WrkFigures& round)
{
    // Dividing each round by the number of rounds makes the sum their mean, which holds only if
    // exactly CARD_LIST_ROUNDS rounds are added: 1000, 1100, 900, 1000 and 1000 come to 1000.
    sum.m_requestsPerSecond += round.m_requestsPerSecond / CARD_LIST_ROUNDS;
    // Percentiles of separate rounds cannot be averaged into one of the whole, so the worst is
    // kept.
    sum.m_p99Ms = std::max(sum.m_p99Ms, round.m_p99Ms);
    sum.m_falseAnswers += round.m_falseAnswers;
    sum.m_socketErrors += round.m_socketErrors;
    sum.m_non2xx += round.m_non2xx;
}

// The occasions answer of a person with 300 cards beside its floor, the same answer for a person with none, both
// asked with the Accept-Encoding given: the app's, or none.
void BM_LoadGetMoodDetails300CardsBesideNone(benchmark::State& state, const QByteArray& acceptEncoding)
{
    LoadServer* server = Server();
    const auto wrk = WrkPath(state, server);
    if (!wrk)
        return;
    // WriteScript uses fixed file names, and both scripts must exist at once while the rounds
    // alternate. In one folder the second would overwrite the first.
    const QString noneDir = server->ScratchDir() + QStringLiteral("/none");
    const QString manyDir = server->ScratchDir() + QStringLiteral("/many");
    QDir().mkpath(noneDir);
    QDir().mkpath(manyDir);
    const QString none = WriteScript(noneDir, MoodDetailsForm(LoadServer::NO_CARDS_PERSON), {}, false, acceptEncoding);
    const QString many =
        WriteScript(manyDir, MoodDetailsForm(LoadServer::MANY_CARDS_PERSON), {}, false, acceptEncoding);
    for (auto _ : state)
    {
        // Made anew on each pass, so that the sums start from zero.
        WrkFigures floor;
        WrkFigures loaded;
        for (int round = 0; round < CARD_LIST_ROUNDS; ++round)
        {
            const auto floorRound = Wrk(*wrk, none, server->Endpoint(), CARD_LIST_CONNECTIONS, CARD_LIST_ROUND_SECONDS);
            const auto loadedRound =
                Wrk(*wrk, many, server->Endpoint(), CARD_LIST_CONNECTIONS, CARD_LIST_ROUND_SECONDS);
            // One round without figures drops the whole result, since the mean assumes five of
            // them on both sides.
            if (!floorRound || !loadedRound)
            {
                state.SkipWithError("wrk gave no figures");
                return;
            }
            AddRound(floor, *floorRound);
            AddRound(loaded, *loadedRound);
        }
        Report(state, "none_", floor);
        Report(state, "many_", loaded);
        // The rate with many cards as a part of the floor's: 800 against 1000 requests a second
        // gives 0.8.
        state.counters["many_share_of_none"] = loaded.m_requestsPerSecond / floor.m_requestsPerSecond;
    }
    state.counters["cards"] = MANY_CARDS;
    state.counters["connections"] = CARD_LIST_CONNECTIONS;
}

void BM_LoadCreateSessionWith7sTake(benchmark::State& state)
{
    const QString take = QString::fromLatin1(TakeBytes().toBase64());
    // The card's name is left for the end and outside Form, already encoded and unfinished. The
    // script adds its number there, so one request ends in Card%20100000001 and the next in
    // Card%20100000002.
    const QByteArray before =
        Form({{QStringLiteral("action"), QStringLiteral("createsession")}, {QStringLiteral("zone"), QStringLiteral("GMT")},
              {QStringLiteral("date"), QString()}, {QStringLiteral("time"), QStringLiteral("11:59")},
              {QStringLiteral("message"), QString()}, {QStringLiteral("hostRequired"), QStringLiteral("true")},
              {QStringLiteral("hostFBID"), QStringLiteral("1001")}, {QStringLiteral("moodID"), QStringLiteral("101")},
              {QStringLiteral("tloFBID"), QStringLiteral("1003")}, {QStringLiteral("tloEmail"), QString()},
              {QStringLiteral("inviteeList"), QStringLiteral("null")}, {QStringLiteral("recbytearray"), take},
              {QStringLiteral("recbytearraylength"), QString::number(take.size())},
              {QStringLiteral("recordingtype"), QStringLiteral("solo")}, {QStringLiteral("charselected"), QStringLiteral("101")},
              {QStringLiteral("bgselected"), QStringLiteral("201")}, {QStringLiteral("whentosend"), QStringLiteral("now")}}) +
        "&sessionName=Card%20";
    RunWrk(state, before, {}, true);
}

void BM_TakeToMp3(benchmark::State& state)
{
    // The take and its base64 text are made before the loop; the time covers decoding the text to
    // samples and encoding those as MP3.
    const QString take = QString::fromLatin1(TakeBytes().toBase64());
    const QString length = QString::number(take.size());
    for (auto _ : state)
    {
        const auto samples = VoiceCodec::DecodeTake(take, length);
        const auto mp3 = VoiceCodec::EncodeMp3(*samples);
        benchmark::DoNotOptimize(mp3);
    }
    state.counters["take_s"] = TAKE_SECONDS;
}
} // namespace

BENCHMARK(BM_TakeToMp3)->Unit(benchmark::kMillisecond);
// One pass already lasts 20 s, five rounds of 2 s for each of the two people. Real time is used
// because the work is done in wrk and the server, while this process mostly waits.
BENCHMARK_CAPTURE(BM_LoadGetMoodDetails300CardsBesideNone, as_the_app_asks, APP_ACCEPT_ENCODING)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
// An empty value makes the script leave the Accept-Encoding header out altogether.
BENCHMARK_CAPTURE(BM_LoadGetMoodDetails300CardsBesideNone, taking_no_compressed_answer, QByteArray())
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
// One pass, because a second wrk run would start its numbers from the same point and send the same
// card names again.
BENCHMARK(BM_LoadCreateSessionWith7sTake)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Must exist before a benchmark starts the server, since the process and the network requests
    // rely on it. Nothing is drawn here, so the core application is enough.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
