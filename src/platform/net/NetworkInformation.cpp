#include "platform/net/NetworkInformation.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkInformation>

namespace
{
Q_LOGGING_CATEGORY(lcNetworkInformation, "vr.net.information")
}

namespace platform
{

namespace
{
bool IsLoopback(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
} // namespace

NetworkInformation& NetworkInformation::Instance()
{
    static NetworkInformation s_instance;
    return s_instance;
}

void NetworkInformation::LoadBackend() const
{
    if (m_backendTried || !QCoreApplication::instance())
        return;
    m_backendTried = true;
    if (!QNetworkInformation::loadDefaultBackend() || !QNetworkInformation::instance())
    {
        qCInfo(lcNetworkInformation) << "no network information backend; the device counts as online";
        return;
    }
    auto* const info = QNetworkInformation::instance();
    auto* const self = const_cast<NetworkInformation*>(this);
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, info, [self] { self->Update(); });
    QObject::connect(info, &QNetworkInformation::transportMediumChanged, info, [self] { self->Update(); });
}

NetworkInformation::State NetworkInformation::Current() const
{
    LoadBackend();
    const auto* const info = QNetworkInformation::instance();
    State state{true, false};
    if (m_forced)
        state = {*m_forced, *m_forced};
    else if (info)
    {
        // Unknown means the system cannot tell, not that it is offline; a local network may still hold our server.
        const bool up = info->reachability() != QNetworkInformation::Reachability::Disconnected;
        state = {up || m_serverOnLoopback, up && info->transportMedium() == QNetworkInformation::TransportMedium::WiFi};
    }
    m_lastAnswer = state;
    return state;
}

bool NetworkInformation::IsConnected() const
{
    return Current().connected;
}

bool NetworkInformation::IsConnectedByWifi() const
{
    return Current().wifi;
}

void NetworkInformation::SetServerAddress(const QUrl& server)
{
    Current();
    m_serverOnLoopback = IsLoopback(server);
    Update();
}

void NetworkInformation::Force(std::optional<bool> online)
{
    Current();
    m_forced = online;
    Update();
}

void NetworkInformation::Update()
{
    const std::optional<State> before = m_lastAnswer;
    const State now = Current();
    if (before == now)
        return;
    qCInfo(lcNetworkInformation) << "connected:" << now.connected << "by Wi-Fi:" << now.wifi;
    Changed.Emit();
}

} // namespace platform
