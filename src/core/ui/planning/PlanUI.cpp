#include "core/ui/planning/PlanUI.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/entries/MoodEntry.h"
#include "core/ui/overlays/ConfirmationUI.h"
#include "core/ui/planning/SessionNameTab.h"
#include "core/ui/planning/TLODetailsTab.h"
#include "core/utilities/Art.h"
#include "core/utilities/Controls.h"
#include "managers/UtilitiesManager.h"
#include "platform/display/art/ArtLibrary.h"

using namespace platform;

namespace
{
constexpr double FULL_PERCENT = 100;
} // namespace

QStringList PlanUI::GetTabName(const QString& criteria)
{
    QStringList names;
    QString rest = criteria;
    while (true)
    {
        const auto comma = rest.indexOf(QLatin1Char(','));
        if (comma < 0)
        {
            if (!rest.isEmpty() || names.isEmpty())
                names << rest;
            break;
        }
        names << rest.left(comma);
        rest = rest.mid(comma + 1);
        if (rest.isEmpty())
            break;
    }
    return names;
}

MovieClip::Ptr PlanUI::MakeTabIcon(const QString& planName)
{
    // The symbol's short name is the clip's name in the app's art.
    const QString symbol = ICON_SYMBOL_PREFIX + planName + ICON_SYMBOL_SUFFIX;
    const QString clipName = symbol.mid(ICON_SYMBOL_PREFIX.size());
    if (planName.isEmpty() || !ArtLibrary::App().Template(clipName))
        return nullptr;
    return art::Load(clipName);
}

QStringList PlanUI::UsablePlanNames() const
{
    QStringList usable;
    TabsWrapper probe;
    for (const QString& name : GetTabName(VozuRedaruv::GetInstance()->SelectedMoodEntry()->PlanCriteria()))
    {
        const int before = static_cast<int>(probe.ListOfTabs().size());
        if (usable.contains(name))
            continue;
        probe.AddTab(name);
        if (static_cast<int>(probe.ListOfTabs().size()) > before)
            usable << name;
    }
    if (usable.isEmpty())
        usable << SessionNameTab::TAB_NAME;
    return usable;
}

void PlanUI::Build()
{
    Main* hub = Main::GetInstance();
    auto* utilities = UtilitiesManager::GetInstance();
    m_lstPlanNames = UsablePlanNames();
    m_tabsWrapper = std::make_shared<TabsWrapper>();
    m_lstIcons.clear();
    m_iconRow = DisplayContainer::Create();

    double x = 0;
    for (int i = 0; i < m_lstPlanNames.size(); ++i)
    {
        const QString& name = m_lstPlanNames.at(i);
        m_tabsWrapper->AddTab(name);
        // Every usable name has its icon; an empty clip keeps tab i and icon i together should one be missing.
        auto icon = MakeTabIcon(name);
        if (!icon)
            icon = MovieClip::Create();
        m_iconRow->AddChild(icon);
        icon->GotoAndStop(TAB_DESELECTED);
        const QRectF drawn = icon->BoundsIn(m_iconRow.get());
        icon->SetPosition(icon->X() + x - drawn.x(), icon->Y() - drawn.y());
        x += drawn.width() + ICON_GAP;
        icon->SetMouseChildren(false);
        controls::OnClick(*this, icon, [this, i] { OnIconClicked(i); });
        m_lstIcons.push_back(icon);
    }

    m_planMC = AddClip(QStringLiteral("PlanMC"));
    m_planMC->SetPosition(FullWidth() / 2, hub ? hub->GetHeaderHeight() : 0);

    if (const auto holder = controls::Part(m_planMC, QStringLiteral("TabsHolder")))
    {
        for (const auto& child : holder->Children())
            child->SetVisible(false);
        holder->AddChild(m_iconRow);
        if (utilities)
            utilities->ScaleMovieClip(*holder, FullHeight(), TABS_HOLDER_HEIGHT_PERCENT, false);
        m_iconRow->SetX(m_iconRow->X() - m_iconRow->BoundsIn(holder.get()).center().x());
        holder->SetPosition(0, FullHeight() * TABS_HOLDER_TOP_PERCENT / FULL_PERCENT);
    }

    if (const auto content = controls::Part(m_planMC, QStringLiteral("ContentHolder")))
    {
        // Scaled by its drawn frame before the tabs go in, so that a tab's size does not change the scale.
        if (utilities)
            utilities->ScaleMovieClip(*content, FullWidth(), CONTENT_WIDTH_PERCENT, true);
        content->SetPosition(0, FullHeight() * CONTENT_TOP_PERCENT / FULL_PERCENT);
        for (const auto& tab : m_tabsWrapper->ListOfTabs())
            content->AddChild(tab);
    }
    const auto& tabs = m_tabsWrapper->ListOfTabs();
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs.at(i)->SetLastInPlan(i + 1 == tabs.size());

    m_iCurrentTabIndex = -1;
    SwitchTab(0);
}

void PlanUI::SwitchTab(int index)
{
    const auto& tabs = m_tabsWrapper->ListOfTabs();
    if (index < 0 || index >= static_cast<int>(tabs.size()))
        return;
    if (m_iCurrentTabIndex != -1)
    {
        m_lstIcons.at(static_cast<size_t>(m_iCurrentTabIndex))->GotoAndStop(TAB_DESELECTED);
        tabs.at(static_cast<size_t>(m_iCurrentTabIndex))->DeInit();
    }
    m_iCurrentTabIndex = index;
    m_lstIcons.at(static_cast<size_t>(index))->GotoAndStop(TAB_SELECTED);
    tabs.at(static_cast<size_t>(index))->Init();
}

void PlanUI::ProceedToNextTab()
{
    if (m_iCurrentTabIndex + 1 < static_cast<int>(m_tabsWrapper->ListOfTabs().size()))
        return SwitchTab(m_iCurrentTabIndex + 1);
    // The card name tab completes the plan when it is last, so only a plan that ends on the recipient tab gets
    // here, with no tab left to complete it: the card is then made as the card name tab makes it, to be sent now.
    Main* hub = Main::GetInstance();
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store)
        return;
    SpriteTabs::WriteSendNow(*store->CreatingASessionDetails());
    hub->PlanningCompleted(SpriteTabs::SEND_NOW);
}

void PlanUI::GoBackToPreviousTab()
{
    if (m_iCurrentTabIndex > 0)
        return SwitchTab(m_iCurrentTabIndex - 1);
    if (Main* hub = Main::GetInstance())
        hub->ShowConfirmationUI(ConfirmationUI::PANEL_FOR_PLAN_BACK, PLAN_BACK_TITLE, PLAN_BACK_MESSAGE);
}

void PlanUI::FriendsBirthdayPermissionUpdated()
{
    // The sync starts from the recipient tab's button; whichever tab is in view, that button has done its work.
    if (const auto tab = std::dynamic_pointer_cast<TLODetailsTab>(m_tabsWrapper->GetTabByName(TLODetailsTab::TAB_NAME)))
        tab->FriendsBirthdayPermissionUpdated();
}

void PlanUI::OnIconClicked(int index)
{
    // Forward only with a tab's own controls, which check what was entered.
    if (index < m_iCurrentTabIndex)
        SwitchTab(index);
}

void PlanUI::TearDown()
{
    if (m_iconRow)
    {
        m_iconRow->RemoveAllChildren();
        m_iconRow->RemoveFromParent();
    }
    m_iconRow.reset();
    m_lstIcons.clear();
    if (m_planMC)
        m_planMC->RemoveFromParent();
    m_planMC.reset();
}
