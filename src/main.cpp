// Reads the options and the settings, sets up the platform and the window, and creates the document object.

#include "core/AppSettings.h"
#include "core/Mothership.h"
#include "platform/audio/RecordingContext.h"
#include "platform/device/Application.h"
#include "platform/device/Heap.h"
#include "platform/device/HeldLogin.h"
#include "platform/display/Stage.h"
#include "platform/display/StageWindow.h"
#include "platform/storage/StorageFolder.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cstdio>

namespace
{
// The exit code for options or settings that cannot be used; a missing display ends with 1
// instead.
constexpr int BAD_USAGE = 2;

// Prints the reason to the error stream and returns the exit code, so that main can refuse and end
// in one statement.
int Refuse(const QString& line)
{
    std::fprintf(stderr, "vemblo-rorir: %s\n", qPrintable(line));
    return BAD_USAGE;
}

// Takes two to five digits on each side of a small x and nothing around them: "1080x1920" gives
// 1080 by 1920, while "5x100" and "1080X1920" give none. Five digits at most keep both numbers
// well within an int.
std::optional<QSize> ParseSize(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return QSize(m.captured(1).toInt(), m.captured(2).toInt());
}

} // namespace

int main(int argc, char** argv)
{
    // Before any other thread exists, so that none takes a heap of its own.
    platform::Heap::ShareAmongThreads();
    platform::Heap::MapBigBlocksApart();
    // Options and settings are read before the window system is asked for anything, so that --help and a bad
    // option answer on any machine, with or without a display.
    QCoreApplication::setApplicationName(QStringLiteral("vemblo-rorir"));
    // Qt forms its standard per-application folders from these two names, so they must be set
    // before any code asks for such a folder.
    QCoreApplication::setOrganizationName(QStringLiteral("Vemblo Rorir"));
    QStringList arguments;
    // Copied by hand because QCoreApplication::arguments() needs an application object, which does
    // not exist yet. The program's own name stays in front, where the parser expects it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Vemblo Rorir: animated voice cards.\n"
                       "In the window, Escape is the phone's back key: it closes what is open or steps back, and\n"
                       "pressed twice on the home or login screen it ends the app."));
    parser.addHelpOption();
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("Base address of the server; the default of every service address."),
                                    QStringLiteral("URL"), AppSettings::DEFAULT_SERVER);
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The private storage folder."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      QStringLiteral("INI file of accounts, keys and addresses."),
                                      QStringLiteral("FILE"));
    // The default size goes through ParseSize like a typed one, and the same text serves as the
    // example in the help and in the refusal.
    const QString artSize =
        QStringLiteral("%1x%2").arg(platform::Stage::ART_SIZE.width()).arg(platform::Stage::ART_SIZE.height());
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("The stage, WxH (%1).").arg(artSize),
                                  QStringLiteral("WxH"), artSize);
    const QCommandLineOption platformOption(QStringLiteral("platform"),
                                            QStringLiteral("android or ios: the platform that the runtime reports."),
                                            QStringLiteral("NAME"));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("Start with a login held for this person of the people service, named "
                                                 "by her name or her id."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption microphone(
        QStringLiteral("microphone"),
        QStringLiteral("Take the voice from a sound file, for a machine without a microphone."),
        QStringLiteral("FILE"));
    parser.addOptions({server, data, settings, size, platformOption, user, microphone});
    // parse() only reports, whereas process() would end the program by itself and needs the
    // application object. An unknown option is refused here even when --help stands beside it.
    if (!parser.parse(arguments))
        return Refuse(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
    {
        // With no application object, Qt's help text carries this mark in place of the program's
        // name, so the name is put in here.
        std::fputs(qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"), arguments.value(0))),
                   stdout);
        return 0;
    }
    // The program takes options only; a stray word is refused rather than ignored.
    if (!parser.positionalArguments().isEmpty())
        return Refuse(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));

    const auto stageSize = ParseSize(parser.value(size));
    if (!stageSize)
        return Refuse(QStringLiteral("--size takes WIDTHxHEIGHT, for example %1").arg(artSize));

    if (parser.isSet(platformOption))
    {
        // Case does not matter, so "iOS" and "ANDROID" both pass. Without the option the runtime's
        // reported platform is left as it is.
        const QString name = parser.value(platformOption).toLower();
        if (name == QStringLiteral("android"))
            platform::Application::Instance().SetPlatformVersion(QStringLiteral("AND 13"));
        else if (name == QStringLiteral("ios"))
            platform::Application::Instance().SetPlatformVersion(QStringLiteral("IOS 17.0"));
        else
            return Refuse(QStringLiteral("--platform takes android or ios"));
    }

    if (parser.isSet(microphone))
    {
        QString error;
        // The sound file is set before the document object exists, and a file that is turned down
        // ends the program before any window opens.
        if (!platform::RecordingContext::UseMicrophoneFile(parser.value(microphone), &error))
            return Refuse(error);
    }

    const QString folder = parser.isSet(data) ? parser.value(data) : platform::StorageFolder::DefaultRoot();
    // The folder is settled before the settings are loaded and the document is made; one that
    // cannot be used ends the program here.
    if (!platform::StorageFolder::Instance().SetRoot(folder))
        return Refuse(QStringLiteral("cannot use the storage folder %1").arg(folder));

    QString error;
    // A failed load gives no settings and leaves its reason in error, which becomes the refusal.
    auto appSettings = AppSettings::Load(parser.value(settings), QUrl(parser.value(server)), error);
    if (!appSettings)
        return Refuse(error);
    const QString userName = parser.value(user).trimmed();
    // A name of blanks only is refused, since it trims to nothing. Leaving --user out is fine and
    // leaves loginAs empty.
    if (parser.isSet(user) && userName.isEmpty())
        return Refuse(QStringLiteral("--user takes the name or the id of a person"));
    appSettings->loginAs = userName;

    // Qt aborts the process when it finds no display to connect to, so this is checked before the
    // application object is made. One of the three variables is enough: QT_QPA_PLATFORM=offscreen
    // passes without a display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        std::fprintf(stderr, "vemblo-rorir: no display to open the window on\n");
        return 1;
    }
    // Made before the stage and the window, and so destroyed after them.
    QGuiApplication app(argc, argv);
    // A login still being saved is saved before the app ends, while what the saving logs with is still there.
    const auto saveHeldLogin = qScopeGuard([] { platform::HeldLogin::WaitUntilWritten(); });
    // The art is read on other threads while the platform is set up; whatever way the app ends, the readers are
    // stopped first, since what they read with goes with the statics.
    Mothership::ReadStartArtAhead();
    // Locals go in reverse order of their making: the document, the window and the stage first,
    // then this guard stops the reading, then the login guard waits, and the application object
    // goes last.
    const auto stopReading = qScopeGuard([] { Mothership::StopReadingStartArt(); });
    auto stage = platform::Stage::Create(*stageSize);
    platform::StageWindow window(stage);
    // The local keeps the document until the event loop has ended, although nothing below names
    // it.
    auto document = Mothership::Create(*stage, *appSettings);
    window.show();
    // Runs until the application quits, and its exit code becomes the program's.
    return QGuiApplication::exec();
}
