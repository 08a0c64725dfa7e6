/*
 * Builds the settings in layers: built-in defaults, then the optional INI file, then command-line
 * options. SetListen and the checks at the end run on the merged values, so both sources obey the
 * same rules. FromArguments ends in one of three ways: settings, nothing with the error text
 * filled, or nothing with the help text filled. Nothing is printed and the process is not ended
 * here, so the caller must look at which text was set.
 */
#include "ServerSettings.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace
{
// The empty string stands for a mode that was not given; it and "none" both lead to the ordinary
// answer. The match is case-sensitive, so "Major" is refused.
const QStringList MAINTENANCE_MODES = {QString(), QStringLiteral("none"), QStringLiteral("maintenance"),
                                       QStringLiteral("major"), QStringLiteral("minor")};
constexpr uint MAX_REQUEST_TIMEOUT_SECONDS = 3600;

// Fills host and port only after all checks pass, so a refused text leaves the settings as they
// were.
bool SetListen(ServerSettings& settings, const QString& text, QString* error)
{
    // The last colon splits the text because an IPv6 address has colons of its own: "::1:8642"
    // gives "::1" and 8642.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const uint port = colon < 0 ? 0 : text.mid(colon + 1).toUInt(&ok);
    // QHostAddress reads numeric addresses only and looks up no names, so "localhost:8642" leaves
    // the host null and is refused.
    const QHostAddress host(colon < 0 ? QString() : text.left(colon));
    constexpr uint maxPort = 65535;
    // The range is tested on the wider uint, since the cast to quint16 below would turn 65536 into
    // 0, which asks for a free port.
    if (colon < 0 || !ok || port > maxPort || host.isNull())
    {
        *error = QStringLiteral("--listen wants HOST:PORT with a numeric address, got \"%1\"").arg(text);
        return false;
    }
    settings.m_host = host;
    settings.m_port = quint16(port);
    return true;
}
} // namespace

