/*
 * Turns the outcome of one HEAD request at a time into a true or false signal.
 */
#include "platform/net/ReachabilityMonitor.h"

namespace platform
{

ReachabilityMonitor::ReachabilityMonitor(QUrl url, qint64 timeLimitMs) : m_url(std::move(url)), m_client(timeLimitMs) {}

void ReachabilityMonitor::Start()
{
    Stop();
    m_call = m_client.Head(
        m_url, *this, [this](int) { Report(true); }, [this](const QString&) { Report(false); });
}

void ReachabilityMonitor::Stop()
{
    m_client.Cancel(m_call);
    m_call = 0;
}

void ReachabilityMonitor::Report(bool reachable)
{
    // Cleared before the signal, so that a listener calling Start keeps its new call's id.
    m_call = 0;
    StatusChanged.Emit(reachable);
}

} // namespace platform
