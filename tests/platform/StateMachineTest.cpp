// The hierarchical state machine: the order of exits, entries and completions, and what the current state reads as.

#include "platform/fsm/StateMachine.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace platform;

// Every report of the machine goes into the one m_log in the order it happens, so a test that
// compares the whole list checks the order of the calls as well as their content.
class StateMachineTest : public testing::Test
{
protected:
    // A state that notes its exits and entries together with what the machine's state reads as at the time.
    void Add(const QString& name, QStringList from = {}, const QString& parent = {})
    {
        StateMachine::StateSpec definition;
        // State() is asked when the lambda runs, not when it is built, so the log shows where in a
        // change the name switches: an exit still reads the old state, an entry already the new
        // one.
        definition.enter = [this, name](const StateTransition&) { m_log << "enter " + name + " in " + m_fsm.State(); };
        definition.exit = [this, name](const StateTransition&) { m_log << "exit " + name + " in " + m_fsm.State(); };
        // An empty list lets the state be entered from any other; a list with names lets it be
        // entered only from those.
        definition.from = std::move(from);
        definition.parent = parent;
        m_fsm.AddState(name, std::move(definition));
    }
    void SetUp() override
    {
        // Connected before a test sets the initial state, because that first entry also reports a
        // completion.
        m_fsm.m_onTransitionComplete.Connect(
            m_owner, [this](const StateTransition& t)
            { m_log << "complete " + t.fromState + ">" + t.toState + " in " + m_fsm.State(); });
        m_fsm.m_onTransitionDenied.Connect(m_owner, [this](const StateTransition& t)
                                           { m_log << "denied " + t.fromState + ">" + t.toState; });
    }

    StateMachine m_fsm;
    Owner m_owner;
    QStringList m_log;
};

TEST_F(StateMachineTest, InitialStateIsEnteredAtOnceThenCompleted)
{
    Add("idle");
    m_fsm.SetInitialState("idle");
    // Nothing stands before the ">" because the first transition has an empty fromState.
    EXPECT_EQ(m_log, (QStringList{"enter idle in idle", "complete >idle in idle"}));
}

TEST_F(StateMachineTest, ExitsTheOldStateThenEntersTheNewThenCompletes)
{
    Add("idle");
    Add("playing");
    m_fsm.SetInitialState("idle");
    m_log.clear();
    EXPECT_TRUE(m_fsm.ChangeState("playing"));
    EXPECT_EQ(m_log,
              (QStringList{"exit idle in idle", "enter playing in playing", "complete idle>playing in playing"}));
}

// The inner change is not queued. It runs to its own completion within the ChangeState call of the
// entry, and only then does the outer change report that it is complete.
TEST_F(StateMachineTest, AChangeAskedForInsideAnEntryRunsCompletelyFirst)
{
    Add("idle");
    Add("final");
    StateMachine::StateSpec loading;
    loading.enter = [this](const StateTransition&)
    {
        m_log << "enter loading";
        m_fsm.ChangeState("final");
    };
    // This exit runs while the entry of the same state is still on the call stack, so an entry
    // that changes state must expect to be left before it returns.
    loading.exit = [this](const StateTransition&) { m_log << "exit loading in " + m_fsm.State(); };
    m_fsm.AddState("loading", loading);
    m_fsm.SetInitialState("idle");
    m_log.clear();

    m_fsm.ChangeState("loading");
    EXPECT_EQ(m_log,
              (QStringList{"exit idle in idle", "enter loading", "exit loading in loading", "enter final in final",
                           "complete loading>final in final", "complete idle>loading in final"}));
    // The outer completion comes last and names "loading" as its target, yet the machine stays in
    // "final". A listener that wants the current state has to read State(), not toState.
    EXPECT_EQ(m_fsm.State(), "final");
}

// Parents are entered before their children, and State() names the target, "menu", from the first
// parent's entry on. When that entry asks for "final", only "screen" has been entered, so only
// "screen" is left.
TEST_F(StateMachineTest, AChangeAskedForInsideAParentsEntryStopsTheOuterEntries)
{
    Add("idle");
    Add("final");
    StateMachine::StateSpec screen;
    screen.enter = [this](const StateTransition&)
    {
        m_log << "enter screen in " + m_fsm.State();
        m_fsm.ChangeState("final");
    };
    screen.exit = [this](const StateTransition&) { m_log << "exit screen in " + m_fsm.State(); };
    m_fsm.AddState("screen", screen);
    Add("menu", {}, "screen");
    m_fsm.SetInitialState("idle");
    m_log.clear();

    // The menu was never entered, so it is neither left nor entered late.
    m_fsm.ChangeState("menu");
    EXPECT_EQ(m_log,
              (QStringList{"exit idle in idle", "enter screen in menu", "exit screen in menu", "enter final in final",
                           "complete menu>final in final", "complete idle>menu in final"}));
    EXPECT_EQ(m_fsm.State(), "final");
}

// The three refusals differ: "idle" is the current state, "playing" lists only "recording" as its
// source, and "missing" was never added. Each returns false and reports a denial, with no exit or
// entry run.
TEST_F(StateMachineTest, RefusesTheCurrentStateAndStatesNotAllowedFromIt)
{
    Add("idle");
    Add("recording", {"idle"});
    Add("playing", {"recording"});
    m_fsm.SetInitialState("idle");
    m_log.clear();

    EXPECT_FALSE(m_fsm.ChangeState("idle"));
    EXPECT_FALSE(m_fsm.ChangeState("playing"));
    EXPECT_FALSE(m_fsm.ChangeState("missing"));
    EXPECT_EQ(m_log, (QStringList{"denied idle>idle", "denied idle>playing", "denied idle>missing"}));
    EXPECT_EQ(m_fsm.State(), "idle");
    EXPECT_FALSE(m_fsm.HasState("missing"));
    // "recording" lists "idle" as a source, so this also shows that the refusals left the machine
    // able to move on.
    EXPECT_TRUE(m_fsm.ChangeState("recording"));
}

// A change leaves states from the inside out up to the nearest parent both sides share, then
// enters downwards from there. From "play" to "shop" that parent is "app", so "play" and "game"
// are left and "app" is not touched.
TEST_F(StateMachineTest, EntersAndExitsOnlyTheParentsThatChange)
{
    Add("app");
    Add("game", {}, "app");
    Add("menu", {}, "game");
    Add("play", {}, "game");
    Add("shop", {}, "app");
    m_fsm.SetInitialState("menu");
    // The fourth entry, the completion, is cut off here; only the order from the outermost parent
    // inwards matters.
    EXPECT_EQ(m_log.mid(0, 3), (QStringList{"enter app in menu", "enter game in menu", "enter menu in menu"}));
    m_log.clear();

    m_fsm.ChangeState("play");
    EXPECT_EQ(m_log, (QStringList{"exit menu in menu", "enter play in play", "complete menu>play in play"}));
    m_log.clear();
    m_fsm.ChangeState("shop");
    EXPECT_EQ(m_log, (QStringList{"exit play in play", "exit game in play", "enter shop in shop",
                                  "complete play>shop in shop"}));
}

// Both states name the same parent that was never added. Moving between them must neither register
// that name nor make it a state that can be changed to.
TEST_F(StateMachineTest, AParentThatIsNoStateIsNotMadeOne)
{
    Add("idle", {}, "nowhere");
    Add("busy", {}, "nowhere");
    m_fsm.SetInitialState("idle");
    m_fsm.ChangeState("busy");
    EXPECT_FALSE(m_fsm.HasState("nowhere"));
    EXPECT_FALSE(m_fsm.ChangeState("nowhere"));
}
