#pragma once
// The retry dialog: a request failed and needs the user's go-ahead to be sent again.

#include "core/ui/UIBase.h"

class RetryUI : public UIBase
{
public:
    RetryUI(QString title, QString message) : m_strTitle(std::move(title)), m_strMessage(std::move(message)) {}
    const QString& Title() const { return m_strTitle; }
    const QString& Message() const { return m_strMessage; }

protected:
    void Build() override;

private:
    QString m_strTitle;
    QString m_strMessage;
};
