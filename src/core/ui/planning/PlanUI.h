#pragma once
// The planning screen of a new card: a row of tab icons over the tab in view, one tab for each name of the mood's
// plan criteria, in that order. The tabs' own controls move forward and complete the plan; the icons only lead
// back to a tab already passed.

#include "core/ui/UIBase.h"
#include "core/ui/planning/TabsWrapper.h"

#include <QStringList>

#include <memory>
#include <vector>

class PlanUI : public UIBase
{
public:
    // A tab's icon is the drawn clip of this symbol: the prefix, the plan name and the suffix.
    inline static const QString ICON_SYMBOL_PREFIX = QStringLiteral("com.vedezovivir.");
    inline static const QString ICON_SYMBOL_SUFFIX = QStringLiteral("tab");
    inline static const QString TAB_SELECTED = QStringLiteral("TabSelected");
    inline static const QString TAB_DESELECTED = QStringLiteral("TabDeselected");
    inline static const QString PLAN_BACK_TITLE = QStringLiteral("Delete Message?");
    inline static const QString PLAN_BACK_MESSAGE =
        QStringLiteral("Going Back will result in you losing the message you recorded.");
    // Layout, in shares of the screen: the icon row's height and place, the tab's width and place.
    static constexpr double TABS_HOLDER_HEIGHT_PERCENT = 12.32;
    static constexpr double TABS_HOLDER_TOP_PERCENT = 10.21;
    static constexpr double CONTENT_WIDTH_PERCENT = 90;
    static constexpr double CONTENT_TOP_PERCENT = 28.17;
    // Pixels between two icons.
    static constexpr double ICON_GAP = 10;

    // The plan criteria cut at each comma, untrimmed; an empty rest after a final comma adds no name.
    static QStringList GetTabName(const QString& criteria);
    // The drawn icon of a plan name, looked up by its symbol; none for a name without one.
    static platform::MovieClip::Ptr MakeTabIcon(const QString& planName);

    void ProceedToNextTab();
    void GoBackToPreviousTab();
    // The friends' details are synced: the recipient tab hides its sync button.
    void FriendsBirthdayPermissionUpdated();

    int CurrentIndex() const { return m_iCurrentTabIndex; }
    const std::shared_ptr<TabsWrapper>& Tabs() const { return m_tabsWrapper; }
    const std::vector<platform::MovieClip::Ptr>& Icons() const { return m_lstIcons; }

protected:
    void Build() override;
    void TearDown() override;

private:
    // The plan's names, without those that name no tab or a tab already in the plan, so that tab i and icon i
    // stay together; a plan left without a tab gets the card name tab, so that the card can still be made.
    QStringList UsablePlanNames() const;
    void SwitchTab(int index);
    void OnIconClicked(int index);

    QStringList m_lstPlanNames;
    std::shared_ptr<TabsWrapper> m_tabsWrapper;
    int m_iCurrentTabIndex = -1;
    platform::MovieClip::Ptr m_planMC;
    platform::DisplayContainer::Ptr m_iconRow;
    std::vector<platform::MovieClip::Ptr> m_lstIcons;
};
