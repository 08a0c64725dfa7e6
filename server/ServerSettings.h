// The server's settings from its options and an optional INI file; a bad one is one line of error.
#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

struct ServerSettings
{
    // Default push credentials of a local run; the app's default settings carry the same pair.
    static constexpr quint16 DEFAULT_PORT = 8642;
    static constexpr std::chrono::seconds DEFAULT_REQUEST_TIMEOUT{10};

    QHostAddress m_host = QHostAddress::LocalHost;
    quint16 m_port = DEFAULT_PORT;
    QString m_dataDir;
    QString m_contentDir;
    QString m_publicUrl; // empty: made from the address listened on
    // None is built in: without both, the push service turns every registration away.
    QString m_pushKey;
    QString m_pushSecret;
    QString m_maintenanceMode; // "", "maintenance", "major" or "minor"
    QString m_maintenanceText;
    // How long a connection may wait for its next request, and a request's head may take to arrive.
    std::chrono::seconds m_requestTimeout = DEFAULT_REQUEST_TIMEOUT;

    // Reads the arguments; on a bad one, the message to print. `helpText` is set when help was asked for.
    static std::optional<ServerSettings> FromArguments(const QStringList& arguments, QString* error,
                                                       QString* helpText);
};
