#pragma once
// The app's navigation states. Each state's enter and exit actions are operations of the hub; any state may be
// left for any other, and a switch to the current state is refused.

#include "platform/fsm/StateMachine.h"

#include <QString>

class FSMManager
{
public:
    inline static const QString INITIAL_STATE = QStringLiteral("initial");
    inline static const QString LOGIN_STATE = QStringLiteral("login");
    inline static const QString INSTRUCTIONS_STATE = QStringLiteral("instructions");
    inline static const QString MAINMENU_STATE = QStringLiteral("mainmenu");
    inline static const QString EXPERIENCE_STATE = QStringLiteral("experience");
    inline static const QString CREATENEW_STATE = QStringLiteral("createnew");
    inline static const QString INVITE_STATE = QStringLiteral("invite");
    inline static const QString DASHBOARD_STATE = QStringLiteral("dashboard");

    // Adds the states and enters "initial" at once, which runs its enter action inside the constructor.
    FSMManager();
    // A name that is not one of the states does nothing.
    void SwitchState(const QString& name);
    const QString& CurrentState() const { return qvFSM.State(); }

private:
    platform::StateMachine qvFSM;
    platform::Owner m_owner;
};
