/*
 * Builds a table pairing eight state names with enter and exit operations of Main, and loads it
 * into the state machine as callbacks that look the hub up when they run. The states are added
 * before the initial one is set, since setting it enters it at once.
 */
#include "managers/FSMManager.h"

#include "core/Main.h"

#include <array>

namespace
{
using Action = void (Main::*)();

struct StateActions
{
    const QString& name;
    Action enter;
    Action exit;
};
} // namespace

FSMManager::FSMManager()
{
    const std::array<StateActions, 8> states{{
        {INITIAL_STATE, &Main::OnInitialStateEntered, nullptr},
        {LOGIN_STATE, &Main::OnLoginStateEntered, &Main::OnLoginStateExit},
        {INSTRUCTIONS_STATE, &Main::OnInstructionsStateEntered, nullptr},
        {MAINMENU_STATE, &Main::OnMainMenuStateEnter, &Main::OnMainMenuStateExit},
        {EXPERIENCE_STATE, &Main::OnExperienceStateEnter, &Main::OnExperienceStateExit},
        {CREATENEW_STATE, &Main::OnCreateNewEnter, &Main::OnCreateNewExit},
        {INVITE_STATE, &Main::OnInviteStateEnter, &Main::OnInviteStateExit},
        {DASHBOARD_STATE, &Main::OnDashboardEnter, &Main::OnDashboardExit},
    }};
    for (const auto& state : states)
    {
        // The member pointer is captured by value because the table is a local that ends with the
        // constructor, while the callbacks live on. A null action, such as the exit of "login"'s
        // neighbour "instructions", is passed over.
        const auto call = [](Action action) {
            return [action](const platform::StateTransition&) {
                if (Main* hub = Main::GetInstance(); hub && action)
                    (hub->*action)();
            };
        };
        qvFSM.AddState(state.name, {call(state.enter), call(state.exit), {}, {}});
    }
    // Denied and completed transitions change nothing.
    qvFSM.SetInitialState(INITIAL_STATE);
}

void FSMManager::SwitchState(const QString& name)
{
    if (qvFSM.HasState(name))
        qvFSM.ChangeState(name);
}
