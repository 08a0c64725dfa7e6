// Bounded bodies, sound request lengths, limited code checks, files served only from their folders, values that
// stay values, and answers that survive a kill.
#include "ServerTest.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

TEST_F(ServerTest, FarTooLargeBodiesGet413)
{
    // Just over 8 MiB and sent in full, so this case covers a body that is really there. The next
    // one only claims its size.
    const QByteArray huge = "action=createsession&recbytearray=" + QByteArray(8 * 1024 * 1024, 'A');
    const HttpResult refused = m_server.PostBody(QStringLiteral("/php/vemblo.php"), huge);
    EXPECT_EQ(refused.m_status, 413) << refused.m_body.constData();
    // Only the seven bytes of "action=" follow a stated length of 1000000000. The refusal has to
    // come from the header alone, because a server that waited for the rest would leave Raw with
    // an empty answer.
    const QByteArray claimed = m_server.Raw("POST /php/vemblo.php HTTP/1.1\r\nHost: x\r\n"
                                            "Content-Type: application/x-www-form-urlencoded\r\n"
                                            "Content-Length: 1000000000\r\n\r\naction=");
    EXPECT_TRUE(claimed.startsWith("HTTP/1.1 413")) << claimed.left(80).constData();
    // A body without a stated length is cut off once it grows past the bound.
    QByteArray chunked = "POST /php/vemblo.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    const QByteArray chunk(1024 * 1024, 'A');
    // Each chunk is its size in hex (100000 for 1 MiB), the bytes, and a line end. Six of them
    // make 6 MiB with no length given in advance.
    for (int i = 0; i < 6; ++i)
        chunked += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    // The zero-sized chunk ends the body properly, so a refusal cannot be put down to a malformed
    // request. Anything but a 200 passes, including an empty answer from a connection closed
    // midway.
    const QByteArray cut = m_server.Raw(chunked + "0\r\n\r\n");
    EXPECT_FALSE(cut.startsWith("HTTP/1.1 200")) << cut.left(80).constData();
    // The server goes on answering others.
    EXPECT_EQ(m_server.Post(QStringLiteral("/php/maintenance.php"), {}).m_status, 200);
}

TEST_F(ServerTest, ALengthThatIsNotOneNumberInDigitsGets400)
{
    // These are 30 bytes, which is 1e in hex. The 0x1e case below therefore states the right
    // length in the wrong notation, and is refused for its form and not its value.
    const QByteArray body = "action=getassetlist&moodid=101";
    const QByteArray length = QByteArray::number(body.size());
    struct Case
    {
        // Whole header lines with their line ends, so that one case can carry two headers. The
        // request adds only the blank line after them.
        QByteArray m_lengths;
        bool m_served;
    };
    // A repeated length is served only when both copies agree. Two that differ are tried in both
    // orders, so a server that simply took the first or the last would fail one of the cases.
    const Case cases[] = {
        {"Content-Length: " + length + "\r\n", true},
        {"Content-Length: " + length + "\r\ncontent-length: " + length + "\r\n", true},
        {"Content-Length: " + length + "\r\nContent-Length: 5\r\n", false},
        {"Content-Length: 5\r\nContent-Length: " + length + "\r\n", false},
        {"Content-Length: " + length + ", 5\r\n", false},
        {"Content-Length: +" + length + "\r\n", false},
        {"Content-Length: -" + length + "\r\n", false},
        {"Content-Length: 0x1e\r\n", false},
        {"Content-Length : " + length + "\r\n", false},
    };
    for (const Case& c : cases)
    {
        // Sent through Raw because the network manager writes a Content-Length of its own and
        // could not send these headers.
        const QByteArray answer = m_server.Raw("POST /php/vemblo.php HTTP/1.1\r\nHost: x\r\n"
                                               "Content-Type: application/x-www-form-urlencoded\r\n" +
                                               c.m_lengths + "\r\n" + body);
        EXPECT_TRUE(answer.startsWith(c.m_served ? "HTTP/1.1 200" : "HTTP/1.1 400"))
            << c.m_lengths.constData() << answer.left(80).constData();
    }
}

