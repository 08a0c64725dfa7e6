#pragma once
// The experience's own state machine: its five states, the controller's action on each entry and exit, a timed
// analytics event for the three states the user sees, and the state before the one being left.

#include "platform/fsm/StateMachine.h"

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
    QString CurrentState() const;
    const QString& PreviousState() const { return m_strPreviousState; }
    void DeInitialize();

private:
    std::unique_ptr<platform::StateMachine> ramFSM;
    QString m_strTempPreviousState;
    QString m_strPreviousState;
};

} // namespace recordamessage
