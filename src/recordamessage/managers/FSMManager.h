#pragma once
// The experience's own state machine: its five states, the controller's action on each entry and exit, a timed
// analytics event for the three states the user sees, and the state before the one being left.

#include "platform/fsm/StateMachine.h"
#include "platform/motion/Owner.h"

#include <QString>

#include <memory>

namespace recordamessage
{

class FSMManager
{
public:
    inline static const QString INITIAL_STATE = QStringLiteral("initial");
    inline static const QString CHARACTERSELECTION_STATE = QStringLiteral("characterselection");
    inline static const QString RECORDAMESSAGE_STATE = QStringLiteral("recordamessage");
    inline static const QString PLAYBACK_STATE = QStringLiteral("playback");
    inline static const QString FINAL_STATE = QStringLiteral("final");

    FSMManager();
    ~FSMManager();

    void InitializeFSM();
    void SwitchState(const QString& name);
    // "" once the machine has been let go of.
    QString CurrentState() const;
    const QString& PreviousState() const { return m_strPreviousState; }
    void DeInitialize();

private:
    platform::Owner m_owner;
    std::unique_ptr<platform::StateMachine> ramFSM;
    // DeInitialize runs inside the machine's own change to "final", which still has its last step to take: the
    // machine is let go of with the manager, not while it is at work.
    std::unique_ptr<platform::StateMachine> m_releasedFSM;
    QString m_strTempPreviousState;
    QString m_strPreviousState;
};

} // namespace recordamessage
