#include "platform/net/NetworkInformation.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkInformation>
#include <QTimer>

namespace
{
Q_LOGGING_CATEGORY(lcNetworkInformation, "vr.net.information")
}

namespace platform
{

namespace
{
// The system's backend takes from 10 to 90 ms to load (its plugins, and D-Bus where there is one), so it is not loaded
// on the start road: this long after the first question, when start-up is through.
constexpr int BACKEND_DELAY_MS = 1000;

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

void NetworkInformation::ScheduleBackend() const
{
    if (m_backendScheduled || !QCoreApplication::instance())
        return;
    m_backendScheduled = true;
    auto* const self = const_cast<NetworkInformation*>(this);
    QTimer::singleShot(BACKEND_DELAY_MS, QCoreApplication::instance(), [self] { self->LoadBackend(); });
}

void NetworkInformation::LoadBackend()
{
    const bool loaded = QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance();
    m_backendTried = true;
    if (!loaded)
    {
        qCInfo(lcNetworkInformation) << "no network information backend; the device counts as online";
        return;
    }
    auto* const info = QNetworkInformation::instance();
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, info, [this] { Update(); });
    QObject::connect(info, &QNetworkInformation::transportMediumChanged, info, [this] { Update(); });
    // The system's first answer replaces the assumed one. That the way out is Wi-Fi is news to no listener, since
    // being online was assumed already; that the device is offline after all is.
    const std::optional<State> assumed = m_lastAnswer;
    const State now = Current();
    if (assumed && assumed->connected == now.connected)
        return;
    qCInfo(lcNetworkInformation) << "connected:" << now.connected << "by Wi-Fi:" << now.wifi;
    Changed.Emit();
}

NetworkInformation::State NetworkInformation::Current() const
{
    ScheduleBackend();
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
