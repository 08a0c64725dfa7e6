// The card's web page: outside text arrives escaped, and a real browser plays it.
#include "ServerTest.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

namespace
{
// Tries several contexts at once: the closing tag would end a script block, the image would run
// its handler as markup, and the ampersand and both quotes would upset text and attributes.
const QString NASTY = QStringLiteral("</script><img src=x onerror=alert(1)>&\"'");
}

TEST_F(ServerTest, CardPageEscapesEveryOutsideText)
{
    Register(HOST);
    const QJsonObject created = CreateCard(HOST, {{QStringLiteral("sessionName"), NASTY}}).Json().object();
    const HttpResult page = m_server.Get(created.value(QStringLiteral("html5PlayerLink")).toString());
    ASSERT_EQ(page.m_status, 200);
    EXPECT_FALSE(page.m_body.contains("<img src=x"));
    EXPECT_FALSE(page.m_body.contains("</script><img"));
    // The text must still be on the page in escaped form; without this check, a page that dropped
    // the name would pass.
    EXPECT_TRUE(page.m_body.contains("&lt;/script&gt;&lt;img src=x onerror=alert(1)&gt;&amp;&quot;&#39;"));
    EXPECT_EQ(m_server.Get(QStringLiteral("/card/NOSUCH")).m_status, 404);
}

TEST_F(ServerTest, CardPagePlaysInHeadlessChromium)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (apt-get install chromium); the card page was not tried in a browser";
    Register(HOST);
    const QJsonObject created = CreateCard(HOST, {{QStringLiteral("sessionName"), NASTY}}).Json().object();
    // Gives the browser an empty profile of its own. Declared before the process, it is destroyed
    // after it, so the directory outlives the browser.
    QTemporaryDir profile;
    QStringList arguments{QStringLiteral("--headless"),
                          QStringLiteral("--disable-gpu"),
                          QStringLiteral("--no-first-run"),
                          QStringLiteral("--disable-background-networking"),
                          QStringLiteral("--disable-component-update"),
                          QStringLiteral("--disable-sync"),
                          QStringLiteral("--user-data-dir=") + profile.path(),
                          QStringLiteral("--autoplay-policy=no-user-gesture-required"),
                          QStringLiteral("--virtual-time-budget=8000"),
                          QStringLiteral("--dump-dom"),
                          created.value(QStringLiteral("html5PlayerLink")).toString()};
    // Chromium refuses to start as root with its sandbox on, as happens in many containers.
    if (geteuid() == 0)
        arguments.prepend(QStringLiteral("--no-sandbox"));
    QProcess browser;
    browser.start(chromium, arguments);
    // This limit is in real time, unlike the virtual 8000 ms given to the page.
    ASSERT_TRUE(browser.waitForFinished(60000));
    const QByteArray dom = browser.readAllStandardOutput();
    // The page's script ran, showed the first message's drawings and saw them load.
    EXPECT_TRUE(dom.contains("data-ready=\"1\"")) << dom.left(2000).constData();
    EXPECT_TRUE(dom.contains("/assets/characters/01-testblob.svg"));
    EXPECT_TRUE(dom.contains("/assets/backgrounds/01-testsky.svg"));
    EXPECT_TRUE(dom.contains("Ada Hart"));
    // The dumped DOM is written out anew with quoted attributes, so an image made from the name
    // would appear as src="x", not in the unquoted form sent.
    EXPECT_FALSE(dom.contains("<img src=\"x\""));
}
