#pragma once
// A status report of the WhatsApp extension: its type is the status code that the native side raised, its data the
// status level ("" when there is none).

#include <QString>

namespace whatsappshareane
{

struct WhatsAppShareEvents
{
    inline static const QString OnCompleteShare = QStringLiteral("OnCompleteShare");
    // Nothing took the text: the device could not open WhatsApp.
    inline static const QString OnFailShare = QStringLiteral("OnFailShare");

    QString type;
    QString data;
};

} // namespace whatsappshareane
