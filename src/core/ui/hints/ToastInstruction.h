#pragma once
// A one-line toast across the screen: a band with a line of text that fades in when it is shown and fades out
// again. The back key tells with one how to leave the app; the first-card hints are toasts too.

#include "core/ui/UIBase.h"

#include <functional>

class ToastInstruction : public UIBase
{
public:
    // The band's share of the screen height, and the exit toast's place.
    static constexpr double BAND_HEIGHT_PERCENT = 4.58;
    static constexpr double LOW_PLACE_PERCENT = 72.18;
    static constexpr double FADE_SECONDS = 0.5;

    // `top` places the band's top edge, given the screen height and the toast's own height.
    using Placement = std::function<double(double screenHeight, double toastHeight)>;

    ToastInstruction(QString text, Placement top, bool takesTouches);
    const QString& Text() const { return m_strText; }

    // Fades out from where it is, then runs `done` (once, and only if the toast still exists).
    void FadeOut(std::function<void()> done);
    // The exit toast's fade-out: when it ends the hub removes the toast, if it is still the open one.
    void TweetnToExitToastInstruction();

protected:
    void Build() override;

private:
    QString m_strText;
    Placement m_top;
    bool m_bTakesTouches;
};
