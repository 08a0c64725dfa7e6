#pragma once
// The app's side of its recording extension: it owns one context of the extension, makes its calls and passes on
// every status report as a MediaEvent.

#include "recordingcontrol/MediaEvent.h"

#include "platform/motion/Owner.h"
#include "platform/motion/Signal.h"

#include <QBuffer>
#include <QString>

#include <memory>

namespace platform
{
class RecordingContext;
}

namespace recordingcontrol
{

class MediaControl : public platform::Owner
{
public:
    inline static const QString EXTENSION_ID = QStringLiteral("com.vedezovivir.recordingcontrol");

    MediaControl();
    ~MediaControl() override;

    void init();
    void StartRecordingAndroid();
    void StopRecordingAndroid();
    QBuffer& getDataAndroid();
    void playBackAndroid();
    void AndroidStopPlayBack();

    platform::Signal<const MediaEvent&> m_onStatus;

private:
    std::unique_ptr<platform::RecordingContext> m_context;
    QBuffer rdata;
};

} // namespace recordingcontrol
