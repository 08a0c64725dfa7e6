#pragma once
// The loading overlay: the whole screen covered, a message in the middle, for waits the user must sit through.

#include "core/ui/UIBase.h"

class LoadingUI : public UIBase
{
public:
    static constexpr double CENTRE_HEIGHT_PERCENT = 45;

    explicit LoadingUI(QString message) : m_strMessage(std::move(message)) {}
    void ChangeMessage(const QString& message);
    const QString& Message() const { return m_strMessage; }

protected:
    void Build() override;

private:
    QString m_strMessage;
    platform::MovieClip::Ptr m_centre;
};
