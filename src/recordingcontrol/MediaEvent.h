#pragma once
// One status report of the recording extension: its code and the level sent with it.

#include <QString>

namespace recordingcontrol
{

struct MediaEvent
{
    inline static const QString MIC_INITIALIZED = QStringLiteral("Micinitialize");
    inline static const QString MIC_NOTFOUND = QStringLiteral("MicNotFound");
    inline static const QString MIC_MUTED = QStringLiteral("MicMuted");
    inline static const QString GENRIC_EXCEPTION = QStringLiteral("Exception");
    inline static const QString PLAY_BACK_COMPLETE = QStringLiteral("playbackComplete");
    inline static const QString MIC_RECORDINGSTOP = QStringLiteral("RecordingStoped");

    QString type;
    QString data;
};

} // namespace recordingcontrol
