// The maintenance check and the server's options.
#include "ServerTest.h"

#include <QDir>
#include <QFile>

namespace
{
// Each check in these tests posts this same form, so a difference between two answers can come
// only from the server's state or options.
const Form CHECK{{QStringLiteral("os"), QStringLiteral("and")}, {QStringLiteral("version"), QStringLiteral("1.0.0")}};
}

TEST_F(ServerTest, MaintenanceCheckNamesTheEndpointThatAnswersActions)
{
    const QJsonObject answer = m_server.Post(QStringLiteral("/php/maintenance.php"), CHECK).Json().object();
    // keys() gives the whole sorted list, so this also fails when the answer carries anything
    // besides the address.
    ASSERT_EQ(answer.keys(), QStringList{QStringLiteral("url")});
    const QString endpoint = answer.value(QStringLiteral("url")).toString();
    EXPECT_EQ(endpoint, m_server.Url() + QStringLiteral("/php/vemblo.php"));
    EXPECT_EQ(m_server.Action(QStringLiteral("getassetlist"), {{QStringLiteral("moodid"), QStringLiteral("101")}}).m_status,
              200);
    EXPECT_EQ(m_server.Get(QStringLiteral("/")).m_status, 200);
    EXPECT_EQ(m_server.Get(QStringLiteral("/download")).m_contentType, "text/html; charset=utf-8");
}

// One running server answers all four cases without a restart, so it must take up the rewritten
// file between two requests. A minor notice still comes with the address, while maintenance and
// major leave it out.
TEST_F(ServerTest, MaintenanceStateFileSwitchesTheAnswer)
{
    struct Case
    {
        QByteArray m_state;
        // Names in sorted order, as keys() returns them: minor before url.
        QStringList m_keys;
    };
    const Case cases[] = {
        {R"({"mode":"maintenance"})", {QStringLiteral("maintenance")}},
        {R"({"mode":"major","text":"Please update"})", {QStringLiteral("major")}},
        {R"({"mode":"minor","text":"A new version is out"})", {QStringLiteral("minor"), QStringLiteral("url")}},
        {R"({"mode":"none"})", {QStringLiteral("url")}},
    };
    for (const Case& c : cases)
    {
        QFile state(QDir(m_server.DataDir()).filePath(QStringLiteral("maintenance.json")));
        ASSERT_TRUE(state.open(QIODevice::WriteOnly | QIODevice::Truncate));
        state.write(c.m_state);
        // Closing writes out what QFile still buffers; without it the server could read an empty
        // file.
        state.close();
        const QJsonObject answer = m_server.Post(QStringLiteral("/php/maintenance.php"), CHECK).Json().object();
        EXPECT_EQ(answer.keys(), c.m_keys) << c.m_state.constData();
    }
}

// No state file is written here, so the answer comes from the options given at the restart.
TEST_F(ServerTest, MaintenanceOptionSaysMajorWithItsText)
{
    ASSERT_TRUE(m_server.Restart({QStringLiteral("--maintenance"), QStringLiteral("major"),
                                  QStringLiteral("--maintenance-text"), QStringLiteral("Get the new app")}));
    const QJsonObject answer = m_server.Post(QStringLiteral("/php/maintenance.php"), CHECK).Json().object();
    EXPECT_EQ(answer.value(QStringLiteral("major")).toString(), QStringLiteral("Get the new app"));
    EXPECT_FALSE(answer.contains(QStringLiteral("url")));
}

TEST(ServerOptions, BadOptionIsOneLineAndStatusTwo)
{
    const QStringList bad[] = {{QStringLiteral("--bogus")},
                               {QStringLiteral("--listen"), QStringLiteral("nowhere")},
                               {QStringLiteral("--public-url"), QStringLiteral("ftp://x")},
                               {QStringLiteral("--maintenance"), QStringLiteral("sometimes")},
                               {QStringLiteral("--request-timeout"), QStringLiteral("0")},
                               {QStringLiteral("--settings"), QStringLiteral("/nonexistent/settings.ini")}};
    for (const QStringList& arguments : bad)
    {
        QProcess process;
        process.start(QStringLiteral(VR_SERVER_BINARY), arguments);
        // waitForFinished gives up after 30 seconds by default, so a server that accepted the
        // option and went on running fails here.
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
        const QByteArray error = process.readAllStandardError();
        // Exactly one line end is demanded, so a message without its final newline fails just as a
        // usage text of several lines does.
        EXPECT_EQ(error.count('\n'), 1) << error.constData();
    }
}

// Asking for help is no error: the text goes to standard output and the status is 0, unlike the
// refusals above.
TEST(ServerOptions, HelpNamesTheProgramAndTheRequestTimeout)
{
    QProcess process;
    process.start(QStringLiteral(VR_SERVER_BINARY), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitCode(), 0);
    const QByteArray help = process.readAllStandardOutput();
    EXPECT_TRUE(help.startsWith("Usage: vemblo-server [options]")) << help.left(80).constData();
    EXPECT_TRUE(help.contains("--request-timeout <SECONDS>")) << help.constData();
}
