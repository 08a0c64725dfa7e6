// A person's card list goes out as gzip to a client that takes it, and as it is to one that does not: once inflated,
// the same bytes, also after a change to the list.
#include "ServerTest.h"

#include <zlib.h>

namespace
{
// zlib reads a gzip member when its window bits are raised by this.
constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;
// The test of a changed list likes m_cards[1], so this must be at least 2.
constexpr int CARDS = 3;

struct Answer
{
    QByteArray m_head; // lower case
    QByteArray m_body;
};

// Cuts at the first blank line. Only the head is lowered, since header names ignore case while the
// body must stay byte for byte. For "A: B", a blank line and "xy", end is 4 and the body starts at
// 8. Without a blank line both parts are empty.
Answer Split(const QByteArray& raw)
{
    const qsizetype end = raw.indexOf("\r\n\r\n");
    if (end < 0)
        return {};
    return {raw.left(end).toLower(), raw.mid(end + 4)};
}

// Gives the content only if the input is exactly one whole gzip member; a damaged or cut one gives
// nullopt, which never equals a plain body.
std::optional<QByteArray> Gunzip(const QByteArray& gzip)
{
    z_stream stream{};
    if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK)
        return std::nullopt;
    QByteArray out;
    // zlib declares its input pointer as non-const, though inflate only reads from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.constData()));
    stream.avail_in = uInt(gzip.size());
    int result = Z_OK;
    // Z_OK means there may be more to come. Input that is cut short ends the loop as well, because
    // inflate returns Z_BUF_ERROR once it can make no progress.
    while (result == Z_OK)
    {
        char chunk[16384];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        // What is left in avail_out was not filled: with 6384 of 16384 left, 10000 bytes are
        // appended.
        out.append(chunk, qsizetype(sizeof(chunk) - stream.avail_out));
    }
    // Bytes left over after the end of the member also count as a failure.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole ? std::optional(out) : std::nullopt;
}
} // namespace

class CompressedList : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        ASSERT_GT(Register(HOST), 0);
        ASSERT_GT(Register(FRIEND), 0);
        for (int i = 0; i < CARDS; ++i)
            m_cards.append(IdOf(CreateCard(HOST).Json().object(), "ssid"));
    }

    // The list as a raw request with this Accept-Encoding (none when null) gets it.
    Answer Ask(const QString& action, const QString& fbid, const char* acceptEncoding)
    {
        const QByteArray body =
            ServerProcess::EncodeForm({{QStringLiteral("action"), action}, {QStringLiteral("fbid"), fbid}});
        // Written by hand so that no HTTP library adds an Accept-Encoding of its own or inflates
        // the answer before the test sees it.
        QByteArray request = "POST /php/vemblo.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n";
        // Null leaves the header out, while "" sends it with an empty value; the table below tests
        // both.
        if (acceptEncoding)
            request += QByteArray("Accept-Encoding: ") + acceptEncoding + "\r\n";
        request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        return Split(m_server.Raw(request));
    }

    // The list as it is, and what a client that asks with this value gets, inflated when it came as gzip.
    void ExpectSameList(const QString& action, const char* acceptEncoding, bool gzip)
    {
        SCOPED_TRACE(testing::Message() << action.toStdString()
                                        << " with Accept-Encoding: " << (acceptEncoding ? acceptEncoding : "(none)"));
        const Answer plain = Ask(action, HOST, nullptr);
        // A refusal would be the same "false" in both forms and pass the comparison, so the start
        // of a real list is required: an array for sessions, an object otherwise.
        ASSERT_TRUE(plain.m_body.startsWith(action == QStringLiteral("sessions") ? "[{" : "{"));
        EXPECT_FALSE(plain.m_head.contains("content-encoding"));
        const Answer asked = Ask(action, HOST, acceptEncoding);
        // Expected on the plain answer too, because a cache needs it to keep the two forms apart.
        EXPECT_TRUE(asked.m_head.contains("\r\nvary: accept-encoding"));
        // The stated length is that of the bytes sent, so for gzip it is the compressed size.
        EXPECT_TRUE(asked.m_head.contains("\r\ncontent-length: " + QByteArray::number(asked.m_body.size())));
        if (!gzip)
        {
            EXPECT_FALSE(asked.m_head.contains("content-encoding"));
            EXPECT_EQ(asked.m_body, plain.m_body);
            return;
        }
        EXPECT_TRUE(asked.m_head.contains("\r\ncontent-encoding: gzip"));
        EXPECT_LT(asked.m_body.size(), plain.m_body.size());
        EXPECT_EQ(Gunzip(asked.m_body), plain.m_body);
    }

    QList<qint64> m_cards;
};

TEST_F(CompressedList, GoesAsGzipToAClientThatTakesItAndAsItIsToOneThatDoesNot)
{
    // The rows follow HTTP's rules: coding names ignore case, x-gzip means gzip, "*" stands for
    // codings not named, and a weight of 0 forbids one. In "gzip;q=0.000, *" the entry for gzip
    // itself outweighs the star.
    const struct
    {
        const char* acceptEncoding;
        bool gzip;
    } cases[] = {
        {"zstd, br, gzip, deflate", true}, // the app's client
        {"gzip", true},
        {"GZip;Q=0.5", true},
        {"x-gzip", true},
        {"br, *", true},
        {nullptr, false},
        {"", false},
        {"br, deflate", false},
        {"gzip;q=0", false},
        {"gzip;q=0.000, *", false},
        {"*;q=0", false},
    };
    for (const auto& row : cases)
    {
        ExpectSameList(QStringLiteral("getmooddetails"), row.acceptEncoding, row.gzip);
        ExpectSameList(QStringLiteral("sessions"), row.acceptEncoding, row.gzip);
    }
}

TEST_F(CompressedList, TheGzipFormOfAListIsTheChangedListAfterAChange)
{
    // The second round asks for an unchanged list, so a repeated gzip answer is held to the same
    // bytes as the first.
    for (int round = 0; round < 2; ++round)
        ExpectSameList(QStringLiteral("getmooddetails"), "gzip", true);
    const QByteArray before = Ask(QStringLiteral("getmooddetails"), HOST, nullptr).m_body;
    ASSERT_NE(m_server
                  .Action(QStringLiteral("likesession"),
                          {{QStringLiteral("fbid"), HOST}, {QStringLiteral("ssid"), QString::number(m_cards[1])}})
                  .m_body,
              "false");
    // The gzip form is asked for first after the like, before a plain request could bring anything
    // up to date.
    const auto after = Gunzip(Ask(QStringLiteral("getmooddetails"), HOST, "gzip").m_body);
    ASSERT_TRUE(after);
    // Without this, two equally outdated answers would satisfy the comparison that follows.
    EXPECT_NE(*after, before);
    EXPECT_EQ(*after, Ask(QStringLiteral("getmooddetails"), HOST, nullptr).m_body);
}
