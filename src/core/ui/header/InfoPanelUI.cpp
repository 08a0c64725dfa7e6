/*
 * Fills a panel clip from the current session, stacks its title, host and invitee sections under
 * the header and slides it in from the right. The clip's origin is the panel's right edge, so its
 * content lies at negative x and the panel rests with its x at the full screen width. Once the
 * slide-in ends, a stage listener watches for taps outside. TweenToExit undoes this in order:
 * listener, backdrop, slide, then a call to the hub to have the panel removed. TearDown ends
 * everything at once, without a slide.
 */
#include "core/ui/header/InfoPanelUI.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/Layout.h"
#include "core/ui/ProfilePicture.h"
#include "core/utilities/Art.h"
#include "core/utilities/Controls.h"
#include "core/utilities/ThrowPropsVerticalScroller.h"
#include "managers/UtilitiesManager.h"
#include "platform/display/Stage.h"
#include "platform/motion/Tweens.h"

using namespace platform;

namespace
{
constexpr double FULL_PERCENT = 100;

// The space is added even when a name is empty, so a missing last name leaves one at the end.
QString FullName(const QString& first, const QString& last)
{
    return first + QLatin1Char(' ') + last;
}

// Sections and rows only inform: a tap on them goes through to the backdrop or the list behind them.
void TakesNoInput(DisplayObject& node)
{
    // Two switches, because the first covers only the node itself and its children would go on
    // taking taps.
    node.SetMouseEnabled(false);
    if (auto* container = dynamic_cast<DisplayContainer*>(&node))
        container->SetMouseChildren(false);
}
} // namespace

InfoPanelUI::InfoPanelUI() = default;
InfoPanelUI::~InfoPanelUI() = default;

void InfoPanelUI::Build()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    m_refCurrentSessionData = store ? store->CurrentSessionData() : nullptr;
    // An empty session stands in when there is none, so the Fill methods can use the pointer
    // without a test.
    if (!m_refCurrentSessionData)
        m_refCurrentSessionData = std::make_shared<SessionData>();
    const Main* hub = Main::GetInstance();
    const double headerHeight = hub ? hub->GetHeaderHeight() : 0;
    const double below = FullHeight() - headerHeight;

    m_overlayMC = AddClip(QStringLiteral("OverlayMC"));
    layout::Stretch(*m_overlayMC, FullWidth(), FullHeight());
    // Starts below the header, which leaves the bar's own buttons uncovered while the panel is
    // open.
    layout::PlaceTopLeft(*m_overlayMC, 0, headerHeight);

    m_infoPanelMC = AddClip(QStringLiteral("InfoListMC"));
    m_infoPanelMC->SetPosition(0, headerHeight);
    m_cardMC = controls::Part(m_infoPanelMC, QStringLiteral("CardMC"));
    // Has to be set before the sections are placed and the slide starts, as both read it. A screen
    // 1000 wide gives 700.
    m_dPanelWidth = FullWidth() * PANEL_WIDTH_PERCENT / FULL_PERCENT;
    if (m_cardMC)
    {
        layout::Stretch(*m_cardMC, m_dPanelWidth, below);
        // Centred half its width left of the origin: a card 700 wide spans x from -700 to 0.
        layout::PlaceCentre(*m_cardMC, -m_dPanelWidth / 2, below / 2);
    }

    const auto title = controls::Part(m_infoPanelMC, QStringLiteral("Title"));
    // Each section starts where the one before it ends; a missing section hands back the top it
    // was given, so the next one closes the gap.
    double top = PlaceSection(title, 0);
    FillTitle(title);
    const auto host = controls::Part(m_infoPanelMC, QStringLiteral("Host"));
    top = PlaceSection(host, top);
    FillHost(host);
    const auto participants = controls::Part(m_infoPanelMC, QStringLiteral("Participants"));
    PlaceSection(participants, top);
    FillParticipants(participants);
    // The participants section is left out, since switching off its children would also stop the
    // list from being dragged. Its rows are switched off one by one instead.
    for (const auto& still : {title, host})
        if (still)
            TakesNoInput(*still);
    SlideIn();
}

