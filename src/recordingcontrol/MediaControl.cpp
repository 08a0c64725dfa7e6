/*
 * Wraps one recording context obtained from a replaceable factory. Calls go to the context by
 * name, and what happens comes back as status codes, which onStatus hands to the signal registered
 * for that code. The take is the exception: getDataAndroid fetches it as the result of its call
 * and puts it in a buffer that the wrapper keeps.
 */
#include "recordingcontrol/MediaControl.h"

#include "platform/audio/RecordingContext.h"

#include <QVariant>

namespace recordingcontrol
{

namespace
{
const QString CALL_INIT = QStringLiteral("init");
const QString CALL_START = QStringLiteral("StartingRecording");
const QString CALL_STOP = QStringLiteral("StopRecording");
const QString CALL_GET_DATA = QStringLiteral("Getdata");
const QString CALL_PLAYBACK = QStringLiteral("playback");
const QString CALL_STOP_PLAYBACK = QStringLiteral("stopplayback");

// On the desktop the extension's native side is the platform's recorder; it answers to this extension's id alone.
std::unique_ptr<platform::RecordingContext> MakeDesktopContext(const QString& extensionId, const QString& /*type*/)
{
    if (extensionId != MediaControl::EXTENSION_ID)
        return nullptr;
    return std::make_unique<platform::RecordingContext>();
}

MediaControl::ContextFactory& Factory()
{
    // A local static is made on first use, so the factory is ready however early the first call
    // comes.
    static MediaControl::ContextFactory s_factory = MakeDesktopContext;
    return s_factory;
}
} // namespace

void MediaControl::SetContextFactory(ContextFactory factory)
{
    // An empty function brings the desktop factory back, which lets a test undo its own. Wrappers
    // already made keep their context.
    Factory() = factory ? std::move(factory) : ContextFactory(MakeDesktopContext);
}

std::unique_ptr<MediaControl> MediaControl::Create(QString* error)
{
    auto context = Factory()(EXTENSION_ID, CONTEXT_TYPE);
    if (!context)
    {
        if (error)
            *error = NOT_SUPPORTED;
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    return std::unique_ptr<MediaControl>(new MediaControl(std::move(context)));
}

MediaControl::MediaControl(std::unique_ptr<platform::RecordingContext> context) : m_context(std::move(context))
{
    rdata.open(QIODevice::ReadWrite);
    m_context->m_onStatus.Connect(*this, [this](const QString& code, const QString& level) { onStatus(code, level); });
}

// Defined here, where RecordingContext is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
MediaControl::~MediaControl() = default;

void MediaControl::init()
{
    m_context->Call(CALL_INIT);
}

void MediaControl::StartRecordingAndroid()
{
    m_context->Call(CALL_START);
}

void MediaControl::StopRecordingAndroid()
{
    m_context->Call(CALL_STOP);
}

void MediaControl::playBackAndroid()
{
    m_context->Call(CALL_PLAYBACK);
}

void MediaControl::AndroidStopPlayBack()
{
    m_context->Call(CALL_STOP_PLAYBACK);
}

QBuffer& MediaControl::getDataAndroid()
{
    const QVariant result = m_context->Call(CALL_GET_DATA);
    // Whatever the last fetch left is gone: the buffer holds this fetch's bytes or, for an answer that is no take,
    // nothing.
    rdata.close();
    // QBuffer takes new data only while closed, hence the close before and the open after. Callers
    // share this one buffer, so a later fetch replaces what an earlier caller still refers to.
    rdata.setData(result.typeId() == QMetaType::QByteArray ? result.toByteArray() : QByteArray());
    rdata.open(QIODevice::ReadWrite);
    rdata.seek(0);
    return rdata;
}

platform::Signal<const MediaEvent&>& MediaControl::OnStatus(const QString& code)
{
    // Asking for a code creates its signal, and entries are not removed, so the reference stays
    // good for the life of the wrapper.
    auto& signal = m_listeners[code];
    if (!signal)
        signal = std::make_unique<platform::Signal<const MediaEvent&>>();
    return *signal;
}

void MediaControl::onStatus(const QString& code, const QString& level)
{
    // Looks up with find, as operator[] would add an empty entry for each code that nobody listens
    // to.
    const auto found = m_listeners.find(code);
    if (found == m_listeners.end())
        return;
    const MediaEvent event(code, level);
    found->second->Emit(event);
}

} // namespace recordingcontrol
