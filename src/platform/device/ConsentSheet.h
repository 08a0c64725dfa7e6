#pragma once
// The question that the people service's stand-in puts before it grants a further permission: what the app would
// see, with Allow and Don't Allow. It only shows and asks; what the answer leads to belongs to whoever opened it.

#include "platform/device/Sheet.h"
#include "platform/motion/Signal.h"

#include <QString>

namespace platform
{

class ConsentSheet : public Owner
{
public:
    // `explanation` says in the user's words what the permission lets the app see.
    ConsentSheet(QSizeF stageSize, const QString& explanation);

    const Sheet::Ptr& View() const { return m_sheet; }

    Signal<> m_allowed;
    Signal<> m_refused;

private:
    Sheet::Ptr m_sheet;
};

} // namespace platform
