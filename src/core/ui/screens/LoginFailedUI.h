#pragma once
// The panel that a failed login opens over a dimmed screen: what went wrong, in the words of the device's system,
// a button that writes to the app's support and Okay.

#include "core/ui/UIBase.h"
#include "platform/device/MailComposer.h"

#include <functional>

class LoginFailedUI : public UIBase
{
public:
    inline static const QString MAIL_SUBJECT = QStringLiteral("Regarding Facebook Login");
    inline static const QString NO_MAIL_ACCOUNT =
        QStringLiteral("In order to send an email your device must have an email account configured.");
    // The frame for a system that is neither of the two phones'.
    inline static const QString OTHER_FRAME = QStringLiteral("OTHER");

    explicit LoginFailedUI(std::function<void()> onOkay) : m_onOkay(std::move(onOkay)) {}

    const platform::MovieClip::Ptr& Panel() const { return m_loginFailedMC; }
    platform::MailComposer& Composer() { return m_composer; }

protected:
    void Build() override;

private:
    void OnContactUsClicked();

    std::function<void()> m_onOkay;
    platform::DisplayObject::Ptr m_overlayMC;
    platform::MovieClip::Ptr m_loginFailedMC;
    platform::MailComposer m_composer;
};
