// vemblo-server: the companion server of Vemblo Rorir on one HTTP port.
#include "ServerSettings.h"
#include "VembloServer.h"

#include <QGuiApplication>
#include <cstdio>

namespace
{
constexpr int EXIT_BAD_OPTION = 2;
constexpr int EXIT_CANNOT_START = 1;
} // namespace

int main(int argc, char* argv[])
{
    // The options are read before Qt starts, so that a bad one is the only line on stderr.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QString error;
    QString help;
    const auto settings = ServerSettings::FromArguments(arguments, &error, &help);
    if (!settings)
    {
        if (!help.isEmpty())
        {
            std::fputs(help.toLocal8Bit().constData(), stdout);
            return 0;
        }
        std::fprintf(stderr, "vemblo-server: %s\n", qPrintable(error));
        return EXIT_BAD_OPTION;
    }
    // Pictures are drawn into images only, so the server needs no display: whatever platform the environment names,
    // it runs on the offscreen one, without the GL side that would open a display to make a context.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("vemblo-server"));
    VembloServer server(*settings);
    QString address;
    if (!server.Start(&address, &error))
    {
        std::fprintf(stderr, "vemblo-server: %s\n", qPrintable(error));
        return EXIT_CANNOT_START;
    }
    std::printf("%s\n", qPrintable(address));
    std::fflush(stdout);
    return QGuiApplication::exec();
}
