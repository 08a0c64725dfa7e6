// Assets of a mood, their checksums, and the share pictures drawn from a character and a background.
#include "ServerTest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTcpServer>

namespace
{
// Each call sends a fresh request, so a test that changes a drawing sees the effect by calling
// this again. An answer without an "assets" array ends as an empty array, because Qt's JSON
// conversions fall back to empty values instead of failing.
QJsonArray AssetList(const ServerProcess& server)
{
    return server.Action(QStringLiteral("getassetlist"), {{QStringLiteral("moodid"), QStringLiteral("101")}})
        .Json()
        .object()
        .value(QStringLiteral("assets"))
        .toArray();
}

// A missing number gives an empty object whose fields read as empty strings, so the caller's
// comparison fails rather than this look-up. AssetID has to be a JSON number: toInt() turns a text
// such as "101" into 0.
QJsonObject AssetById(const QJsonArray& assets, int id)
{
    for (const QJsonValue& value : assets)
    {
        if (value.toObject().value(QStringLiteral("AssetID")).toInt() == id)
            return value.toObject();
    }
    return {};
}
} // namespace

TEST_F(ServerTest, AssetsAreFoundByNumberAndServedAsSvgWithChecksums)
{
    const QJsonArray assets = AssetList(m_server);
    const QJsonObject character = AssetById(assets, 101);
    EXPECT_EQ(character.value(QStringLiteral("AssetType")).toString(), QStringLiteral("CharacterSprite"));
    EXPECT_EQ(AssetById(assets, 102).value(QStringLiteral("AssetType")).toString(), QStringLiteral("CharacterSprite"));
    EXPECT_EQ(AssetById(assets, 202).value(QStringLiteral("AssetType")).toString(), QStringLiteral("BackgroundSprite"));
    const QJsonObject sound = AssetById(assets, 301);
    EXPECT_EQ(sound.value(QStringLiteral("AssetType")).toString(), QStringLiteral("Sound"));
    // The name starts with 201, not with the sound's own number 301.
    EXPECT_EQ(sound.value(QStringLiteral("AssetName")).toString(), QStringLiteral("201_Sound"));
    EXPECT_EQ(m_server.Get(sound.value(QStringLiteral("AssetURL")).toString()).m_contentType, "audio/mpeg");

    const QString url = character.value(QStringLiteral("AssetURL")).toString();
    EXPECT_TRUE(url.endsWith(QStringLiteral(".svg")));
    const HttpResult file = m_server.Get(url);
    EXPECT_EQ(file.m_contentType, "image/svg+xml");
    EXPECT_TRUE(file.m_body.contains("characterholder"));

    // An unchanged drawing must keep its checksum from one request to the next; otherwise the
    // inequality at the end would prove nothing.
    const QString checksum = character.value(QStringLiteral("AssetChecksum")).toString();
    EXPECT_FALSE(checksum.isEmpty());
    EXPECT_EQ(AssetById(AssetList(m_server), 101).value(QStringLiteral("AssetChecksum")).toString(), checksum);
    // The appended XML comment alters the file's bytes but not what it draws, and the server is
    // not restarted, so the checksum has to follow the file as it is now.
    QFile drawing(m_server.ContentDir() + QStringLiteral("/characters/01-testblob.svg"));
    ASSERT_TRUE(drawing.open(QIODevice::Append));
    drawing.write("<!-- redrawn -->\n");
    // Closing flushes QFile's buffer; without it the server could still read the old bytes.
    drawing.close();
    EXPECT_NE(AssetById(AssetList(m_server), 101).value(QStringLiteral("AssetChecksum")).toString(), checksum);
}

TEST_F(ServerTest, SharePicturesAreDrawnOnceForEachPair)
{
    const HttpResult picture = m_server.Get(QStringLiteral("/assets/fb-share/Character101Background201.jpg"));
    ASSERT_EQ(picture.m_contentType, "image/jpeg");
    const QImage image = QImage::fromData(picture.m_body, "JPEG");
    EXPECT_EQ(image.size(), QSize(640, 960));
    // The background's sky at the top, the character's orange body in the middle.
    EXPECT_GT(qBlue(image.pixel(20, 20)), 180);
    // JPEG is lossy, so the colours are held to thresholds instead of exact values. The x of 320
    // is half the width of 640, and the y of 650 lies below the middle of the 960 rows.
    EXPECT_GT(qRed(image.pixel(320, 650)), 200);
    // Counted before the other requests, so the single file is what the first request left behind.
    EXPECT_EQ(QDir(m_server.DataDir() + QStringLiteral("/fb-share")).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(m_server.Get(QStringLiteral("/assets/fb-share/Character101Background201.jpg")).m_body, picture.m_body);
    // An unknown background gives 404, not a picture of the character alone.
    EXPECT_EQ(m_server.Get(QStringLiteral("/assets/fb-share/Character101Background299.jpg")).m_status, 404);
}

TEST(ServerDisplay, PicturesAreDrawnWithoutOpeningTheDisplayThatTheEnvironmentNames)
{
    // A display on loopback that hears any attempt to open it: display N listens on port 6000 + N.
    constexpr quint16 FIRST_DISPLAY_PORT = 6000;
    // Displays 1 to 199 are tried. If port 6001 is taken, number becomes 2 and port 6002 is next;
    // at 200 the loop gives up and the assertion below stops the test.
    constexpr int DISPLAYS_TRIED = 200;
    QTcpServer display;
    int number = 1;
    while (number < DISPLAYS_TRIED && !display.listen(QHostAddress::LocalHost, quint16(FIRST_DISPLAY_PORT + number)))
        ++number;
    ASSERT_TRUE(display.isListening());
    ServerProcess server;
    // Both variables must be set before Start. With a host in front of the colon, an X client
    // connects over TCP, so display 1 would reach port 6001, where the listener above can notice
    // it.
    server.SetEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    server.SetEnvironment(QStringLiteral("DISPLAY"), QStringLiteral("127.0.0.1:%1").arg(number));
    ASSERT_TRUE(server.Start());
    EXPECT_EQ(server.Get(QStringLiteral("/assets/fb-share/Character101Background201.jpg")).m_contentType, "image/jpeg");
    EXPECT_EQ(server.Get(QStringLiteral("/1002/picture?width=64&height=64")).m_contentType, "image/png");
    // A wait of 0 only looks at what is already pending. That is enough here, because both
    // pictures have been answered by now and an earlier attempt would be in the listener's queue.
    EXPECT_FALSE(display.waitForNewConnection(0));
}

TEST_F(ServerTest, DrawingsThatNameOutsideFilesAreNotRasterised)
{
    // The digits at the start of the file name go with the asset number: 01-testblob.svg is 101,
    // and this one is asked for as 103.
    QFile drawing(m_server.ContentDir() + QStringLiteral("/characters/03-peeker.svg"));
    ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
    drawing.write(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)"
                  R"(<g id="characterholder"><g id="character"><image xlink:href="file:///etc/hostname" width="400")"
                  R"( height="400"/></g></g></svg>)");
    drawing.close();
    ASSERT_TRUE(m_server.Restart());
    // Shows that the drawing is listed as a character, so the 404 below cannot come from an
    // unknown number.
    EXPECT_EQ(AssetById(AssetList(m_server), 103).value(QStringLiteral("AssetType")).toString(),
              QStringLiteral("CharacterSprite"));
    EXPECT_EQ(m_server.Get(QStringLiteral("/assets/fb-share/Character103Background201.jpg")).m_status, 404);
}
