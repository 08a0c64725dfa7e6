#pragma once
// The share panel: a sheet over a dimmed screen that shares the card being played, or the app itself, by WhatsApp,
// SMS, e-mail or a Facebook wall post. It slides up from below the screen, stays while the user shares, and slides
// away when the dimmed area is tapped or the back key is pressed; then it asks the hub to remove it.

#include "core/ui/UIBase.h"

class SharePanelUI : public UIBase
{
public:
    inline static const QString PLAYBACK_SHARE = QStringLiteral("playbackshare");
    inline static const QString MENU_SHARE = QStringLiteral("menuShare");

    // The sheet's backdrop and its buttons, as shares of the screen's height; where the buttons' centre lies above
    // the sheet's bottom edge, as a share of the backdrop's height.
    static constexpr double CARD_HEIGHT_PERCENT = 18.49;
    static constexpr double BUTTONS_HEIGHT_PERCENT = 9.24;
    static constexpr double BUTTONS_ABOVE_BOTTOM_RATIO = 0.3667;
    static constexpr double SLIDE_SECONDS = 0.5;

    explicit SharePanelUI(QString kind);

    // Slides the sheet out from where it is, then asks the hub to remove it. A second call starts the slide again.
    void TweenToExitPanel();
    bool IsSlidingOut() const { return m_bSlidingOut; }

    const QString& Kind() const { return m_strShareFor; }
    const platform::MovieClip::Ptr& Sheet() const { return m_sharePanelMC; }

protected:
    void Build() override;

private:
    void OnWhatsAppClicked() const;
    void OnSMSClicked() const;
    void OnEmailClicked() const;
    void OnFacebookClicked() const;
    bool IsPlayback() const { return m_strShareFor == PLAYBACK_SHARE; }
    // The sheet's bottom edge when it lies wholly below the screen.
    double HiddenY() const;

    platform::DisplayObject::Ptr m_overlayMC;
    // What takes the taps on the dimmed area.
    platform::DisplayObject::Ptr m_overlayCatcher;
    QString m_strShareFor;
    platform::MovieClip::Ptr m_sharePanelMC;
    int m_iOverlayListener = 0;
    bool m_bSlidingOut = false;
};
