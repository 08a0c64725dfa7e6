/*
 * Makes one tab of each kind and lists the plan as further pointers to those same tabs. Adding a
 * name twice therefore lists one tab twice; PlanUI filters out repeated names before it adds them.
 */
#include "core/ui/planning/TabsWrapper.h"

#include "core/ui/planning/EndDateTab.h"
#include "core/ui/planning/SessionNameTab.h"
#include "core/ui/planning/TLODetailsTab.h"

TabsWrapper::TabsWrapper()
    : m_lstAllTabs{std::make_shared<TLODetailsTab>(), std::make_shared<EndDateTab>(),
                   std::make_shared<SessionNameTab>()}
{
}

void TabsWrapper::AddTab(const QString& name)
{
    for (const auto& tab : m_lstAllTabs)
        if (tab->Name() == name)
            m_lstPlanTabs.push_back(tab);
}

SpriteTabs::Ptr TabsWrapper::GetTabByName(const QString& name) const
{
    for (const auto& tab : m_lstPlanTabs)
        if (tab->Name() == name)
            return tab;
    return nullptr;
}
