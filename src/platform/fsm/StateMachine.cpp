#include "platform/fsm/StateMachine.h"

#include <algorithm>

namespace platform
{

void StateMachine::AddState(const QString& name, StateSpec definition)
{
    m_states[name] = std::move(definition);
}

QString StateMachine::ParentOf(const QString& name) const
{
    const auto it = m_states.find(name);
    return it == m_states.end() ? QString() : it->second.parent;
}

QStringList StateMachine::PathToRoot(const QString& name) const
{
    // Only declared states: a parent named but never added has no callbacks and is not a state.
    QStringList path;
    for (QString s = name; HasState(s) && !path.contains(s); s = ParentOf(s))
        path << s;
    return path;
}

void StateMachine::Enter(const QStringList& states, const StateTransition& transition)
{
    for (qsizetype i = 0; i < states.size(); ++i)
    {
        // A change asked for inside an enter callback has run to its end; what was still to enter is stale.
        if (m_state != transition.toState)
            break;
        m_notYetEntered = states.mid(i + 1);
        const auto it = m_states.find(states[i]);
        if (it != m_states.end() && it->second.enter)
            it->second.enter(transition);
    }
    m_notYetEntered.clear();
}

void StateMachine::SetInitialState(const QString& name)
{
    if (!m_state.isEmpty() || !HasState(name))
        return;
    m_state = name;
    const StateTransition t{QString(), name, m_states.at(name).from};
    // Parents first, then the state itself.
    QStringList path = PathToRoot(name);
    std::reverse(path.begin(), path.end());
    Enter(path, t);
    m_onTransitionComplete.Emit(t);
}

bool StateMachine::CanChangeStateTo(const QString& name) const
{
    const auto it = m_states.find(name);
    if (it == m_states.end() || name == m_state)
        return false;
    const QStringList& from = it->second.from;
    return from.isEmpty() || from.contains(ANY_STATE) || from.contains(m_state);
}

bool StateMachine::ChangeState(const QString& name)
{
    const auto target = m_states.find(name);
    const StateTransition t{m_state, name, target == m_states.end() ? QStringList() : target->second.from};
    if (!CanChangeStateTo(name))
    {
        m_onTransitionDenied.Emit(t);
        return false;
    }
    QStringList leaving = PathToRoot(m_state);
    for (const QString& s : m_notYetEntered)
        leaving.removeAll(s);
    const QStringList entering = PathToRoot(name);
    // Exit from the old state up to the first ancestor that the new state shares; the state reads as the old one.
    for (const QString& s : leaving)
    {
        if (entering.contains(s))
            break;
        if (const auto& exit = m_states.at(s).exit)
            exit(t);
    }
    m_state = name;
    // Enter from below the shared ancestor down to the new state; a change asked for inside runs to its end here.
    QStringList toEnter;
    for (const QString& s : entering)
    {
        if (leaving.contains(s))
            break;
        toEnter.prepend(s);
    }
    Enter(toEnter, t);
    m_onTransitionComplete.Emit(t);
    return true;
}

} // namespace platform
