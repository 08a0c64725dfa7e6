#pragma once
// One status report of the recording extension: its code as the event's type and the level sent with it.

#include "platform/display/Event.h"

#include <QString>

namespace recordingcontrol
{

struct MediaEvent : platform::Event
{
    inline static const QString MIC_INITIALIZED = QStringLiteral("Micinitialize");
    inline static const QString MIC_NOTFOUND = QStringLiteral("MicNotFound");
    inline static const QString MIC_MUTED = QStringLiteral("MicMuted");
    inline static const QString GENRIC_EXCEPTION = QStringLiteral("Exception");
    inline static const QString PLAY_BACK_COMPLETE = QStringLiteral("playbackComplete");
    inline static const QString MIC_RECORDINGSTOP = QStringLiteral("RecordingStoped");

    // A report neither bubbles nor can be cancelled: it goes to the extension's listeners and no further.
    explicit MediaEvent(QString code, QString level = {})
        : platform::Event(std::move(code), false), data(std::move(level))
    {
    }

    QString data;
};

} // namespace recordingcontrol
