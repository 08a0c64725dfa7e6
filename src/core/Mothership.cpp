#include "core/Mothership.h"

#include "core/ui/overlays/ConfirmationUI.h"
#include "core/ui/share/SharePanelUI.h"
#include "managers/UtilitiesManager.h"
#include "platform/device/Sheet.h"
#include "platform/display/Stage.h"
#include "platform/display/art/ArtLibrary.h"

using namespace platform;

Mothership* Mothership::s_instance = nullptr;

namespace
{
constexpr int MENU_PANE = 0;
constexpr int HUB_PANE = 1;
const QString LOGOUT_TITLE = QStringLiteral("We'll Miss You!");
const QString LOGOUT_MESSAGE = QStringLiteral("Are you sure you want to logout?");
// Mostly in the order the road first shows them: the side menu and its rows, the screen layer's pattern, the
// overlays, the login screen, the header and the home screen with its occasions. The loading overlay's backdrop and
// the pattern hold no text and are the slowest to read, so they go second and third: they are read while the first
// clip with text waits for the fonts to be set up, which every clip with text waits for.
const QStringList START_ROAD_ART = {
    QStringLiteral("MaaPanelMC"),      QStringLiteral("MenuUserItem"),    QStringLiteral("SexyMC"),
    QStringLiteral("BGPatternMC"),     QStringLiteral("MenuHomeItem"),    QStringLiteral("MenuMyCardsItem"),
    QStringLiteral("MenuCodeItem"),    QStringLiteral("MenuShareItem"),   QStringLiteral("MenuPrivacyItem"),
    QStringLiteral("MenuReportItem"),  QStringLiteral("MenuLogOutItem"),  QStringLiteral("MenuVersionItem"),
    QStringLiteral("NotificationsMC"), QStringLiteral("LoadingHolderMC"), QStringLiteral("LoginMC"),
    QStringLiteral("HeaderMC"),        QStringLiteral("MainMenuMC"),      QStringLiteral("EventItem"),
};
} // namespace

void Mothership::ReadStartArtAhead()
{
    ArtLibrary::App().ReadAhead(START_ROAD_ART);
}

void Mothership::StopReadingStartArt()
{
    ArtLibrary::App().CancelReadingAhead();
}

Mothership::Ptr Mothership::Create(Stage& stage, AppSettings settings)
{
    auto doc = std::make_shared<Mothership>(std::move(settings));
    stage.AddChild(doc);
    doc->Build(stage);
    return doc;
}

Mothership::Mothership(AppSettings settings) : m_settings(std::move(settings))
{
    s_instance = this;
}

Mothership::~Mothership()
{
    if (s_instance == this)
        s_instance = nullptr;
}

Mothership* Mothership::GetInstance()
{
    return s_instance;
}

void Mothership::Build(Stage& stage)
{
    const double width = stage.StageWidth();
    const double height = stage.StageHeight();

    // Layout scaling must exist before anything that is laid out.
    m_utilitiesManager = std::make_unique<UtilitiesManager>();

    m_horizontalScroller = ThrowPropsHorizontalScroller::Create(0, 0, width, height);
    AddChild(m_horizontalScroller);

    m_maaPanelUI = std::make_shared<MaaPanelUI>();
    m_horizontalScroller->addItemToList(m_maaPanelUI);

    // The hub starts up while it is being added.
    m_mainShip = std::make_shared<Main>(m_settings);
    m_horizontalScroller->addItemToList(m_mainShip);

    m_horizontalScroller->AddMask();
    m_horizontalScroller->SnapToItem(HUB_PANE);
    m_horizontalScroller->DisableMovement();

    m_transparentMC = Shape::Rect(0, 0, width, height, Qt::white, 0);
    // The catcher starts where the menu's pane ends, border included, so that no edge of the menu closes it.
    m_transparentMC->SetPosition(m_maaPanelUI->Width(), 0);
    AddChild(m_transparentMC);
    m_transparentMC->SetVisible(false);

    stage.AddListener(Events::KEY_DOWN, *this, [this](Event& e) { OnKeyDown(e); });
}

bool Mothership::IsMaaPanelOpen() const
{
    return m_horizontalScroller && m_horizontalScroller->CurrentIndex() == MENU_PANE;
}

