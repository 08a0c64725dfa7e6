#pragma once
// The modal Yes/No panel with which the app asks the user to confirm a step that loses work or leaves a flow. The
// kind alone decides what Yes does; No only closes it.

#include "core/ui/UIBase.h"

class ConfirmationUI : public UIBase
{
public:
    inline static const QString PANEL_FOR_LOGOUT = QStringLiteral("logout");
    inline static const QString PANEL_FOR_PLAN_BACK = QStringLiteral("planback");
    inline static const QString CREATE_SESSION_FAILED = QStringLiteral("createsessionfailed");
    inline static const QString VOICE_UPLOAD_FAILED = QStringLiteral("voiceUploadFailed");
    inline static const QString PANEL_FOR_INVITE_SCREEN = QStringLiteral("invite");
    // The two questions of the invite step: before the card has been sent, and after.
    inline static const QString INVITE_NOT_SENT_TITLE = QStringLiteral("Don't send card?");
    inline static const QString INVITE_NOT_SENT_MESSAGE = QStringLiteral(
        "Are you sure you want to continue without sending your card?\nPS: You can send this card later");
    inline static const QString INVITE_SENT_TITLE = QStringLiteral("Done sending card?");
    inline static const QString INVITE_SENT_MESSAGE =
        QStringLiteral("Press Yes if you have already sent your card to a friend.");

    ConfirmationUI(QString kind, QString title, QString message);
    const QString& Kind() const { return m_strKind; }
    void OnYesClicked();
    void OnNoClicked();

protected:
    void Build() override;

private:
    QString m_strKind;
    QString m_strTitle;
    QString m_strMessage;
};