TEST_F(ServerTest, CodeChecksAreLimitedForEachPeerWithoutTellingWhetherTheCodeIsRight)
{
    Register(HOST);
    const QString code = CreateCard(HOST).Json().object().value(QStringLiteral("sscode")).toString();
    // The address is bound as the socket's source, which lets one machine appear as two peers. The
    // guess goes into the body unescaped, so it must consist of characters that need no encoding.
    const auto check = [&](const QString& guess, const QHostAddress& from)
    {
        const QByteArray body = "action=validatecode&code=" + guess.toLatin1();
        return m_server.Raw("POST /php/vemblo.php HTTP/1.1\r\nHost: x\r\n"
                            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                QByteArray::number(body.size()) + "\r\n\r\n" + body,
                            from);
    };
    const QHostAddress guesser(QStringLiteral("127.0.0.1"));
    // A few mistypes pass; a run of guesses is stopped, the right code among them.
    constexpr int manyGuesses = 100;
    int wrong = 0;
    // Counts the guesses answered with a plain "false" and stops at the first answer of another
    // kind. If the tenth guess were refused, wrong would be 9; with no limit at all it would reach
    // 100 and fail the upper check below.
    while (wrong < manyGuesses && check(QStringLiteral("NOPE%1").arg(wrong), guesser).endsWith("\r\n\r\nfalse"))
        ++wrong;
    // Five mistypes at least must get the ordinary answer, so a limit tightened below that breaks
    // this test.
    EXPECT_GE(wrong, 5);
    EXPECT_LT(wrong, manyGuesses);
    // Once the run is stopped, the right code must be refused like a wrong one. An answer that
    // differed here would tell the guesser that the code had been found.
    const QByteArray refused = check(code, guesser);
    EXPECT_TRUE(refused.startsWith("HTTP/1.1 429")) << refused.left(80).constData();
    EXPECT_TRUE(refused.contains("\r\nRetry-After: ")) << refused.constData();
    EXPECT_FALSE(refused.contains(code.toLatin1())) << refused.constData();
    // Another peer checks as before, and the guesser's other requests are answered.
    EXPECT_TRUE(check(code, QHostAddress(QStringLiteral("127.0.0.2"))).contains("\"sessionID\""));
    EXPECT_EQ(
        m_server.Action(QStringLiteral("getassetlist"), {{QStringLiteral("moodid"), QStringLiteral("101")}}).m_status,
        200);
}

