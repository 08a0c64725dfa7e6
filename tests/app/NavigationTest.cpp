/*
 * Walks the app through its states and checks after each step that the timed analytics event of
 * the state just entered is the only one running. The count is taken from the whole log each time,
 * so an event left open shows at the later steps too.
 */
#include "ShellFixture.h"

#include <QMap>

namespace
{
class NavigationTest : public ShellFixture
{
protected:
    // How many of each timed event are running, by the analytics lines.
    QMap<QString, int> Running() const
    {
        QMap<QString, int> running;
        for (const auto& line : Analytics())
        {
            const QString name = line["name"].toString();
            if (line["kind"] == "timed-start")
                ++running[name];
            else if (line["kind"] == "timed-end")
                --running[name];
        }
        // Balanced events drop out, while an end without a start stays as -1 and fails the
        // comparison.
        running.removeIf([](const auto& entry) { return entry.value() == 0; });
        return running;
    }
};
} // namespace

TEST_F(NavigationTest, EveryTimedEventAStateStartsEndsWhenTheStateIsLeft)
{
    // The experience state expects no running event, and the home and login states come twice to
    // show that their events can start again.
    const QList<QPair<QString, QString>> walk{
        {FSMManager::LOGIN_STATE, AnalyticsManager::STATE_LOGIN},
        {FSMManager::MAINMENU_STATE, AnalyticsManager::STATE_MAINMENU},
        {FSMManager::DASHBOARD_STATE, AnalyticsManager::STATE_DASHBOARD},
        {FSMManager::CREATENEW_STATE, AnalyticsManager::STATE_PLAN},
        {FSMManager::INVITE_STATE, AnalyticsManager::STATE_INVITE},
        {FSMManager::EXPERIENCE_STATE, {}},
        {FSMManager::MAINMENU_STATE, AnalyticsManager::STATE_MAINMENU},
        {FSMManager::LOGIN_STATE, AnalyticsManager::STATE_LOGIN},
    };
    for (const auto& [state, event] : walk)
    {
        Enter(state);
        const QMap<QString, int> expected = event.isEmpty() ? QMap<QString, int>{} : QMap<QString, int>{{event, 1}};
        EXPECT_EQ(Running(), expected) << state.toStdString();
    }
}
