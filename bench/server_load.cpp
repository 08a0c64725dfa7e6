// The companion server under load and the cost of one take: wrk drives the real server on loopback at 32
// connections for the occasions answer and for making cards with a 7 s take; Google Benchmark times turning a
// take into MP3.
#include "VoiceCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
constexpr int SAMPLE_RATE = 22050;
constexpr double TAKE_SECONDS = 7.0;
constexpr int CONNECTIONS = 32;
constexpr int WRK_THREADS = 4;
constexpr int WRK_SECONDS = 10;
constexpr int WAIT_MS = 20000;

QByteArray TakeBytes()
{
    constexpr double tone = 220.0;
    const int count = int(TAKE_SECONDS * SAMPLE_RATE);
    QByteArray bytes(count * 4, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
    {
        const float sample = float(0.4 * std::sin(2 * M_PI * tone * i / SAMPLE_RATE) * std::sin(M_PI * i / count));
        quint32 bits = 0;
        std::memcpy(&bits, &sample, sizeof(bits));
        qToBigEndian(bits, bytes.data() + i * 4);
    }
    return bytes;
}

void CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString source = it.next();
        const QString relative = QDir(from).relativeFilePath(source);
        QDir(to).mkpath(QFileInfo(relative).path());
        QFile::copy(source, to + QLatin1Char('/') + relative);
    }
}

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
    bool Start()
    {
        CopyTree(QStringLiteral(VR_SERVER_CONTENT), m_content.path());
        if (QDir(m_content.path() + QStringLiteral("/characters")).isEmpty(QDir::Files))
        {
            // The drawings have not landed: the test drawings stand in.
            for (const char* folder : {"characters", "backgrounds"})
                CopyTree(QStringLiteral(VR_TEST_FIXTURES "/") + QLatin1String(folder),
                         m_content.path() + QLatin1Char('/') + QLatin1String(folder));
        }
        m_process.start(QStringLiteral(VR_SERVER_BINARY),
                        {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"),
                         m_data.path(), QStringLiteral("--content"), m_content.path()});
        if (!m_process.waitForReadyRead(WAIT_MS))
            return false;
        m_url = QString::fromUtf8(m_process.readLine()).trimmed();
        return Post(Form({{QStringLiteral("action"), QStringLiteral("register")},
                          {QStringLiteral("fbuid"), QStringLiteral("1001")},
                          {QStringLiteral("fname"), QStringLiteral("Ada")},
                          {QStringLiteral("lname"), QStringLiteral("Hart")}}))
            .contains("muid");
    }
    ~LoadServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    QByteArray Post(const QByteArray& body)
    {
        QNetworkRequest request{QUrl(Endpoint())};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* reply = m_network.post(request, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        reply->deleteLater();
        return reply->readAll();
    }
    QString Endpoint() const { return m_url + QStringLiteral("/php/vemblo.php"); }
    QString ScratchDir() const { return m_data.path(); }

private:
    QTemporaryDir m_content;
    QTemporaryDir m_data;
    QProcess m_process;
    QString m_url;
    QNetworkAccessManager m_network;
};

LoadServer* Server()
{
    static std::unique_ptr<LoadServer> server = []
    {
        auto made = std::make_unique<LoadServer>();
        return made->Start() ? std::move(made) : nullptr;
    }();
    return server.get();
}

