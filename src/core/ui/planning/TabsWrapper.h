#pragma once
// The planning tabs of one planning screen: one of each kind, made together, and in plan order those that the
// mood's plan names.

#include "core/ui/planning/SpriteTabs.h"

#include <vector>

class TabsWrapper
{
public:
    using List = std::vector<SpriteTabs::Ptr>;

    // One recipient tab, one send-date tab and one card name tab, in this order.
    TabsWrapper();

    // Appends to the plan every tab whose name is exactly this one; a name of no tab adds nothing.
    void AddTab(const QString& name);
    // The first tab of the plan with this name, or none.
    SpriteTabs::Ptr GetTabByName(const QString& name) const;
    const List& ListOfTabs() const { return m_lstPlanTabs; }

private:
    List m_lstAllTabs;
    List m_lstPlanTabs;
};
