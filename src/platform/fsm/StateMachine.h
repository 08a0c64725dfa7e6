#pragma once
// A hierarchical state machine: named states with enter and exit callbacks, an optional list of the states they
// may be entered from, and an optional parent. A refused change raises "transition denied"; a change runs the old
// state's exit, then the new state's enter, and only then raises "transition complete".

#include "platform/motion/Signal.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace platform
{

struct StateTransition
{
    QString fromState;
    QString toState;
    QStringList allowedFrom;
};

class StateMachine
{
public:
    inline static const QString TRANSITION_DENIED = QStringLiteral("transition denied");
    inline static const QString TRANSITION_COMPLETE = QStringLiteral("transition complete");
    // An allowed-from list holding this admits every state.
    inline static const QString ANY_STATE = QStringLiteral("*");

    struct StateSpec
    {
        std::function<void(const StateTransition&)> enter;
        std::function<void(const StateTransition&)> exit;
        QStringList from; // empty: any state
        QString parent;
    };

    void AddState(const QString& name, StateSpec definition);
    bool HasState(const QString& name) const { return m_states.contains(name); }
    // Enters the first state at once, inside the caller, and raises "transition complete".
    void SetInitialState(const QString& name);
    // Returns whether the change was carried out.
    bool ChangeState(const QString& name);
    bool CanChangeStateTo(const QString& name) const;
    const QString& State() const { return m_state; }
    QString ParentOf(const QString& name) const;

    Signal<const StateTransition&> m_onTransitionDenied;
    Signal<const StateTransition&> m_onTransitionComplete;

private:
    QStringList PathToRoot(const QString& name) const;
    // Runs the enter callbacks of these states in order, until one of them changes the state elsewhere.
    void Enter(const QStringList& states, const StateTransition& transition);

    std::map<QString, StateSpec> m_states;
    QString m_state;
    // While a change enters its states, those still to be entered: a change asked for meanwhile does not exit them.
    QStringList m_notYetEntered;
};

} // namespace platform
