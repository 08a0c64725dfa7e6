#pragma once
// The review dialog: asks the user to review the app in the store or to write to its support address. Only its
// No Thanks closes it.

#include "core/ui/UIBase.h"

class ReviewUI : public UIBase
{
public:
    inline static const QString REVIEW_LABEL = QStringLiteral("Leave a Review");
    inline static const QString EMAIL_LABEL = QStringLiteral("Email Us");
    inline static const QString NO_THANKS_LABEL = QStringLiteral("No Thanks");
    // The dialog is this share of the screen height tall.
    static constexpr double DIALOG_HEIGHT_PERCENT = 68.75;

protected:
    void Build() override;
};
