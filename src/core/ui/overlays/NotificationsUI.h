#pragma once
// The bar that slides down from the top edge to tell the user something short: an icon for the kind of notice and
// one message. There is one for the app's whole life; a release anywhere after it has come down sends it up again.

#include "core/ui/UIBase.h"
#include "platform/motion/Tweens.h"

class NotificationsUI : public UIBase
{
public:
    inline static const QString ERROR_ICON = QStringLiteral("error");
    inline static const QString INFO_ICON = QStringLiteral("info");
    inline static const QString SUCCESS_ICON = QStringLiteral("success");
    inline static const QString WARNING_ICON = QStringLiteral("warning");
    static constexpr double SLIDE_SECONDS = 1.0;
    static constexpr double BAR_HEIGHT_RATIO = 0.08;
    static constexpr double MESSAGE_WIDTH_RATIO = 0.775;
    static constexpr double CONTENT_LEFT_MARGIN = 20;

    void ShowUI(const QString& kind, const QString& message, bool hideOnTap);
    void HideUI();
    bool IsShown() const;
    const QString& ShownMessage() const { return m_strMessage; }

protected:
    void Build() override;
    void TearDown() override;

private:
    void OnSlidInComplete();
    void StopWaitingForRelease();

    platform::MovieClip::Ptr m_clip;
    platform::MovieClip::Ptr m_content;
    double m_fullHeight = 0;
    bool m_bHideOnTap = false;
    QString m_strMessage;
    int m_releaseListener = 0;
};
