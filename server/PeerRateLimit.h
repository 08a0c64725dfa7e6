// A budget of attempts for each peer that refills at a steady pace: a short burst passes, a sustained run does not.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <chrono>

class PeerRateLimit
{
public:
    PeerRateLimit(int burst, std::chrono::milliseconds refillEvery);

    // Takes one attempt from the peer's budget; false, taking nothing, when none is left.
    bool Take(const QHostAddress& peer);
    // How long the peer waits for its next attempt; zero when it has one.
    std::chrono::milliseconds WaitOf(const QHostAddress& peer) const;

private:
    static QByteArray KeyOf(const QHostAddress& peer);
    qint64 NowMs() const { return m_clock.elapsed(); }
    void ForgetRefilled(qint64 nowMs);

    qint64 m_burstMs;
    qint64 m_refillMs;
    // For each peer, when its budget is full again: each attempt moves it one refill later.
    QHash<QByteArray, qint64> m_fullAt;
    qsizetype m_forgetAt;
    QElapsedTimer m_clock;
};
