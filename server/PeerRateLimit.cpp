#include "PeerRateLimit.h"

#include <algorithm>

namespace
{
// Peers whose budgets are full again are forgotten once the table has grown this large, and then once it doubles.
constexpr qsizetype MIN_FORGET_AT = 1024;
// One host on IPv6 is given a whole /64 network, so that is one peer.
constexpr qsizetype IPV6_HOST_PREFIX_BYTES = 8;
constexpr qsizetype IPV4_BYTES = 4;
} // namespace

PeerRateLimit::PeerRateLimit(int burst, std::chrono::milliseconds refillEvery)
    : m_burstMs(qint64(burst) * refillEvery.count()), m_refillMs(refillEvery.count()), m_forgetAt(MIN_FORGET_AT)
{
    m_clock.start();
}

QByteArray PeerRateLimit::KeyOf(const QHostAddress& peer)
{
    bool isV4 = false;
    const quint32 v4 = peer.toIPv4Address(&isV4);
    if (isV4)
        return QByteArray(reinterpret_cast<const char*>(&v4), IPV4_BYTES);
    const Q_IPV6ADDR v6 = peer.toIPv6Address();
    return QByteArray(reinterpret_cast<const char*>(v6.c), IPV6_HOST_PREFIX_BYTES);
}

bool PeerRateLimit::Take(const QHostAddress& peer)
{
    const qint64 now = NowMs();
    const QByteArray key = KeyOf(peer);
    const qint64 fullAt = std::max(m_fullAt.value(key, now), now);
    if (fullAt + m_refillMs - now > m_burstMs)
        return false;
    m_fullAt.insert(key, fullAt + m_refillMs);
    if (m_fullAt.size() >= m_forgetAt)
        ForgetRefilled(now);
    return true;
}

std::chrono::milliseconds PeerRateLimit::WaitOf(const QHostAddress& peer) const
{
    const qint64 now = NowMs();
    const qint64 fullAt = std::max(m_fullAt.value(KeyOf(peer), now), now);
    return std::chrono::milliseconds(std::max<qint64>(0, fullAt + m_refillMs - now - m_burstMs));
}

void PeerRateLimit::ForgetRefilled(qint64 nowMs)
{
    m_fullAt.removeIf([nowMs](const auto& entry) { return entry.value() <= nowMs; });
    m_forgetAt = std::max(MIN_FORGET_AT, m_fullAt.size() * 2);
}
