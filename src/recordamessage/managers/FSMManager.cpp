/*
 * Runs the recording experience as a set of named states: each entry and exit becomes a call on
 * RecordAMessageMain, followed by an analytics call where the state has one. The constructor
 * registers states and handlers, InitializeFSM puts the machine in its first state, and
 * SwitchState asks for later changes. The state being left waits in m_strTempPreviousState until
 * the change completes and then becomes the previous state. Entering the final state shuts the
 * manager down, after which requests do nothing.
 */
#include "recordamessage/managers/FSMManager.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "managers/AnalyticsManager.h"
#include "recordamessage/core/RecordAMessageMain.h"

#include <array>

namespace recordamessage
{

namespace
{
using Action = void (RecordAMessageMain::*)();
using Timed = void (AnalyticsManager::*)(const QString& gender);

struct StateActions
{
    // A reference is enough although the lambdas outlive the table: it refers to the static
    // strings of the class, not to anything local to the constructor.
    const QString& name;
    Action enter;
    Timed timedStart;
    Action exit;
    Timed timedEnd;
};

QString Gender()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    return store ? store->LocalUserFBEntry()->Gender() : QString();
}

// Both singletons are looked up at the time of the call, so a missing one drops only its own half.
// The controller acts first and analytics follows, on exits as well as entries.
void Run(Action action, Timed timed)
{
    if (RecordAMessageMain* experience = RecordAMessageMain::GetInstance(); experience && action)
        (experience->*action)();
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance(); analytics && timed)
        (analytics->*timed)(Gender());
}

void Log(const QString& message)
{
    if (Main* hub = Main::GetInstance())
        hub->AddToConsole(message);
}
} // namespace

FSMManager::FSMManager() : ramFSM(std::make_unique<platform::StateMachine>())
{
    using E = RecordAMessageMain;
    using A = AnalyticsManager;
    const std::array<StateActions, 4> states{{
        {INITIAL_STATE, &E::OnInitialStateEnter, nullptr, &E::OnInitialStateExit, nullptr},
        {CHARACTERSELECTION_STATE, &E::OnCharacterSelectionStateEnter, &A::OnCharacterSelectionEnter,
         &E::OnCharacterSelectionStateExit, &A::OnCharacterSelectionExit},
        {RECORDAMESSAGE_STATE, &E::OnRecordMessageStateEnter, &A::OnRecordMessageEnter, &E::OnRecordMessageStateExit,
         &A::OnRecordMessageExit},
        {PLAYBACK_STATE, &E::OnPlaybackStateEnter, &A::OnPlaybackEnter, &E::OnPlaybackStateExit, &A::OnPlaybackExit},
    }};
    for (const auto& state : states)
        ramFSM->AddState(state.name, {[state](const platform::StateTransition&) { Run(state.enter, state.timedStart); },
                                      [state](const platform::StateTransition&) { Run(state.exit, state.timedEnd); },
                                      {},
                                      {}});
    // "final" lets go of the machine before the controller's action, which stops the sounds.
    ramFSM->AddState(FINAL_STATE, {[this](const platform::StateTransition&)
                                   {
                                       // From here on CurrentState gives "" and SwitchState
                                       // returns at once, so OnFinalStateEnter cannot start
                                       // another change through this manager.
                                       DeInitialize();
                                       Run(&E::OnFinalStateEnter, nullptr);
                                   },
                                   [](const platform::StateTransition&) { Run(&E::OnFinalStateExit, nullptr); },
                                   {},
                                   {}});
    ramFSM->m_onTransitionDenied.Connect(m_owner, [](const platform::StateTransition& t)
                                         { Log(QStringLiteral("experience: change to %1 denied").arg(t.toState)); });
    // Copied only now, after the new state's entry: while an action runs it still names the state before the one
    // being left, which is what tells the picker that it comes from playback.
    ramFSM->m_onTransitionComplete.Connect(m_owner, [this](const platform::StateTransition&)
                                           { m_strPreviousState = m_strTempPreviousState; });
}

FSMManager::~FSMManager() = default;

void FSMManager::InitializeFSM()
{
    if (ramFSM)
        ramFSM->SetInitialState(INITIAL_STATE);
}

void FSMManager::SwitchState(const QString& name)
{
    if (!ramFSM)
        return;
    if (!ramFSM->HasState(name))
        return Log(QStringLiteral("experience: no state named %1").arg(name));
    // Read before ChangeState, which moves the machine on. Going from "characterselection" to
    // "recordamessage" stores "characterselection" here, and the completion handler then makes it
    // the previous state.
    m_strTempPreviousState = ramFSM->State();
    ramFSM->ChangeState(name);
}

QString FSMManager::CurrentState() const
{
    return ramFSM ? ramFSM->State() : QString();
}

// A second call finds ramFSM empty and returns; without that check the move below would overwrite
// the parked machine with null and destroy it.
void FSMManager::DeInitialize()
{
    if (!ramFSM)
        return;
    ramFSM->m_onTransitionDenied.DisconnectOwner(m_owner);
    ramFSM->m_onTransitionComplete.DisconnectOwner(m_owner);
    m_releasedFSM = std::move(ramFSM);
}

} // namespace recordamessage
