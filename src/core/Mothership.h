#pragma once
// The document object, the first object of the app: it sets up the stage, creates the helper object, and builds
// the two-pane strip with the side menu in pane 0 and the hub in pane 1, with a catcher for taps beside the open
// menu. It passes the loop, the life cycle and the back key on to the hub.

#include "core/AppSettings.h"
#include "core/Game.h"
#include "core/MaaPanelUI.h"
#include "core/Main.h"
#include "core/utilities/ThrowPropsHorizontalScroller.h"
#include "platform/display/Shape.h"
#include "platform/motion/Scheduler.h"

#include <memory>

class UtilitiesManager;

class Mothership : public Game
{
public:
    using Ptr = std::shared_ptr<Mothership>;
    // The menu must have been open this long before a tap beside it closes it.
    static constexpr int OUTSIDE_TAP_ARMING_MS = 1000;

    // Creates the document object on the stage and builds the app in it.
    static Ptr Create(platform::Stage& stage, AppSettings settings);
    // Starts reading, off the UI thread, the drawn clips that the road from launch to the home screen shows, so
    // that each is ready when the road gets to it; the application object must exist.
    static void ReadStartArtAhead();
    // Ends that reading: every road out of the app passes here before the statics that the readers use are gone.
    static void StopReadingStartArt();
    explicit Mothership(AppSettings settings);
    ~Mothership() override;
    static Mothership* GetInstance();

    void ChangeStateOfMaaPanel();
    bool IsMaaPanelOpen() const;

    // The side menu's rows: its user and version rows, its badge, and one command for each action row, which
    // closes the open menu first and then asks the hub.
    void UpdateTheMaaPanelUI();
    void ChangeMyDashboardCardsCount(double count);
    void OnHomeBtnClicked();
    void OnMyCardsBtnClicked();
    void OnEnterCodeBtnClicked();
    void OnShareBtnClicked();
    void OnPrivacyBtnClicked();
    void OnContactUsBtnClicked();
    void OnLogOutBtnClicked();
    const MaaPanelUI::Ptr& MaaPanel() const { return m_maaPanelUI; }

    Main* Hub() const { return m_mainShip.get(); }
    const ThrowPropsHorizontalScroller::Ptr& Strip() const { return m_horizontalScroller; }
    const platform::Shape::Ptr& OutsideTapCatcher() const { return m_transparentMC; }

protected:
    void OnGameUpdate(int step) override;
    void AppMinimizedHandler() override;
    void AppMaximizedHandler() override;

private:
    void Build(platform::Stage& stage);
    void OpenMaaPanel();
    void CloseMaaPanel();
    void OnStageClick(platform::Event& event);
    void OnKeyDown(platform::Event& event);
    void CloseMaaPanelIfOpen();

    AppSettings m_settings;
    std::unique_ptr<UtilitiesManager> m_utilitiesManager;
    ThrowPropsHorizontalScroller::Ptr m_horizontalScroller;
    MaaPanelUI::Ptr m_maaPanelUI;
    Main::Ptr m_mainShip;
    platform::Timer m_uintMouseUp;
    int m_stageClickListener = 0;
    platform::Shape::Ptr m_transparentMC;

    static Mothership* s_instance;
};
