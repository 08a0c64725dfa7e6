#pragma once
// The details of the card being played, in a panel that slides in from the right edge under the header: the
// card's code, the day it was made, its host and the people invited to it, each with their picture. It only
// informs: nothing in it reacts to a tap, and only the list of invitees can be dragged. A tap outside it, the info
// button or the back key slides it out again.

#include "core/entries/SessionData.h"
#include "core/ui/UIBase.h"

class ThrowPropsVerticalScroller;

class InfoPanelUI : public UIBase
{
public:
    // Each slide, in seconds.
    static constexpr double TWEEN_TIME = 0.5;
    // The panel's share of the screen width.
    static constexpr double PANEL_WIDTH_PERCENT = 70;

    InfoPanelUI();
    ~InfoPanelUI() override;

    // Slides the panel out and has the header remove it at the end; asked again, it slides on from where it is.
    void TweenToExit();

    // From the end of the slide-in until the panel starts to leave: a tap outside closes it.
    bool IsListeningForOutsideClicks() const { return m_iStageClickListener != 0; }
    bool IsClosing() const { return m_bClosing; }
    const platform::MovieClip::Ptr& Panel() const { return m_infoPanelMC; }
    const platform::MovieClip::Ptr& Cover() const { return m_overlayMC; }
    const std::shared_ptr<ThrowPropsVerticalScroller>& InviteeList() const { return m_verticalScroller; }

protected:
    void Build() override;
    void TearDown() override;

private:
    // Scales the section to the backdrop's width, its right edge on the panel's origin and its top at `top`;
    // gives the section's bottom.
    double PlaceSection(const platform::MovieClip::Ptr& section, double top) const;
    void FillTitle(const platform::MovieClip::Ptr& title) const;
    void FillHost(const platform::MovieClip::Ptr& host);
    void FillParticipants(const platform::MovieClip::Ptr& participants);
    void SlideIn();
    void OnClickedOutside(const platform::Event& e);
    void StopListeningForOutsideClicks();

    SessionData::Ptr m_refCurrentSessionData;
    platform::MovieClip::Ptr m_overlayMC;
    platform::MovieClip::Ptr m_infoPanelMC;
    platform::MovieClip::Ptr m_cardMC;
    std::shared_ptr<ThrowPropsVerticalScroller> m_verticalScroller;
    double m_dPanelWidth = 0;
    int m_iStageClickListener = 0;
    bool m_bClosing = false;
};