// A wrk script that sends the body, made different for each request where asked (so that no request is a
// re-send), and counts answers of "false".
QString WriteScript(const QString& dir, const QByteArray& before, const QByteArray& after, bool vary)
{
    QFile(dir + QStringLiteral("/before.txt")).remove();
    QFile beforeFile(dir + QStringLiteral("/before.txt"));
    QFile afterFile(dir + QStringLiteral("/after.txt"));
    if (!beforeFile.open(QIODevice::WriteOnly) || !afterFile.open(QIODevice::WriteOnly))
        return {};
    beforeFile.write(before);
    afterFile.write(after);
    const QString script = QStringLiteral(R"(
local function slurp(name) local f = assert(io.open(name, "rb")); local s = f:read("*a"); f:close(); return s end
local before = slurp("%1/before.txt")
local after = slurp("%1/after.txt")
local vary = %2
local threads = {}
local counter = 0
local falses = 0
function setup(thread) table.insert(threads, thread); thread:set("id", #threads) end
function init(args) counter = id * 100000000 end
function request()
  counter = counter + 1
  local body = before .. (vary and tostring(counter) or "") .. after
  return wrk.format("POST", nil, {["Content-Type"] = "application/x-www-form-urlencoded"}, body)
end
function response(status, headers, body) if body == "false" then falses = falses + 1 end end
function done(summary, latency, requests)
  local total = 0
  for _, t in ipairs(threads) do total = total + t:get("falses") end
  io.write(string.format("FALSE_ANSWERS %%d\n", total))
end
)")
                               .arg(dir, vary ? QStringLiteral("true") : QStringLiteral("false"));
    QFile file(dir + QStringLiteral("/load.lua"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(script.toUtf8());
    return file.fileName();
}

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

void RunWrk(benchmark::State& state, const QByteArray& before, const QByteArray& after, bool vary)
{
    LoadServer* server = Server();
    const QString wrk = QStandardPaths::findExecutable(QStringLiteral("wrk"));
    if (!server || wrk.isEmpty())
    {
        state.SkipWithError(server ? "wrk is not installed" : "the server did not start");
        return;
    }
    const QString script = WriteScript(server->ScratchDir(), before, after, vary);
    for (auto _ : state)
    {
        QProcess process;
        process.start(wrk, {QStringLiteral("-t%1").arg(WRK_THREADS), QStringLiteral("-c%1").arg(CONNECTIONS),
                            QStringLiteral("-d%1s").arg(WRK_SECONDS), QStringLiteral("--latency"),
                            QStringLiteral("--timeout"), QStringLiteral("10s"), QStringLiteral("-s"), script,
                            server->Endpoint()});
        process.waitForFinished(-1);
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        const auto rate = QRegularExpression(QStringLiteral("Requests/sec:\\s+([0-9.]+)")).match(output);
        const auto p99 = QRegularExpression(QStringLiteral("\\s99%\\s+([0-9.]+)(us|ms|s|m)\\b")).match(output);
        const auto falses = QRegularExpression(QStringLiteral("FALSE_ANSWERS (\\d+)")).match(output);
        const auto errors =
            QRegularExpression(QStringLiteral("Socket errors: connect (\\d+), read (\\d+), write (\\d+), "
                                              "timeout (\\d+)"))
                .match(output);
        const auto non2xx = QRegularExpression(QStringLiteral("Non-2xx or 3xx responses: (\\d+)")).match(output);
        if (!rate.hasMatch() || !p99.hasMatch())
        {
            state.SkipWithError("wrk gave no figures");
            return;
        }
        state.counters["requests_per_s"] = rate.captured(1).toDouble();
        state.counters["p99_ms"] = Seconds(p99.captured(1), p99.captured(2)) * 1e3;
        state.counters["false_answers"] = falses.captured(1).toDouble();
        state.counters["socket_errors"] = errors.hasMatch()
                                              ? errors.captured(1).toDouble() + errors.captured(2).toDouble() +
                                                    errors.captured(3).toDouble() + errors.captured(4).toDouble()
                                              : 0;
        state.counters["non_2xx"] = non2xx.hasMatch() ? non2xx.captured(1).toDouble() : 0;
    }
}

void BM_LoadGetMoodDetails(benchmark::State& state)
{
    RunWrk(state,
           Form({{QStringLiteral("fbid"), QStringLiteral("1001")},
                 {QStringLiteral("action"), QStringLiteral("getmooddetails")}}),
           {}, false);
}

void BM_LoadCreateSessionWith7sTake(benchmark::State& state)
{
    const QString take = QString::fromLatin1(TakeBytes().toBase64());
    const QByteArray before = Form({{QStringLiteral("action"), QStringLiteral("createsession")},
                                    {QStringLiteral("zone"), QStringLiteral("GMT")},
                                    {QStringLiteral("date"), QString()},
                                    {QStringLiteral("time"), QStringLiteral("11:59")},
                                    {QStringLiteral("message"), QString()},
                                    {QStringLiteral("hostRequired"), QStringLiteral("true")},
                                    {QStringLiteral("hostFBID"), QStringLiteral("1001")},
                                    {QStringLiteral("moodID"), QStringLiteral("101")},
                                    {QStringLiteral("tloFBID"), QStringLiteral("1003")},
                                    {QStringLiteral("tloEmail"), QString()},
                                    {QStringLiteral("inviteeList"), QStringLiteral("null")},
                                    {QStringLiteral("recbytearray"), take},
                                    {QStringLiteral("recbytearraylength"), QString::number(take.size())},
                                    {QStringLiteral("recordingtype"), QStringLiteral("solo")},
                                    {QStringLiteral("charselected"), QStringLiteral("101")},
                                    {QStringLiteral("bgselected"), QStringLiteral("201")},
                                    {QStringLiteral("whentosend"), QStringLiteral("now")}}) +
                              "&sessionName=Card%20";
    RunWrk(state, before, {}, true);
}

void BM_TakeToMp3(benchmark::State& state)
{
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
BENCHMARK(BM_LoadGetMoodDetails)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_LoadCreateSessionWith7sTake)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
