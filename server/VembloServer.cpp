/*
 * Sets up the server's parts and passes HTTP requests to the one that answers them. Start must
 * succeed before requests are routed, since Route and its helpers use the services it makes. Route
 * answers through RouteAtOnce, except that a large card request is prepared on a worker thread and
 * then finished back on the loop. Both ways end in CardAnswer for card requests, where the limit
 * on code checks is applied. The public address settled in Start goes into the services and the
 * maintenance answer.
 */
#include "VembloServer.h"

#include "CardPage.h"
#include "SafePath.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>

namespace
{
const QString VOICES = QStringLiteral("voices");
const QString SHARE_CACHE = QStringLiteral("fb-share");
const QString SHARE_PREFIX = QStringLiteral("/assets/fb-share/");
const QString ASSETS_PREFIX = QStringLiteral("/assets/");
const QString VOICES_PREFIX = QStringLiteral("/voices/");
const QString IMAGES_PREFIX = QStringLiteral("/images/");
const QString CARD_PREFIX = QStringLiteral("/card/");
// Card codes are short enough to type, so guessing them must be slow: ten tries at once, then one every six
// seconds, for each peer. A person who mistypes a few times never notices.
constexpr int CODE_CHECK_BURST = 10;
constexpr std::chrono::milliseconds CODE_CHECK_REFILL = std::chrono::seconds(6);
constexpr qint64 MS_PER_SECOND = 1000;
} // namespace

VembloServer::VembloServer(ServerSettings settings)
    : m_settings(std::move(settings)), m_codeChecks(CODE_CHECK_BURST, CODE_CHECK_REFILL)
{
}

bool VembloServer::Start(QString* address, QString* error)
{
    const QDir data(m_settings.m_dataDir);
    // mkpath also succeeds when the folder is already there, so a restart passes.
    if (!data.mkpath(VOICES) || !data.mkpath(SHARE_CACHE))
    {
        *error = QStringLiteral("cannot make the data folder \"%1\"").arg(m_settings.m_dataDir);
        return false;
    }
    if (!m_catalogue.Load(m_settings.m_contentDir, error))
        return false;
    const BodyGuard::Limits limits{MAX_BODY_BYTES, m_settings.m_requestTimeout};
    m_front = std::make_unique<HttpFront>(
        limits, [this](const HttpRequest& request, const HttpFront::Responder& respond) { Route(request, respond); });
    // Listening comes before the services are made: with port 0 the real number is known only now,
    // and it goes into the address they are given.
    const quint16 port = m_front->Listen(m_settings.m_host, m_settings.m_port);
    if (port == 0)
    {
        *error = QStringLiteral("cannot listen on %1:%2").arg(m_settings.m_host.toString()).arg(m_settings.m_port);
        return false;
    }
    // An IPv6 host needs brackets, or its colons would run into the port: "::1" and 8642 become
    // "[::1]:8642".
    const bool v6 = m_settings.m_host.protocol() == QAbstractSocket::IPv6Protocol;
    *address = QStringLiteral("http://%1:%2")
                   .arg(v6 ? QLatin1Char('[') + m_settings.m_host.toString() + QLatin1Char(']')
                           : m_settings.m_host.toString())
                   .arg(port);
    m_publicUrl = m_settings.m_publicUrl.isEmpty() ? *address : m_settings.m_publicUrl;
    if (!m_database.Open(data.filePath(QStringLiteral("vemblo.db")), error))
        return false;
    // The people service comes before the records and cards, which are given a reference to it.
    m_people = std::make_unique<PeopleService>(m_database, m_publicUrl);
    if (!m_people->Seed())
    {
        *error = QStringLiteral("cannot seed the people service");
        return false;
    }
    m_records = std::make_unique<CardRecords>(m_database, *m_people, m_publicUrl);
    m_cards = std::make_unique<CardService>(m_database, m_catalogue, *m_people, m_publicUrl, data.filePath(VOICES));
    m_cards->Prune();
    m_push = std::make_unique<PushService>(m_database, m_settings.m_pushKey, m_settings.m_pushSecret);
    m_sharePictures = std::make_unique<SharePictures>(m_catalogue, data.filePath(SHARE_CACHE));
    return true;
}

void VembloServer::Route(const HttpRequest& request, const HttpFront::Responder& respond)
{
    if (request.m_path != ENDPOINT_PATH || request.m_method != "POST" || request.m_body.size() < WORKER_BODY_BYTES)
    {
        respond(RouteAtOnce(request));
        return;
    }
    // Decoding and encoding a take is the long part: it runs beside the loop, the database work after it on the loop.
    QThreadPool::globalInstance()->start(
        [this, body = request.m_body, peer = request.m_peer, respond]
        {
            // Prepare is static and works on the captured body, so the worker uses no service of
            // this object. The shared pointer lets the queued call carry the result without
            // copying it.
            auto prepared = std::make_shared<CardService::Prepared>(CardService::Prepare(body));
            // CardAnswer uses the code counter and the card service, so the queued call takes it
            // back to the thread that m_front lives in.
            QMetaObject::invokeMethod(
                m_front.get(), [this, prepared, peer, respond] { respond(CardAnswer(*prepared, peer)); },
                Qt::QueuedConnection);
        });
}

