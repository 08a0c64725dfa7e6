#pragma once
// The deployment's accounts, keys and addresses, read from an INI file; each address defaults from the server's
// base address. None is built into the code. docs/settings.md lists them.

#include <QString>
#include <QUrl>

#include <optional>

struct AppSettings
{
    inline static const QString DEFAULT_SERVER = QStringLiteral("http://127.0.0.1:8642");

    QUrl serverUrl;
    // The analytics service's application keys, 20 upper-case letters and digits each.
    QString androidAnalyticsKey;
    QString iosAnalyticsKey;
    // A public web page whose reachability tells whether the device is online.
    QUrl connectivityProbeUrl;
    // The app's download link, for both operating systems.
    QUrl downloadAppUrl;
    // The app's web host, which serves the picture of a post that shares the app.
    QUrl webHostUrl;
    // The base address of the share pictures, ending in "/assets/fb-share/".
    QUrl sharePicturesUrl;
    // The profile-picture service: a user's picture is at <address>/<Facebook id>/picture.
    QUrl profilePictureUrl;
    // The e-mail address that a Facebook user record holds when Facebook gives none.
    QString placeholderEmail;
    // Where users write to the people who run the app: the privacy page names it, the review dialog and the login
    // screen's failed panel write to it.
    QString supportEmail;
    // The app's application id at the social network (the people service of the server here).
    QString facebookAppId;
    // The maintenance check, the app's first request: on the server's path /php/maintenance.php.
    QUrl maintenanceUrl;
    // The push service, where iOS device tokens are registered, and its application key and secret (22 characters
    // of the URL-safe Base64 alphabet each); the Android push project's sender id (digits).
    QUrl pushServiceUrl;
    QString pushApplicationKey;
    QString pushApplicationSecret;
    QString pushSenderId;

    // Not a setting but a start option: the person of the people service whom the run's first login is for, as if
    // picked on the login sheet; empty for the sheet.
    QString loginAs;

    // Reads the file (none: defaults only) over the defaults of the server address. On a bad value, returns no
    // settings and puts one line saying why into `error`.
    static std::optional<AppSettings> Load(const QString& iniFile, const QUrl& serverUrl, QString& error);
    static AppSettings Defaults(const QUrl& serverUrl);
};