void Mothership::ChangeStateOfMaaPanel()
{
    if (IsMaaPanelOpen())
        CloseMaaPanel();
    else
        OpenMaaPanel();
}

void Mothership::OpenMaaPanel()
{
    m_horizontalScroller->TweenToItem(MENU_PANE);
    if (m_uintMouseUp.IsActive())
        return;
    m_transparentMC->SetVisible(true);
    m_uintMouseUp.Once(OUTSIDE_TAP_ARMING_MS,
                       [this]
                       {
                           if (m_stageClickListener)
                               return;
                           if (Stage* stage = GetStage())
                               m_stageClickListener =
                                   stage->AddListener(Events::CLICK, *this, [this](Event& e) { OnStageClick(e); });
                       });
}

void Mothership::CloseMaaPanel()
{
    if (m_stageClickListener)
        if (Stage* stage = GetStage())
            stage->RemoveListener(m_stageClickListener);
    m_stageClickListener = 0;
    m_uintMouseUp.Stop();
    m_horizontalScroller->TweenToItem(HUB_PANE);
    m_transparentMC->SetVisible(false);
}

void Mothership::OnStageClick(Event& event)
{
    if (event.target != m_transparentMC.get())
        return;
    CloseMaaPanel();
}

void Mothership::OnKeyDown(Event& event)
{
    if (event.key != Qt::Key_Back)
        return;
    event.PreventDefault();
    // A sheet of the platform lies over the whole app: the key backs out of it, as its own button does.
    if (const Stage* stage = GetStage())
        if (const auto sheet = Sheet::Topmost(*stage); sheet && sheet->TakeBackKey())
            return;
    // With the menu open the key only closes it, whatever the hub shows.
    if (IsMaaPanelOpen())
        CloseMaaPanel();
    else if (m_mainShip)
        m_mainShip->OnHardwareBackClicked();
}

void Mothership::OnGameUpdate(int step)
{
    if (m_mainShip)
        m_mainShip->OnGameUpdate(step);
}

void Mothership::AppMinimizedHandler()
{
    if (m_mainShip)
        m_mainShip->AppMinimizedHandler();
}

void Mothership::AppMaximizedHandler()
{
    if (m_mainShip)
        m_mainShip->AppMaximizedHandler();
}

void Mothership::UpdateTheMaaPanelUI()
{
    if (m_maaPanelUI)
        m_maaPanelUI->UpdateMaaPanelUI();
}

void Mothership::ChangeMyDashboardCardsCount(double count)
{
    if (m_maaPanelUI)
        m_maaPanelUI->ChangeMyDashboardCardsCount(count);
}

void Mothership::CloseMaaPanelIfOpen()
{
    if (IsMaaPanelOpen())
        ChangeStateOfMaaPanel();
}

void Mothership::OnHomeBtnClicked()
{
    CloseMaaPanelIfOpen();
    if (m_mainShip)
        m_mainShip->OnHomeClicked();
}

void Mothership::OnMyCardsBtnClicked()
{
    CloseMaaPanelIfOpen();
    if (m_mainShip)
        m_mainShip->OnDashboardClicked();
}

void Mothership::OnEnterCodeBtnClicked()
{
    CloseMaaPanelIfOpen();
    if (m_mainShip)
        m_mainShip->ShowEnterCodeUI();
}

void Mothership::OnShareBtnClicked()
{
    CloseMaaPanelIfOpen();
    if (m_mainShip)
        m_mainShip->ShowSharePanel(SharePanelUI::MENU_SHARE);
}

void Mothership::OnContactUsBtnClicked()
{
    CloseMaaPanelIfOpen();
    if (m_mainShip)
        m_mainShip->ShowReviewUI();
}

void Mothership::OnPrivacyBtnClicked()
{
    CloseMaaPanelIfOpen();
    if (m_mainShip)
        m_mainShip->ShowPrivacyUI();
}

void Mothership::OnLogOutBtnClicked()
{
    CloseMaaPanelIfOpen();
    // Only a question: the confirmation's Yes does the logging out.
    if (m_mainShip)
        m_mainShip->ShowConfirmationUI(ConfirmationUI::PANEL_FOR_LOGOUT, LOGOUT_TITLE, LOGOUT_MESSAGE);
}