HttpReply VembloServer::RouteAtOnce(const HttpRequest& request)
{
    const QString& path = request.m_path;
    const bool get = request.m_method == "GET" || request.m_method == "HEAD";
    if (path == ENDPOINT_PATH || path == MAINTENANCE_PATH)
    {
        if (request.m_method != "POST")
            return HttpReply::Status(HttpReply::METHOD_NOT_ALLOWED, "POST only");
        return path == MAINTENANCE_PATH ? Maintenance()
                                        : CardAnswer(CardService::Prepare(request.m_body), request.m_peer);
    }
    // The push service takes PUT, so it must be asked before the GET test below; an empty result
    // means the path is not its own.
    if (auto reply = m_push->Handle(request))
        return *reply;
    if (auto reply = m_people->Handle(request))
        return *reply;
    if (!get)
        return HttpReply::Status(HttpReply::METHOD_NOT_ALLOWED, "GET only");
    // This prefix must be tested before the shorter one: "/assets/fb-share/x.jpg" begins with both
    // and would otherwise be looked up as a file in the content folder.
    if (path.startsWith(SHARE_PREFIX))
    {
        const auto jpeg = m_sharePictures->Picture(path.mid(SHARE_PREFIX.size()));
        return jpeg ? HttpReply::Bytes(*jpeg, "image/jpeg") : HttpReply::Status(HttpReply::NOT_FOUND, "no such pair");
    }
    if (path.startsWith(ASSETS_PREFIX))
        return ServeFile(m_settings.m_contentDir, path.mid(ASSETS_PREFIX.size()));
    // The same files can be reached under "/assets/images/", since that route serves the whole
    // content folder.
    if (path.startsWith(IMAGES_PREFIX))
        return ServeFile(m_settings.m_contentDir + QStringLiteral("/images"), path.mid(IMAGES_PREFIX.size()));
    // The root is the voices folder, not the data folder above it, which also holds the database
    // and maintenance.json.
    if (path.startsWith(VOICES_PREFIX))
        return ServeFile(QDir(m_settings.m_dataDir).filePath(VOICES), path.mid(VOICES_PREFIX.size()));
    if (path.startsWith(CARD_PREFIX))
        return Card(path.mid(CARD_PREFIX.size()));
    if (path == QStringLiteral("/"))
        return HttpReply::Text("vemblo-server\n");
    if (path == QStringLiteral("/download"))
        return ServeFile(m_settings.m_contentDir, QStringLiteral("web/download.html"));
    return HttpReply::Status(HttpReply::NOT_FOUND, "not found");
}

HttpReply VembloServer::CardAnswer(const CardService::Prepared& request, const QHostAddress& peer)
{
    const bool checksCode =
        request.m_form && request.m_form->value(QStringLiteral("action")) == QStringLiteral("validatecode");
    // The test short-circuits, so other actions, and requests without a form, use up no tries.
    if (!checksCode || m_codeChecks.Take(peer))
        return m_cards->Handle(request);
    // Not "false": that would tell someone who typed a right code that it is wrong. A status that is not a
    // success takes the app's retry road, which says to try again later.
    const qint64 waitMs = m_codeChecks.WaitOf(peer).count();
    HttpReply reply = HttpReply::Status(HttpReply::TOO_MANY_REQUESTS, "too many codes tried; try again later");
    // Retry-After counts whole seconds, and rounding up keeps the peer from coming back too soon:
    // 5200 ms gives (5200 + 999) / 1000 = 6.
    reply.AddHeader("Retry-After", QByteArray::number((waitMs + MS_PER_SECOND - 1) / MS_PER_SECOND));
    return reply;
}

HttpReply VembloServer::Maintenance() const
{
    // A state file in the data folder wins over the options, so a running server can be switched.
    QString mode = m_settings.m_maintenanceMode;
    QString text = m_settings.m_maintenanceText;
    QFile state(QDir(m_settings.m_dataDir).filePath(QStringLiteral("maintenance.json")));
    // The file is read anew for each check and replaces both values, even those it does not name:
    // broken JSON or a missing mode leaves the mode empty, which gives the ordinary answer.
    if (state.open(QIODevice::ReadOnly))
    {
        const QJsonObject object = QJsonDocument::fromJson(state.readAll()).object();
        mode = object.value(QStringLiteral("mode")).toString();
        text = object.value(QStringLiteral("text")).toString();
    }
    const QString endpoint = m_publicUrl + ENDPOINT_PATH;
    QJsonObject answer;
    // "maintenance" and "major" leave out the endpoint; "minor" sends it along with the text.
    if (mode == QStringLiteral("maintenance"))
        answer.insert(QStringLiteral("maintenance"), text.isEmpty() ? QStringLiteral("down for maintenance") : text);
    else if (mode == QStringLiteral("major"))
        answer.insert(QStringLiteral("major"), text);
    else if (mode == QStringLiteral("minor"))
        answer = QJsonObject{{QStringLiteral("minor"), text}, {QStringLiteral("url"), endpoint}};
    else
        answer.insert(QStringLiteral("url"), endpoint);
    return HttpReply::Json(QJsonDocument(answer));
}

HttpReply VembloServer::ServeFile(const QString& rootDir, const QString& encodedRest) const
{
    const auto file = SafePath::Resolve(rootDir, encodedRest);
    if (!file)
        return HttpReply::Status(HttpReply::NOT_FOUND, "not found");
    QFile content(*file);
    if (!content.open(QIODevice::ReadOnly))
        return HttpReply::Status(HttpReply::NOT_FOUND, "not found");
    HttpReply reply = HttpReply::Bytes(content.readAll(), SafePath::ContentType(*file));
    // Tells the browser to keep to the type given above and not guess one from the content.
    reply.AddHeader("X-Content-Type-Options", "nosniff");
    return reply;
}

HttpReply VembloServer::Card(const QString& code) const
{
    // Codes are looked up in upper case, so "ab12" finds the card "AB12".
    const auto card = m_records->CardByCode(code.toUpper());
    if (!card)
        return HttpReply::Status(HttpReply::NOT_FOUND, "no such card");
    return CardPage::Render(*card, *m_records, m_catalogue, m_publicUrl);
}
