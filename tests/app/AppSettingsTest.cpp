/*
 * Checks how AppSettings::Load turns a server address and an optional ini file into settings.
 * Without a file the addresses are derived from the server; with one, its values are either read
 * or refused. A refusal is an empty result plus a message in the error argument, and the tests
 * look at both.
 */
#include "core/AppSettings.h"

#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace
{
// Each call writes the same file name, and opening with WriteOnly empties it, so one case never
// sees the text of the case before. The temporary stream flushes at the end of its statement,
// while the file is still open. The path is good only as long as the directory object lives.
QString WriteIni(const QTemporaryDir& dir, const QString& text)
{
    const QString path = dir.filePath("settings.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QTextStream(&f) << text;
    return path;
}
} // namespace

TEST(AppSettingsTest, AddressesDefaultFromTheServer)
{
    QString error;
    // An empty path means that there is no ini file, which is allowed. A path that names a missing
    // file is refused, as the next test shows.
    const auto s = AppSettings::Load({}, QUrl("http://127.0.0.1:9000"), error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->downloadAppUrl.toString(), "http://127.0.0.1:9000/download");
    EXPECT_EQ(s->connectivityProbeUrl.toString(), "http://127.0.0.1:9000/");
    EXPECT_EQ(s->sharePicturesUrl.toString(), "http://127.0.0.1:9000/assets/fb-share/");
    EXPECT_EQ(s->profilePictureUrl.toString(), "http://127.0.0.1:9000");
    // The mail defaults take the host alone, without the scheme or the port 9000 that the
    // addresses above keep.
    EXPECT_EQ(s->placeholderEmail, "no-email@127.0.0.1");
    EXPECT_EQ(s->supportEmail, "support@127.0.0.1");
}

TEST(AppSettingsTest, BadValuesAreRefusedWithOneLine)
{
    QTemporaryDir dir;
    // Each ini text has one bad value, paired with the section/key its message must name. The
    // iosKey has 20 characters, as many as the androidKey accepted in the next test, so length
    // alone is not enough: it is in lower case.
    const std::pair<QString, QString> cases[] = {
        {"[analytics]\nandroidKey=short\n", "analytics/androidKey"},
        {"[analytics]\niosKey=abcdefghijklmnopqrst\n", "analytics/iosKey"},
        {"[app]\ndownloadUrl=file:///etc/passwd\n", "app/downloadUrl"},
        {"[network]\nprobeUrl=notaurl\n", "network/probeUrl"},
        {"[app]\nsharePicturesUrl=https://cdn.example/pictures/\n", "app/sharePicturesUrl"},
        {"[facebook]\npictureUrl=file:///tmp\n", "facebook/pictureUrl"},
        {"[facebook]\nplaceholderEmail=nobody\n", "facebook/placeholderEmail"},
        {"[app]\nsupportEmail=help desk@cards.example\n", "app/supportEmail"},
    };
    for (const auto& [ini, name] : cases)
    {
        QString error;
        EXPECT_FALSE(AppSettings::Load(WriteIni(dir, ini), QUrl(AppSettings::DEFAULT_SERVER), error));
        EXPECT_TRUE(error.contains(name)) << error.toStdString();
        EXPECT_FALSE(error.contains('\n'));
    }
    QString error;
    EXPECT_FALSE(AppSettings::Load({}, QUrl("ftp://example"), error));
    EXPECT_FALSE(AppSettings::Load(dir.filePath("missing.ini"), QUrl(AppSettings::DEFAULT_SERVER), error));
}

TEST(AppSettingsTest, GoodValuesAreRead)
{
    QTemporaryDir dir;
    QString error;
    const auto s = AppSettings::Load(
        WriteIni(dir, "[analytics]\nandroidKey=ABCDEFGHIJ0123456789\n[app]\ndownloadUrl=https://shop.example/app\n"
                      "sharePicturesUrl=https://cdn.example/assets/fb-share/\n"
                      "supportEmail=help@cards.example\n"
                      "[facebook]\nplaceholderEmail=nobody@cards.example\n"),
        QUrl(AppSettings::DEFAULT_SERVER), error);
    ASSERT_TRUE(s) << error.toStdString();
    EXPECT_EQ(s->androidAnalyticsKey, "ABCDEFGHIJ0123456789");
    EXPECT_EQ(s->downloadAppUrl.toString(), "https://shop.example/app");
    EXPECT_EQ(s->sharePicturesUrl.toString(), "https://cdn.example/assets/fb-share/");
    EXPECT_EQ(s->placeholderEmail, "nobody@cards.example");
    EXPECT_EQ(s->supportEmail, "help@cards.example");
}
