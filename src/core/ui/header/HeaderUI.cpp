/*
 * Builds the top bar from one clip, looks up its parts, sizes them to the bar and wires their
 * taps, after which the mode decides which parts show. Taps are passed on to the hub, except the
 * info button's, which opens or closes a panel that the header holds itself. That panel closes in
 * two steps: TweenToExit starts the slide, and RemoveInfoPanel, called once it is over, lets the
 * panel go and arms the button again. Parts may be absent from the clip, so the methods test a
 * part before they use it.
 */
#include "core/ui/header/HeaderUI.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/Layout.h"
#include "core/ui/header/InfoPanelUI.h"
#include "core/utilities/Controls.h"
#include "managers/AnalyticsManager.h"
#include "managers/UtilitiesManager.h"

using namespace platform;

namespace
{
const QString SELECTED = QStringLiteral("selected");
const QString DESELECTED = QStringLiteral("deselected");
const QString DISABLED = QStringLiteral("disabled");
constexpr double FULL_PERCENT = 100;

// A button that is logged with the state it was pressed in, then handed to the hub.
void LogThenAct(void (AnalyticsManager::*log)(const QString&), void (Main::*act)())
{
    Main* hub = Main::GetInstance();
    if (!hub)
        return;
    // Logged before the action runs, because the action may change the state; the log then names
    // the state the tap met. Without analytics the action still runs.
    if (auto* analytics = AnalyticsManager::GetInstance())
        (analytics->*log)(hub->GetCurrentState());
    (hub->*act)();
}
} // namespace

void HeaderUI::Build()
{
    m_headerMC = AddClip(QStringLiteral("HeaderMC"));
    m_orangeMC = controls::Part(m_headerMC, QStringLiteral("OrangeMC"));
    m_logoHolder = controls::Part(m_headerMC, QStringLiteral("LogoHolder"));
    m_menuBtn = controls::Part(m_headerMC, QStringLiteral("MenuBtn"));
    m_TFMC = controls::Part(m_headerMC, QStringLiteral("TFMC"));
    m_moreBtn = controls::Part(m_headerMC, QStringLiteral("MoreBtn"));
    m_cancelBtn = controls::Part(m_headerMC, QStringLiteral("CancelBtn"));
    m_dashboardBtn = controls::Part(m_headerMC, QStringLiteral("DashboardBtn"));
    // The badge sits inside the dashboard button, so without that button there is no badge either.
    m_notification = m_dashboardBtn ? m_dashboardBtn->FindAs<MovieClip>(QStringLiteral("notification")) : nullptr;
    // The drawn badge holds a sample number; a new header shows none until it is given the count.
    ChangeDashboardIcon(NO_COUNT);
    LayOut();
    ArmControls();
}

// The clip's origin goes to the middle of the screen's top edge, so x inside it runs from -width /
// 2 to width / 2. On a screen 1000 wide and 1500 high that is -500 to 500, with a bar 1500 * 8 /
// 100 = 120 high.
void HeaderUI::LayOut()
{
    const double width = FullWidth();
    const double barHeight = FullHeight() * BAR_HEIGHT_PERCENT / 100;
    m_headerMC->SetPosition(width / 2, 0);
    if (m_orangeMC)
    {
        layout::Stretch(*m_orangeMC, width, barHeight);
        layout::PlaceTopLeft(*m_orangeMC, -width / 2, 0);
    }
    const auto* utilities = UtilitiesManager::GetInstance();
    for (const auto& part : {m_logoHolder, m_menuBtn, m_TFMC, m_moreBtn, m_cancelBtn, m_dashboardBtn})
    {
        if (!part)
            continue;
        // Scaled before it is placed, as scaling moves the part's edges.
        if (utilities)
            utilities->ScaleMovieClip(*part, barHeight, FULL_PERCENT, false);
        layout::PlaceCentre(*part, 0, barHeight / 2);
    }
    // Only x changes here: the button's own top is passed back in, which keeps the vertical
    // centring from the loop.
    if (m_menuBtn)
        layout::PlaceTopLeft(*m_menuBtn, -width / 2, m_menuBtn->BoundsIn(m_headerMC.get()).top());
    // The three right-hand buttons share one place; a mode shows at most one of them.
    for (const auto& button : {m_moreBtn, m_cancelBtn, m_dashboardBtn})
    {
        if (!button)
            continue;
        // The right edges meet the bar's end: with a width of 1000, a button 100 wide starts at
        // 500 - 100 = 400.
        const QRectF at = button->BoundsIn(m_headerMC.get());
        layout::PlaceTopLeft(*button, width / 2 - at.width(), at.top());
    }
    // Comes last, because the title's room is worked out from the scaled widths of the bar and the
    // buttons.
    WidenTitle();
}

void HeaderUI::WidenTitle()
{
    const auto field = controls::Text(m_TFMC, QStringLiteral("SessionName"));
    // The scale is a divisor below, so at zero or less the title stays as drawn.
    if (!field || !m_TFMC || m_TFMC->ScaleX() <= 0)
        return;
    const double buttons = (m_moreBtn ? m_moreBtn->Width() : 0) + (m_dashboardBtn ? m_dashboardBtn->Width() : 0);
    const double span = (m_orangeMC ? m_orangeMC->Width() : FullWidth()) - buttons;
    if (field->Box().width() >= span)
        return;
    // The box is measured in the title clip's own units, so the span is divided by that clip's
    // scale: a span of 800 at scale 2 needs a box of 400.
    const double width = span / m_TFMC->ScaleX();
    // Taken before the box is resized, so the title grows evenly to both sides: x 10 with a box of
    // 300 has its centre at 160, and a box of 400 then starts at -40.
    const double centre = field->X() + field->Box().width() / 2;
    field->SetBox(width, field->Box().height());
    field->SetX(centre - width / 2);
}

