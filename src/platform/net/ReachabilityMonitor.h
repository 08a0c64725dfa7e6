#pragma once
// Finds out once whether a web address answers at all within a time limit, and says so through a signal; a stopped
// or destroyed monitor says nothing.

#include "platform/motion/Owner.h"
#include "platform/motion/Signal.h"
#include "platform/net/HttpClient.h"

#include <QUrl>

namespace platform
{

class ReachabilityMonitor : public Owner
{
public:
    static constexpr qint64 DEFAULT_TIME_LIMIT_MS = 10000;

    explicit ReachabilityMonitor(QUrl url, qint64 timeLimitMs = DEFAULT_TIME_LIMIT_MS);

    // Asks the address; starting again while asking begins a new question.
    void Start();
    void Stop();
    bool IsRunning() const { return m_call != 0 && m_client.IsPending(m_call); }
    const QUrl& Url() const { return m_url; }

    // Raised once a start: true when any HTTP answer came, whatever its status.
    Signal<bool> StatusChanged;

private:
    void Report(bool reachable);

    QUrl m_url;
    HttpClient m_client;
    HttpClient::CallId m_call = 0;
};

} // namespace platform
