#include "platform/audio/AudioDevices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

namespace platform
{

namespace
{
Q_LOGGING_CATEGORY(lcAudioDevices, "vr.audio.devices")

using MakeFn = AudioDevices* (*)();
bool s_loaded = false;

// What the app has when the module cannot be loaded: nothing plays, nothing is heard, nothing decodes, and each
// says why.
class MissingDevices : public AudioDevices
{
public:
    explicit MissingDevices(QString why) : m_why(std::move(why)) {}

    Decoded DecodeBytes(const QByteArray&, qint64) override { return {{}, 0, 0, m_why}; }
    Decoded DecodeFile(const QString&) override { return {{}, 0, 0, m_why}; }
    std::unique_ptr<Playing> Play(const QByteArray&, int, int, std::function<void()>) override { return nullptr; }
    std::unique_ptr<Listening> Listen(int, HeardFn, Heard& outcome) override
    {
        outcome = Heard::NoDevice;
        return nullptr;
    }

private:
    QString m_why;
};

// The folder of the running program, where the build puts the module. A sound file can be read before the
// application object exists, so the system is asked where it can tell.
QString ProgramFolder()
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return QFileInfo(self.canonicalFilePath()).absolutePath();
    return QCoreApplication::applicationDirPath();
}

std::unique_ptr<AudioDevices> Load()
{
    QLibrary module(ProgramFolder() + QStringLiteral("/" VR_AUDIO_MODULE));
    const auto make = reinterpret_cast<MakeFn>(module.resolve("VrMakeAudioDevices"));
    if (!make)
    {
        const QString why = QStringLiteral("the sound module cannot be loaded: %1").arg(module.errorString());
        qCWarning(lcAudioDevices).noquote() << why;
        return std::make_unique<MissingDevices>(why);
    }
    s_loaded = true;
    return std::unique_ptr<AudioDevices>(make());
}
} // namespace

AudioDevices& AudioDevices::Get()
{
    // The module stays loaded to the end: its devices are destroyed with this, at exit.
    static const std::unique_ptr<AudioDevices> s_devices = Load();
    return *s_devices;
}

bool AudioDevices::IsLoaded()
{
    return s_loaded;
}

} // namespace platform