double InfoPanelUI::PlaceSection(const MovieClip::Ptr& section, double top) const
{
    if (!section)
        return top;
    if (const auto* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(*section, m_dPanelWidth, FULL_PERCENT, true);
    // Width is read after the scaling, so the section's right edge lands on x 0: one that is now
    // 700 wide goes to -700.
    layout::PlaceTopLeft(*section, -section->Width(), top);
    return section->BoundsIn(m_infoPanelMC.get()).bottom();
}

void InfoPanelUI::FillTitle(const MovieClip::Ptr& title) const
{
    controls::SetText(title, QStringLiteral("SessionCode"), m_refCurrentSessionData->SessionCode());
    const auto* utilities = UtilitiesManager::GetInstance();
    if (!utilities)
        return;
    // The day the card was made, where the user is: the date part of the local date-time.
    const QString local = utilities->ConvertStringDateToLocalString(m_refCurrentSessionData->StartDate());
    // Takes what stands before the first space; a string without a space comes through whole.
    const QString day = local.section(QLatin1Char(' '), 0, 0);
    controls::SetText(title, QStringLiteral("CreatedDate"), utilities->ConvertDateIntoReadableFormat(day));
}

void InfoPanelUI::FillHost(const MovieClip::Ptr& host)
{
    const auto name = host ? host->FindAs<MovieClip>(QStringLiteral("HostName")) : nullptr;
    if (!name)
        return;
    // Names come from people: shown as they stand, never read as markup.
    controls::SetText(name, QStringLiteral("Name"),
                      FullName(m_refCurrentSessionData->HostFirstName(), m_refCurrentSessionData->HostLastName()));
    const auto holder = name->ChildAs<MovieClip>(QStringLiteral("UsrImgHolder"));
    profile::LoadInto(holder ? holder->ChildAs<MovieClip>(QStringLiteral("UsrImg")) : nullptr,
                      m_refCurrentSessionData->HostFBID(), *this);
}

void InfoPanelUI::FillParticipants(const MovieClip::Ptr& participants)
{
    const auto area = participants ? participants->ChildAs<MovieClip>(QStringLiteral("ParticipantList")) : nullptr;
    if (!area)
        return;
    // The drawn area is measured before the scroller becomes its child, as that could change the
    // bounds. A drawn height of 900 with the area at y 100 leaves a list 800 high.
    const double width = area->ContentBounds().width();
    const double height = area->ContentBounds().height() - area->Y();
    m_verticalScroller = ThrowPropsVerticalScroller::Create(0, 0, width, height);
    area->AddChild(m_verticalScroller);
    for (const InviteeEntry::Ptr& invitee : m_refCurrentSessionData->ListOfInvitees())
    {
        const auto row = art::Load(QStringLiteral("FriendSelecterMC"));
        // Scaled before it is added, so the list receives the row at its final size.
        if (const auto* utilities = UtilitiesManager::GetInstance())
            utilities->ScaleMovieClip(*row, width, FULL_PERCENT, true);
        m_verticalScroller->addItemToList(row, true);
        controls::SetText(row, QStringLiteral("Name"), FullName(invitee->FirstName(), invitee->LastName()));
        TakesNoInput(*row);
        const auto holder = row->ChildAs<MovieClip>(QStringLiteral("UsrImgHolder"));
        profile::LoadInto(holder ? holder->ChildAs<MovieClip>(QStringLiteral("UsrImg")) : nullptr, invitee->FBID(),
                          *this);
    }
    m_verticalScroller->AddMask();
}

void InfoPanelUI::SlideIn()
{
    // Starts with the whole panel off screen: with a screen of 1000 and a panel of 700, x begins
    // at 1700 and the panel's left edge at 1000. It ends at x 1000, covering 300 to 1000.
    m_infoPanelMC->SetPosition(FullWidth() + m_dPanelWidth, m_infoPanelMC->Y());
    Tweens::Instance().KillTweensOf(m_infoPanelMC.get());
    Tweens::Instance().To(m_infoPanelMC, TWEEN_TIME, {{Prop::X, FullWidth()}}, Ease::QuintOut,
                          [this]
                          {
                              // A tap during the slide-in leaves the panel coming; from here on one outside it
                              // closes it.
                              if (Stage* stage = GetStage())
                                  m_iStageClickListener = stage->AddListener(Events::CLICK, *this,
                                                                             [this](Event& e) { OnClickedOutside(e); });
                          });
}

void InfoPanelUI::OnClickedOutside(const Event& e)
{
    // The title, the host and the rows take no taps, so a tap on them lands on the backdrop or the list below
    // them: anything inside the panel keeps it open.
    for (const DisplayObject* node = e.target; node; node = node->Parent())
        if (node == m_infoPanelMC.get())
            return;
    StopListeningForOutsideClicks();
    TweenToExit();
}

void InfoPanelUI::StopListeningForOutsideClicks()
{
    if (Stage* stage = GetStage(); stage && m_iStageClickListener)
        stage->RemoveListener(m_iStageClickListener);
    // Zero means no listener, so a repeated call does nothing and IsListeningForOutsideClicks
    // turns false.
    m_iStageClickListener = 0;
}

void InfoPanelUI::TweenToExit()
{
    // Without a panel clip, as after TearDown, there is nothing to slide.
    if (!m_infoPanelMC)
        return;
    m_bClosing = true;
    StopListeningForOutsideClicks();
    // Stops a slide-in or an earlier slide-out, so that two tweens do not pull x in different
    // directions.
    Tweens::Instance().KillTweensOf(m_infoPanelMC.get());
    // The backdrop goes as the slide starts, not at its end. On a second call the pointer is
    // already empty and this is skipped.
    if (const auto cover = std::move(m_overlayMC))
        cover->RemoveFromParent();
    Tweens::Instance().To(m_infoPanelMC, TWEEN_TIME, {{Prop::X, FullWidth() + m_dPanelWidth}}, Ease::QuintIn,
                          []
                          {
                              if (Main* hub = Main::GetInstance())
                                  hub->RemoveInfoPanel();
                          });
}

void InfoPanelUI::TearDown()
{
    StopListeningForOutsideClicks();
    // Stops a slide that is still running, since the end step of the slide-in works on this
    // object.
    if (m_infoPanelMC)
        Tweens::Instance().KillTweensOf(m_infoPanelMC.get());
    if (const auto cover = std::move(m_overlayMC))
        cover->RemoveFromParent();
    if (const auto list = std::move(m_verticalScroller))
        list->RemoveAllItems();
    // Emptying the members as they are removed lets this run twice, and makes a later TweenToExit
    // return early.
    if (const auto panel = std::move(m_infoPanelMC))
        panel->RemoveFromParent();
    m_cardMC.reset();
}