void HeaderUI::ArmControls()
{
    controls::OnClick(*this, m_logoHolder,
                      []
                      {
                          if (Main* hub = Main::GetInstance())
                              hub->OnHomeClicked();
                      });
    controls::OnClick(*this, m_menuBtn,
                      []
                      {
                          if (Main* hub = Main::GetInstance())
                              hub->OpenMaaPanel();
                      });
    controls::OnClick(*this, m_moreBtn, [this] { OnMoreButtonClicked(); });
    controls::OnClick(*this, m_cancelBtn,
                      [] { LogThenAct(&AnalyticsManager::HeaderCancelClicked, &Main::OnCancelClicked); });
    controls::OnClick(*this, m_dashboardBtn,
                      [] { LogThenAct(&AnalyticsManager::HeaderDashboardClicked, &Main::OnDashboardClicked); });
}

void HeaderUI::ShowHeader(int mode, const QString& title)
{
    // An unknown mode changes nothing, so m_iMode is 0 until the first valid call and a valid mode
    // from then on.
    if (mode != LOGO_MODE && mode != INFO_MODE && mode != CANCEL_MODE)
        return;
    m_iMode = mode;
    const auto show = [](const MovieClip::Ptr& part, bool shown)
    {
        if (part)
            part->SetVisible(shown);
    };
    show(m_logoHolder, mode == LOGO_MODE);
    show(m_dashboardBtn, mode == LOGO_MODE);
    show(m_TFMC, mode != LOGO_MODE);
    show(m_moreBtn, mode == INFO_MODE);
    show(m_cancelBtn, mode == CANCEL_MODE);
    // The title text and the info button's armed flag keep their last values in this mode, where
    // both controls are hidden.
    if (mode == LOGO_MODE)
        return;
    controls::SetText(m_TFMC, QStringLiteral("SessionName"), title);
    if (mode != INFO_MODE || !m_moreBtn)
        return;
    // The info button works only for a current session whose ID is not -1. Otherwise it shows its
    // disabled frame, and the cleared flag makes OnMoreButtonClicked ignore the tap.
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    const bool hasCard = store && store->CurrentSessionData() && store->CurrentSessionData()->SessionID() != -1;
    m_bInfoArmed = hasCard;
    m_moreBtn->GotoAndStop(hasCard ? DESELECTED : DISABLED);
}

// Only the two dashboard words have an effect; any other word, the main menu ones included, leaves
// the button as it is. After an exit the badge stays hidden until ChangeDashboardIcon gets a count
// again.
void HeaderUI::ChangeHeaderState(const QString& word)
{
    if (!m_dashboardBtn)
        return;
    if (word == DASHBOARD_ENTER)
        m_dashboardBtn->GotoAndStop(SELECTED);
    else if (word == DASHBOARD_EXIT)
    {
        m_dashboardBtn->GotoAndStop(DESELECTED);
        if (m_notification)
            m_notification->SetVisible(false);
    }
}

void HeaderUI::ChangeDashboardIcon(int count)
{
    if (!m_notification)
        return;
    // Zero is a count like any other and shows a badge reading 0; only NO_COUNT hides it.
    const bool shown = count != NO_COUNT;
    m_notification->SetVisible(shown);
    if (shown)
        controls::SetText(m_notification, QStringLiteral("Count"), QString::number(count));
}

// Gives 0 while there is no clip, and cuts fractions off: 119.7 becomes 119.
int HeaderUI::GetHeaderHeight() const
{
    return m_headerMC ? static_cast<int>(m_headerMC->Height()) : 0;
}

void HeaderUI::RemoveInfoPanel()
{
    if (m_moreBtn)
        m_moreBtn->GotoAndStop(DESELECTED);
    m_bInfoArmed = true;
    // The member is emptied first, so IsInfoPanelOpen is already false while the panel is being
    // removed; the local pointer keeps the panel alive until that call is done.
    if (const auto panel = std::move(m_infoPanelUI))
        panel->RemoveFromParent();
}

void HeaderUI::TweenToExitInfoPanel()
{
    if (m_infoPanelUI)
        m_infoPanelUI->TweenToExit();
}

void HeaderUI::OnMoreButtonClicked()
{
    if (!m_bInfoArmed || !m_moreBtn)
        return;
    if (m_infoPanelUI)
    {
        // Armed again once the panel has gone.
        m_bInfoArmed = false;
        m_infoPanelUI->TweenToExit();
        return;
    }
    m_moreBtn->GotoAndStop(SELECTED);
    m_infoPanelUI = std::make_shared<InfoPanelUI>();
    AddChild(m_infoPanelUI);
    // Only an opening is logged, since a closing press has returned above.
    if (auto* analytics = AnalyticsManager::GetInstance())
        analytics->HeaderInfoClicked();
}

void HeaderUI::TearDown()
{
    m_infoPanelUI.reset();
}
