#pragma once
// The bar across the top of the screen. Its mode decides which controls it shows: the logo with the card-list
// button (1), a title with the info button (2), or a title with the cancel button (3); the menu button shows in
// every mode. Screens and overlays lay themselves out below it and ask it how tall it is.

#include "core/ui/UIBase.h"

class InfoPanelUI;

class HeaderUI : public UIBase
{
public:
    // The words with which the hub tells the header where the app goes.
    inline static const QString MAIN_MENU_ENTER = QStringLiteral("mainmenuenter");
    inline static const QString MAIN_MENU_EXIT = QStringLiteral("mainmenuexit");
    inline static const QString DASHBOARD_ENTER = QStringLiteral("dashboardenter");
    inline static const QString DASHBOARD_EXIT = QStringLiteral("dashboardexit");

    static constexpr int LOGO_MODE = 1;
    static constexpr int INFO_MODE = 2;
    static constexpr int CANCEL_MODE = 3;
    // The bar's share of the screen height; every control is as tall as the bar.
    static constexpr double BAR_HEIGHT_PERCENT = 8;
    // ChangeDashboardIcon's count that hides the badge.
    static constexpr int NO_COUNT = -1;

    void ShowHeader(int mode, const QString& title);
    void ChangeHeaderState(const QString& word);
    void ChangeDashboardIcon(int count);
    // The clip's height in whole pixels.
    int GetHeaderHeight() const;

    // The card info panel that the info button opens, held above the bar while it is open or sliding out.
    bool IsInfoPanelOpen() const { return m_infoPanelUI != nullptr; }
    void RemoveInfoPanel();
    void TweenToExitInfoPanel();
    const std::shared_ptr<InfoPanelUI>& InfoPanel() const { return m_infoPanelUI; }
    // The armed info button: opens the panel, or, with one held, disarms itself and slides the panel out.
    void OnMoreButtonClicked();
    bool IsInfoButtonArmed() const { return m_bInfoArmed; }

    int Mode() const { return m_iMode; }
    const platform::MovieClip::Ptr& Clip() const { return m_headerMC; }

protected:
    void Build() override;
    // An open info panel goes with the header, at once.
    void TearDown() override;

private:
    void LayOut();
    void ArmControls();
    // The title spans the bar but for the buttons at the right, unless it is drawn wider.
    void WidenTitle();

    platform::MovieClip::Ptr m_headerMC;
    platform::MovieClip::Ptr m_orangeMC;
    platform::MovieClip::Ptr m_logoHolder;
    platform::MovieClip::Ptr m_menuBtn;
    platform::MovieClip::Ptr m_TFMC;
    platform::MovieClip::Ptr m_moreBtn;
    platform::MovieClip::Ptr m_cancelBtn;
    platform::MovieClip::Ptr m_dashboardBtn;
    platform::MovieClip::Ptr m_notification;
    std::shared_ptr<InfoPanelUI> m_infoPanelUI;
    bool m_bInfoArmed = false;
    int m_iMode = 0;
};
