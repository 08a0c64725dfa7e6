#pragma once
// The app's side of its recording extension: it owns one context of the extension, makes its calls and passes on
// every status report as a MediaEvent to the listeners of that report's code.

#include "recordingcontrol/MediaEvent.h"

#include "platform/motion/Owner.h"
#include "platform/motion/Signal.h"

#include <QBuffer>
#include <QString>

#include <functional>
#include <map>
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
    inline static const QString CONTEXT_TYPE = QString();
    inline static const QString NOT_SUPPORTED =
        QStringLiteral("MediaControl native extension is not supported on this platform.");

    // How the runtime makes a context of a native extension, from its id and context type; it gives none where the
    // extension is absent. A port, or a test of an absent extension, puts its own in place.
    using ContextFactory =
        std::function<std::unique_ptr<platform::RecordingContext>(const QString& extensionId, const QString& type)>;
    static void SetContextFactory(ContextFactory factory);

    // A wrapper with its context, or none and the reason in `error` when the extension cannot be had here.
    static std::unique_ptr<MediaControl> Create(QString* error = nullptr);
    ~MediaControl() override;

    void init();
    void StartRecordingAndroid();
    void StopRecordingAndroid();
    // The last take, copied into the one buffer of this wrapper, which is what is returned.
    QBuffer& getDataAndroid();
    void playBackAndroid();
    void AndroidStopPlayBack();

    // The listeners of one status code.
    platform::Signal<const MediaEvent&>& OnStatus(const QString& code);

private:
    explicit MediaControl(std::unique_ptr<platform::RecordingContext> context);
    void onStatus(const QString& code, const QString& level);

    std::unique_ptr<platform::RecordingContext> m_context;
    std::map<QString, std::unique_ptr<platform::Signal<const MediaEvent&>>> m_listeners;
    QBuffer rdata;
};

} // namespace recordingcontrol
