/*
 * Gives the planning tabs their shared bottom buttons and the sending values of a card that goes
 * out now. AddBottomButton hangs each button on the hub and records it in m_bottomButtons, through
 * which ShowBottomButtons and TearDown reach it later.
 */
#include "core/ui/planning/SpriteTabs.h"

#include "core/Main.h"
#include "core/entries/Creating_SessionDetails.h"
#include "core/ui/Layout.h"
#include "core/utilities/Art.h"
#include "core/utilities/Controls.h"
#include "managers/UtilitiesManager.h"
#include "platform/display/Stage.h"
#include "platform/motion/Scheduler.h"

using namespace platform;

namespace
{
// QDate counts months from 1, while the date conversion is handed months counted from 0: March
// goes in as 3 - 1 = 2.
constexpr int FIRST_MONTH = 1;
} // namespace

void SpriteTabs::Init() {}

void SpriteTabs::DeInit() {}

void SpriteTabs::WriteSendNow(Creating_SessionDetails& plan)
{
    const QDate today = Scheduler::Instance().Now().date();
    if (const auto* utilities = UtilitiesManager::GetInstance())
        plan.SetEndDate(utilities->ConvertDateToString(today.day(), today.month() - FIRST_MONTH, today.year()));
    plan.SetTimeZone(ZONE_GMT);
    plan.SetTime(SEND_TIME);
}

MovieClip::Ptr SpriteTabs::AddBottomButton(const QString& clipName, Corner corner, std::function<void()> fn)
{
    auto button = art::Load(clipName);
    Main* hub = Main::GetInstance();
    // Without a hub the button is returned unplaced and unrecorded, so showing and hiding the
    // tab's buttons does not touch it.
    if (!hub)
        return button;
    hub->AddChild(button);
    if (const auto* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(*button, FullWidth(), BOTTOM_BUTTON_WIDTH_PERCENT, true);
    // Measured only after the button is on the hub and scaled, because the place depends on its
    // final size in the hub's coordinates. On a screen 1000 wide a right button of 383.3 starts at
    // 1000 - 20 - 383.3 = 596.7.
    const QRectF bounds = button->BoundsIn(hub);
    const double left =
        corner == Corner::Left ? BOTTOM_BUTTON_MARGIN : FullWidth() - BOTTOM_BUTTON_MARGIN - bounds.width();
    layout::PlaceTopLeft(*button, left, FullHeight() - BOTTOM_BUTTON_MARGIN - bounds.height());
    controls::OnClick(*this, button, std::move(fn));
    button->SetVisible(false);
    m_bottomButtons.push_back(button);
    return button;
}

void SpriteTabs::AddBackButton()
{
    AddBottomButton(QStringLiteral("BackBtn"), Corner::Left,
                    []
                    {
                        if (Main* hub = Main::GetInstance())
                            hub->GoBackToLastTab();
                    });
}

void SpriteTabs::ShowBottomButtons(bool shown)
{
    for (const auto& button : m_bottomButtons)
        button->SetVisible(shown);
}

void SpriteTabs::ReleaseFocus(const TextField::Ptr& field)
{
    if (field && field->HasFocus())
        if (Stage* stage = field->GetStage())
            stage->SetFocus(nullptr);
}

void SpriteTabs::TearDown()
{
    // The buttons are children of the hub, not of the tab, so taking the tab off the display would
    // leave them behind.
    for (const auto& button : m_bottomButtons)
        button->RemoveFromParent();
    m_bottomButtons.clear();
}