TEST_F(ServerTest, FilesComeOnlyFromInsideTheirFolders)
{
    // Lies beside the data folder, outside both folders the server is given. Its content is the
    // word that the loop below looks for in the answers.
    QFile secret(QDir(m_server.DataDir()).filePath(QStringLiteral("../outside-secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    // The link itself lies inside the content folder and its path has no dots in it, so checking
    // the text of the path is not enough to refuse it: the link's target has to count.
    ASSERT_TRUE(QFile::link(secret.fileName(), m_server.ContentDir() + QStringLiteral("/web/linked.txt")));
    // Parent steps are written plainly, with encoded dots, with encoded slashes, with backslashes
    // and encoded twice: %252e decodes once to %2e and only a second time to a dot. The rest try a
    // link, a zero byte and a name that starts with a dot.
    const char* paths[] = {
        "/assets/../occasions.json",        "/assets/%2e%2e/%2e%2e/etc/passwd", "/assets/..%2f..%2fetc%2fpasswd",
        "/assets/web/linked.txt",           "/voices/..%2fvemblo.db",           "/voices/%2e%2e/vemblo.db",
        "/assets/%252e%252e/occasions.json", "/assets/web/%00card.js",           "/assets/.hidden",
        "/assets/web/..\\..\\occasions.json",
    };
    for (const char* path : paths)
    {
        // Raw sends the path exactly as written, whereas a URL class may resolve or re-encode the
        // dots before they reach the server.
        const QByteArray raw = m_server.Raw(QByteArray("GET ") + path + " HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_FALSE(raw.startsWith("HTTP/1.1 200")) << path << raw.left(60).constData();
        EXPECT_FALSE(raw.contains("secret")) << path;
    }
    // The same file that some of the paths above reach for is served under its proper path, so
    // their refusal does not come from a missing file.
    EXPECT_EQ(m_server.Get(QStringLiteral("/assets/occasions.json")).m_status, 200);
}

TEST_F(ServerTest, QuotesInValuesStayText)
{
    Register(HOST);
    // The single quote would end an SQL string and the double quote a JSON one, so the name tests
    // both the way into storage and the way back out.
    const QString name = QStringLiteral("x'); DROP TABLE sessions; --\"");
    const qint64 ssid = IdOf(CreateCard(HOST, {{QStringLiteral("sessionName"), name}}).Json().object(), "ssid");
    EXPECT_EQ(Details(ssid).value(QStringLiteral("sessionName")).toString(), name);
    // Pasted into a query as text, this would make the condition true for any row. Taken as a
    // value it matches no code.
    EXPECT_EQ(m_server.Action(QStringLiteral("validatecode"), {{QStringLiteral("code"), QStringLiteral("' OR '1'='1")}})
                  .m_body,
              "false");
}

TEST_F(ServerTest, WhatWasAnsweredSurvivesAKillAndTheResendAfterIt)
{
    Register(HOST);
    // Kept in a variable because the resend below has to carry the same fields and the same take.
    const Form form = CardForm(HOST, MakeTake(TAKE_SECONDS));
    const HttpResult created = m_server.Action(QStringLiteral("createsession"), form);
    const qint64 ssid = IdOf(created.Json().object(), "ssid");
    ASSERT_GT(ssid, 0);
    const QByteArray liked = m_server
                                 .Action(QStringLiteral("likesession"),
                                         {{QStringLiteral("fbid"), HOST}, {QStringLiteral("ssid"), QString::number(ssid)}})
                                 .m_body;
    ASSERT_NE(liked, "false");

    // The restarted server listens on a newly chosen port, so addresses from before the kill no
    // longer hold. The voice's address is therefore taken from details fetched afterwards.
    ASSERT_TRUE(m_server.Restart()); // kill -9, then the same data folder
    const QJsonObject details = Details(ssid);
    ASSERT_EQ(details.value(QStringLiteral("sessionRecordings")).toArray().size(), 1);
    // The likes come as a string that holds JSON of its own, hence the second parse.
    EXPECT_EQ(QJsonDocument::fromJson(details.value(QStringLiteral("likes")).toString().toUtf8()).array().size(), 1);
    const QString voice =
        details.value(QStringLiteral("sessionRecordings")).toArray()[0].toObject().value(QStringLiteral("url")).toString();
    EXPECT_EQ(m_server.Get(voice).m_contentType, "audio/mpeg");
    // The app re-sends the form it never saw answered: it gets the first card, not a second one.
    EXPECT_EQ(m_server.Action(QStringLiteral("createsession"), form).m_body, created.m_body);
    EXPECT_EQ(m_server.Action(QStringLiteral("sessions"), {{QStringLiteral("fbid"), HOST}}).Json().array().size(), 1);
}

TEST_F(ServerTest, AKillWhileACardArrivesLeavesOneCardAfterTheResend)
{
    Register(HOST);
    const Form form = CardForm(HOST, MakeTake(TAKE_SECONDS));
    // Action puts its own field last, so adding it at the end here makes this body byte for byte
    // the one that the resend below sends.
    m_server.SendAndKill(QStringLiteral("/php/vemblo.php"), ServerProcess::EncodeForm(form) + "&action=createsession");
    // SendAndKill has already ended the process, so a plain Start is enough. It uses the same data
    // folder.
    ASSERT_TRUE(m_server.Start());
    // The kill may fall before or after the card was stored. The test cannot tell which, so it
    // checks only what must hold in both cases: one card, known by the id that the resend was
    // given.
    const QJsonObject answer = m_server.Action(QStringLiteral("createsession"), form).Json().object();
    EXPECT_GT(IdOf(answer, "ssid"), 0);
    const QJsonArray cards = m_server.Action(QStringLiteral("sessions"), {{QStringLiteral("fbid"), HOST}}).Json().array();
    ASSERT_EQ(cards.size(), 1);
    // The same id goes by ssid in the answer to createsession and by iSessionID in the list.
    EXPECT_EQ(IdOf(cards[0].toObject(), "iSessionID"), IdOf(answer, "ssid"));
    // Whatever the kill interrupted, no voice file is left without its card.
    EXPECT_EQ(QDir(m_server.DataDir() + QStringLiteral("/voices")).entryList(QDir::Files).size(), 1);
}
