#pragma once
// The app on its offscreen stage, with what the experience's tests read back: the notice on show and how often an
// analytics event was logged.

#include "../ShellFixture.h"

#include "core/ui/overlays/NotificationsUI.h"

class ExperienceShellFixture : public ShellFixture
{
protected:
    // The notice on show once the bar has had time to slide in; none when there is no bar.
    QString NoticeShown()
    {
        Advance(static_cast<qint64>(NotificationsUI::SLIDE_SECONDS * 1000));
        const auto& bar = Layer().Notifications();
        return bar && bar->IsShown() ? bar->ShownMessage() : QString();
    }
    int CountOf(const QString& name) const
    {
        int count = 0;
        for (const auto& line : Analytics())
            count += line["name"].toString() == name ? 1 : 0;
        return count;
    }
};
