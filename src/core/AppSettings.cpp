/*
 * Builds the settings in two layers: defaults derived from the server's address, then the values
 * of an INI file over them. Load checks each group of values by its own rule and stops at the
 * first bad one with a message naming it. Settings are returned only when all checks pass, so a
 * caller never gets a half-read set.
 */
#include "core/AppSettings.h"

#include "platform/net/HttpClient.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace
{
const QRegularExpression ANALYTICS_KEY(QStringLiteral("^[A-Z0-9]{20}$"));
const QRegularExpression EMAIL_ADDRESS(QStringLiteral("^[^@\\s]+@[^@\\s]+$"));
const QString SHARE_PICTURES_PATH = QStringLiteral("/assets/fb-share/");
const QString PLACEHOLDER_EMAIL_USER = QStringLiteral("no-email@");
const QString SUPPORT_EMAIL_USER = QStringLiteral("support@");
const QString DEFAULT_FACEBOOK_APP_ID = QStringLiteral("local");
const QRegularExpression FACEBOOK_APP_ID(QStringLiteral("^[A-Za-z0-9_.-]{1,64}$"));
const QString MAINTENANCE_PATH = QStringLiteral("/php/maintenance.php");
const QRegularExpression PUSH_CREDENTIAL(QStringLiteral("^[A-Za-z0-9_-]{22}$"));
const QRegularExpression SENDER_ID(QStringLiteral("^[0-9]+$"));

// Appends a path that starts with a slash to the base's own path. One trailing slash of the base
// is dropped so that none doubles: "/app/" and "/download" give "/app/download", and an empty base
// path gives "/download".
QUrl Under(const QUrl& base, const QString& path)
{
    QUrl url = base;
    url.setPath(base.path().chopped(base.path().endsWith('/') ? 1 : 0) + path);
    return url;
}

} // namespace

AppSettings AppSettings::Defaults(const QUrl& serverUrl)
{
    AppSettings s;
    s.serverUrl = serverUrl;
    s.connectivityProbeUrl = Under(serverUrl, "/");
    s.downloadAppUrl = Under(serverUrl, "/download");
    s.webHostUrl = serverUrl;
    s.sharePicturesUrl = Under(serverUrl, SHARE_PICTURES_PATH);
    s.profilePictureUrl = serverUrl;
    // Only the host goes into the e-mail addresses; a port in the server's address is left out.
    s.placeholderEmail = PLACEHOLDER_EMAIL_USER + serverUrl.host();
    s.supportEmail = SUPPORT_EMAIL_USER + serverUrl.host();
    s.facebookAppId = DEFAULT_FACEBOOK_APP_ID;
    s.maintenanceUrl = Under(serverUrl, MAINTENANCE_PATH);
    s.pushServiceUrl = serverUrl;
    return s;
}

std::optional<AppSettings> AppSettings::Load(const QString& iniFile, const QUrl& serverUrl, QString& error)
{
    // Tested before anything else because every default address is derived from this one.
    if (!platform::HttpClient::IsWebAddress(serverUrl))
    {
        error = QStringLiteral("--server must be an http or https address: %1").arg(serverUrl.toString());
        return std::nullopt;
    }
    AppSettings s = Defaults(serverUrl);
    // Without a file the defaults are the whole result, and the checks below are not run.
    if (iniFile.isEmpty())
        return s;
    // QSettings treats a file that does not exist as an empty one without reporting an error, so a
    // mistyped name has to be caught here.
    if (!QFileInfo(iniFile).isReadable())
    {
        error = QStringLiteral("cannot read the settings file %1").arg(iniFile);
        return std::nullopt;
    }
    QSettings ini(iniFile, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
    {
        error = QStringLiteral("the settings file %1 is not a valid INI file").arg(iniFile);
        return std::nullopt;
    }

    // Keys and ids, each empty or of its form.
    struct Text
    {
        const char* name;
        // Points into the settings being built, so the loop below fills the fields directly.
        QString* value;
        const QRegularExpression& form;
        const char* formWords;
    };
    for (const Text& text :
         {Text{"analytics/androidKey", &s.androidAnalyticsKey, ANALYTICS_KEY, "20 upper-case letters and digits"},
          Text{"analytics/iosKey", &s.iosAnalyticsKey, ANALYTICS_KEY, "20 upper-case letters and digits"},
          Text{"push/applicationKey", &s.pushApplicationKey, PUSH_CREDENTIAL,
               "22 characters of letters, digits, - and _"},
          Text{"push/applicationSecret", &s.pushApplicationSecret, PUSH_CREDENTIAL,
               "22 characters of letters, digits, - and _"},
          Text{"push/senderId", &s.pushSenderId, SENDER_ID, "digits"}})
    {
        *text.value = ini.value(text.name).toString();
        // A key the file leaves out reads as an empty string and passes; only a value that is
        // given must have the form.
        if (!text.value->isEmpty() && !text.form.match(*text.value).hasMatch())
        {
            error = QStringLiteral("%1 must be %2").arg(text.name, text.formWords);
            return std::nullopt;
        }
    }

    for (auto [name, url] :
         {std::pair{"network/probeUrl", &s.connectivityProbeUrl}, std::pair{"app/downloadUrl", &s.downloadAppUrl},
          std::pair{"app/webHostUrl", &s.webHostUrl}, std::pair{"app/sharePicturesUrl", &s.sharePicturesUrl},
          std::pair{"facebook/pictureUrl", &s.profilePictureUrl}, std::pair{"server/maintenanceUrl", &s.maintenanceUrl},
          std::pair{"push/serviceUrl", &s.pushServiceUrl}})
    {
        // Without this test an address missing from the file would replace its default with an
        // empty one.
        if (!ini.contains(name))
            continue;
        *url = QUrl(ini.value(name).toString());
        if (!platform::HttpClient::IsWebAddress(*url))
        {
            error = QStringLiteral("%1 must be an http or https address").arg(name);
            return std::nullopt;
        }
    }
    // Checked after the loop, so it holds for the default as well as for an address from the file.
    // A path such as "/cdn/assets/fb-share/" passes; without the last slash it is refused.
    if (!s.sharePicturesUrl.path().endsWith(SHARE_PICTURES_PATH))
    {
        error = QStringLiteral("app/sharePicturesUrl must end in %1").arg(SHARE_PICTURES_PATH);
        return std::nullopt;
    }

    for (auto [name, email] :
         {std::pair{"facebook/placeholderEmail", &s.placeholderEmail}, std::pair{"app/supportEmail", &s.supportEmail}})
    {
        *email = ini.value(name, *email).toString();
        // The default goes through the same check, since it is put together from the server's
        // host.
        if (!EMAIL_ADDRESS.match(*email).hasMatch())
        {
            error = QStringLiteral("%1 must be an e-mail address").arg(name);
            return std::nullopt;
        }
    }
    s.facebookAppId = ini.value("facebook/appId", s.facebookAppId).toString();
    // Leaving the key out keeps the default, but a key present with an empty value is refused: the
    // form asks for at least one character.
    if (!FACEBOOK_APP_ID.match(s.facebookAppId).hasMatch())
    {
        error = QStringLiteral("facebook/appId must be 1 to 64 letters, digits, '.', '_' or '-'");
        return std::nullopt;
    }
    return s;
}
