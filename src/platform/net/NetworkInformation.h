#pragma once
// Whether the device is online at all and whether by Wi-Fi, with a signal when either changes; what the system cannot
// tell counts as online, a server on loopback makes the device online, and tests can force either state.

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

    // Raised after IsConnected or IsConnectedByWifi has changed.
    Signal<> Changed;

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
    // Loads the system's backend when first asked, once an application object exists to carry its signals.
    void LoadBackend() const;
    // Raises Changed when the answer now differs from the one last given.
    void Update();

    std::optional<bool> m_forced;
    bool m_serverOnLoopback = false;
    mutable bool m_backendTried = false;
    mutable std::optional<State> m_lastAnswer;
};

} // namespace platform