std::optional<ServerSettings> ServerSettings::FromArguments(const QStringList& arguments, QString* error,
                                                            QString* helpText)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Companion server of Vemblo Rorir: the card server, the people "
                                                    "service and the push service, over HTTP."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Address to listen on (127.0.0.1:8642); "
                                                                             "port 0 picks a free one."),
                                    QStringLiteral("HOST:PORT"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Folder of the database, voices and "
                                                                         "share pictures."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption content(QStringLiteral("content"), QStringLiteral("Folder of what is served."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption publicUrl(QStringLiteral("public-url"),
                                       QStringLiteral("The address that answers use for this server."),
                                       QStringLiteral("URL"));
    const QCommandLineOption settingsFile(QStringLiteral("settings"), QStringLiteral("INI file of settings."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption pushKey(QStringLiteral("push-key"), QStringLiteral("Application key of the push service."),
                                     QStringLiteral("KEY"));
    const QCommandLineOption pushSecret(QStringLiteral("push-secret"),
                                        QStringLiteral("Application secret of the push service."),
                                        QStringLiteral("SECRET"));
    const QCommandLineOption maintenance(QStringLiteral("maintenance"),
                                         QStringLiteral("Answer of the maintenance check: none, maintenance, major "
                                                        "or minor."),
                                         QStringLiteral("MODE"));
    const QCommandLineOption maintenanceText(QStringLiteral("maintenance-text"),
                                             QStringLiteral("Text sent with major or minor."), QStringLiteral("TEXT"));
    const QCommandLineOption requestTimeout(QStringLiteral("request-timeout"),
                                            QStringLiteral("Seconds that a connection may wait for its next request, "
                                                           "and a request's head may take (10)."),
                                            QStringLiteral("SECONDS"));
    parser.addOptions({help, listen, data, content, publicUrl, settingsFile, pushKey, pushSecret, maintenance,
                       maintenanceText, requestTimeout});
    // parse() reports failure to this code, while process() would print a message and end the
    // program itself.
    if (!parser.parse(arguments))
    {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Help is handled before the values are looked at, so it works beside a bad settings file or
    // timeout, though an unknown option has already failed above.
    if (parser.isSet(help))
    {
        // Qt names the program only once it runs, and the options are read before that.
        *helpText =
            parser.helpText().replace(QStringLiteral("<executable_name>"),
                                      QFileInfo(arguments.value(0, QStringLiteral("vemblo-server"))).fileName());
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty())
    {
        *error = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
        return std::nullopt;
    }

    ServerSettings settings;
    settings.m_dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/vemblo-server");
    settings.m_contentDir = QStringLiteral(VR_SERVER_CONTENT_DIR);
    // The file gives values first; options given on the command line win over it.
    const auto value = [&](const QCommandLineOption& option, const QString& fallback) {
        // An option that is set wins even when its value is empty, so an empty --public-url clears
        // the address from the file.
        return parser.isSet(option) ? parser.value(option) : fallback;
    };
    // These two stay text until the layers are merged, so a bad value in the file does no harm
    // when an option replaces it.
    QString listenText;
    QString timeoutText;
    if (parser.isSet(settingsFile))
    {
        const QString path = parser.value(settingsFile);
        // QSettings treats a missing file as an empty one without an error, so a mistyped path has
        // to be caught here.
        if (!QFileInfo(path).isReadable())
        {
            *error = QStringLiteral("cannot read the settings file \"%1\"").arg(path);
            return std::nullopt;
        }
        QSettings ini(path, QSettings::IniFormat);
        if (ini.status() != QSettings::NoError)
        {
            *error = QStringLiteral("the settings file \"%1\" is not an INI file").arg(path);
            return std::nullopt;
        }
        listenText = ini.value(QStringLiteral("server/listen")).toString();
        // The part before the slash is the INI section, so this is "data" under [server]; an
        // absent key keeps the default.
        settings.m_dataDir = ini.value(QStringLiteral("server/data"), settings.m_dataDir).toString();
        settings.m_contentDir = ini.value(QStringLiteral("server/content"), settings.m_contentDir).toString();
        settings.m_publicUrl = ini.value(QStringLiteral("server/public-url")).toString();
        settings.m_pushKey = ini.value(QStringLiteral("push/key"), settings.m_pushKey).toString();
        settings.m_pushSecret = ini.value(QStringLiteral("push/secret"), settings.m_pushSecret).toString();
        settings.m_maintenanceMode = ini.value(QStringLiteral("maintenance/mode")).toString();
        settings.m_maintenanceText = ini.value(QStringLiteral("maintenance/text")).toString();
        timeoutText = ini.value(QStringLiteral("server/request-timeout")).toString();
    }
    listenText = value(listen, listenText);
    // An empty text, from either source, keeps the default host and port.
    if (!listenText.isEmpty() && !SetListen(settings, listenText, error))
        return std::nullopt;
    settings.m_dataDir = value(data, settings.m_dataDir);
    settings.m_contentDir = value(content, settings.m_contentDir);
    settings.m_publicUrl = value(publicUrl, settings.m_publicUrl);
    settings.m_pushKey = value(pushKey, settings.m_pushKey);
    settings.m_pushSecret = value(pushSecret, settings.m_pushSecret);
    settings.m_maintenanceMode = value(maintenance, settings.m_maintenanceMode);
    settings.m_maintenanceText = value(maintenanceText, settings.m_maintenanceText);
    timeoutText = value(requestTimeout, timeoutText);
    if (!timeoutText.isEmpty())
    {
        bool ok = false;
        // toUInt fails on "-5", "2.5" and "10s"; zero parses and needs its own test.
        const uint seconds = timeoutText.toUInt(&ok);
        if (!ok || seconds == 0 || seconds > MAX_REQUEST_TIMEOUT_SECONDS)
        {
            *error = QStringLiteral("--request-timeout wants whole seconds from 1 to %1, got \"%2\"")
                         .arg(MAX_REQUEST_TIMEOUT_SECONDS)
                         .arg(timeoutText);
            return std::nullopt;
        }
        settings.m_requestTimeout = std::chrono::seconds(seconds);
    }

    if (!MAINTENANCE_MODES.contains(settings.m_maintenanceMode))
    {
        *error = QStringLiteral("--maintenance is none, maintenance, major or minor, got \"%1\"")
                     .arg(settings.m_maintenanceMode);
        return std::nullopt;
    }
    if (!settings.m_publicUrl.isEmpty())
    {
        // Strict mode refuses malformed text that the default tolerant mode would try to repair.
        // The host test turns away text with a scheme alone.
        const QUrl url(settings.m_publicUrl, QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")) ||
            url.host().isEmpty())
        {
            *error = QStringLiteral("--public-url wants an http or https address, got \"%1\"").arg(settings.m_publicUrl);
            return std::nullopt;
        }
        // Paths that begin with a slash are appended to this address, so a trailing one would be
        // doubled. The host is known to be present, so the loop stops before it reaches the
        // scheme's slashes.
        while (settings.m_publicUrl.endsWith(QLatin1Char('/')))
            settings.m_publicUrl.chop(1);
    }
    // An empty value gets here from an option or a key given without text; QDir would take an
    // empty data folder as the current one.
    if (settings.m_dataDir.isEmpty() || settings.m_contentDir.isEmpty())
    {
        *error = QStringLiteral("--data and --content may not be empty");
        return std::nullopt;
    }
    return settings;
}
