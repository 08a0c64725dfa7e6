#pragma once
// Whether the device is online at all and whether by Wi-Fi, with a signal when either changes; what the system cannot
// tell counts as online, and so does the time before its backend has loaded, which is a second after the first
// question; a server on loopback makes the device online, and tests can force either state.

#include "platform/motion/Signal.h"

#include <QUrl>

#include <optional>

namespace platform
{

class NetworkInformation
{
public:
    static NetworkInformation& Instance();

    // Forced offline wins over everything, a server on loopback included: it stands for a device with no network.
    bool IsConnected() const;
    // Only when the system names Wi-Fi as the way out (or the state is forced online).
    bool IsConnectedByWifi() const;

    // The app's server; one on a loopback address is always reachable, whatever the system says.
    void SetServerAddress(const QUrl& server);
    // Tests: true and false force online (by Wi-Fi) and offline; none hands the answer back to the system.
    void Force(std::optional<bool> online);

    // Raised after IsConnected or IsConnectedByWifi has changed; when the backend loads, only if it differs on being
    // online at all, which was assumed until then: that the way out is Wi-Fi is news to no listener.
    Signal<> Changed;
    // Whether the system's backend has been asked for, whether or not there is one.
    bool HasTriedBackend() const { return m_backendTried; }

private:
    NetworkInformation() = default;
    struct State
    {
        bool connected;
        bool wifi;
        bool operator==(const State&) const = default;
    };
    // The answer now; it is noted, so that a change from what was last answered can be told.
    State Current() const;
    // Has the system's backend loaded a while after the first question, once an application object exists to carry
    // its signals.
    void ScheduleBackend() const;
    void LoadBackend();
    // Raises Changed when the answer now differs from the one last given.
    void Update();

    std::optional<bool> m_forced;
    bool m_serverOnLoopback = false;
    mutable bool m_backendScheduled = false;
    bool m_backendTried = false;
    mutable std::optional<State> m_lastAnswer;
};

} // namespace platform
