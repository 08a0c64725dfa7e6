/*
 * Drives HttpClient against servers on the loopback address and checks what the callbacks hear and
 * what reached the server. A test starts a call with the callbacks of an Outcome, then turns the
 * event loop with WaitUntil until the outcome has heard something. Network traffic runs in real
 * time, while the client's time limit runs on a clock that the tests move by hand, so a test first
 * waits for the bytes to arrive and then advances the clock. Slow and stalled links are played by
 * a relay that passes bytes on step by step.
 */
#include "NetTestSupport.h"
#include "ServerProcess.h"
#include "ThrottledRelay.h"

#include "platform/net/HttpClient.h"
#include "platform/net/NetworkSeam.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

using nettest::LoopbackServer;
using nettest::Request;
using nettest::Response;
using nettest::WaitUntil;
using platform::HttpClient;

namespace
{
// Counted on the hand-moved clock, so no test really waits this long.
constexpr qint64 TIME_LIMIT_MS = 3000;

// What one call heard: its answer or its failure.
struct Outcome
{
    // Optionals tell an empty answer from none at all: an empty text still counts as heard.
    std::optional<QString> text;
    std::optional<QByteArray> bytes;
    std::optional<QString> failure;
    bool Heard() const { return text || bytes || failure; }
    HttpClient::TextFn OnText()
    {
        // The callbacks write through `this`, so an Outcome must stay where it is, neither copied
        // nor moved, for as long as its call may still report.
        return [this](const QString& t) { text = t; };
    }
    HttpClient::BytesFn OnBytes()
    {
        return [this](const QByteArray& b) { bytes = b; };
    }
    HttpClient::FailFn OnFailure()
    {
        return [this](const QString& m) { failure = m; };
    }
};

class NetHttpClientTest : public nettest::NetTest
{
protected:
    // Moves the clock a limit at a time until the call is heard: the client may hear of its last bytes, sent or
    // received, only after the clock has moved, and its limit then runs from there.
    void AdvanceALimitAtATimeUntilHeard(const Outcome& outcome)
    {
        // A failed ASSERT leaves this helper but not the test that called it, so callers check the
        // outcome again afterwards.
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                m_clock->Advance(TIME_LIMIT_MS);
                return outcome.Heard();
            }));
    }

    // Steps the relay as a link of this speed would carry the bytes, the clock moving with them, until the call is
    // heard or `carriedEnough` holds. After bytes go to the client, it waits until the client has heard them: the
    // call's limit then runs from that moment.
    void CarryAtSpeed(nettest::ThrottledRelay& relay, const Outcome& outcome, qint64 bytesPerSecond,
                      const std::function<bool(qint64 carried)>& carriedEnough = {})
    {
        // Bytes in both directions add up here, since they share the one link speed. `clockMs` is
        // the time already given to the clock for them.
        qint64 carried = 0;
        qint64 clockMs = 0;
        while (!outcome.Heard() && !(carriedEnough && carriedEnough(carried)))
        {
            const auto moved = relay.Step();
            if (moved.toServer + moved.toClient == 0)
            {
                // The clock stands still while the relay has nothing to pass on, so real delays
                // between the processes' sockets don't use up the call's limit.
                ASSERT_TRUE(WaitUntil([&] { return relay.Waiting() > 0 || outcome.Heard(); }));
                continue;
            }
            carried += moved.toServer + moved.toClient;
            // Worked out from the total, not from the single step, so that rounding doesn't add
            // up. At 116508 bytes a second, a first step of 16384 bytes is due at 140 ms and a
            // second at 281 ms, which moves the clock by 140 and then 141.
            const qint64 due = carried * 1000 / bytesPerSecond;
            m_clock->Advance(due - clockMs);
            clockMs = due;
            QCoreApplication::processEvents();
            // Bytes that went to the server alone give the client nothing to read, so there is no
            // new limit to wait for.
            if (moved.toClient == 0)
                continue;
            ASSERT_TRUE(WaitUntil(
                [&] {
                    // When the soonest task on the scheduler is a full limit away, the client has
                    // read the bytes and set its limit anew. Moving the clock earlier would charge
                    // the next step to the old limit.
                    return outcome.Heard() ||
                           platform::Scheduler::Instance().NextDueMs() >= m_clock->NowMs() + TIME_LIMIT_MS;
                }));
        }
    }

    HttpClient m_client{TIME_LIMIT_MS};
    platform::Owner m_owner;
};
} // namespace

TEST_F(NetHttpClientTest, AFormArrivesByteForByteAndTheAnswerComesBackAsText)
{
    LoopbackServer server([](const Request&) { return Response{200, QStringLiteral("done ✓").toUtf8()}; });
    // Encodes to "+/+/AfvvAA==", which holds the three base64 signs that mean something else in a
    // form: a bare plus reads as a space, and an equals sign parts name from value. The next line
    // makes sure that they are there.
    const QString base64 = QByteArray::fromHex("fbffbf01fbef00").toBase64();
    ASSERT_TRUE(base64.contains('+') && base64.contains('/') && base64.contains('='));
    const HttpClient::Form form{{"action", "handlevoicedata"},
                                {"voice", base64},
                                {"name", "Tom & Jerry = 100% fun"},
                                {"city", "Zürich"},
                                {"empty", ""}};

    Outcome outcome;
    m_client.PostForm(server.Url("/php/api.php"), form, m_owner, outcome.OnText(), outcome.OnFailure());
    ASSERT_TRUE(WaitUntil([&] { return outcome.Heard(); }));

    EXPECT_EQ(outcome.text, QStringLiteral("done ✓"));
    ASSERT_EQ(server.Requests().size(), 1);
    const Request& request = server.Requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/php/api.php");
    EXPECT_EQ(request.headers.value("content-type"), "application/x-www-form-urlencoded");
    const auto fields = nettest::DecodeForm(request.body);
    // Equal counts show that the empty field was sent too, and that no value broke apart at its
    // "&" or "=".
    EXPECT_EQ(fields.size(), form.size());
    for (const auto& [name, value] : form)
        EXPECT_EQ(fields.value(name), value) << name.toStdString();
}

TEST_F(NetHttpClientTest, OnlyWebAddressesAreOpenedAndOthersFailOnALaterTurn)
{
    LoopbackServer server;
    // The last two have no host and no scheme; the others have a scheme that is not for the web.
    for (const QString address : {"file:///etc/hostname", "ftp://127.0.0.1/x", "data:text/plain,hello", "qrc:/x",
                                  "http:///no-host", "relative/path"})
    {
        Outcome outcome;
        m_client.Download(QUrl(address), m_owner, outcome.OnBytes(), outcome.OnFailure());
        // Checked before the event loop turns again: a caller can finish its own setup before any
        // failure reaches it, even when the address is refused at once.
        EXPECT_FALSE(outcome.Heard()) << "reported inside the call: " << address.toStdString();
        ASSERT_TRUE(WaitUntil([&] { return outcome.Heard(); })) << address.toStdString();
        EXPECT_TRUE(outcome.failure) << address.toStdString();
    }
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(NetHttpClientTest, AStatusOutsideTwoHundredsIsAFailure)
{
    struct Case
    {
        int status;
        bool succeeds;
    };
    // 304 marks the upper side of the range: it is no error in HTTP, yet the caller gets no usable
    // body from it, so it is reported as a failure.
    for (const Case c : {Case{200, true}, Case{204, true}, Case{304, false}, Case{404, false}, Case{500, false}})
    {
        LoopbackServer server([&](const Request&) { return Response{c.status, "body"}; });
        Outcome outcome;
        m_client.PostForm(server.Url(), {{"a", "b"}}, m_owner, outcome.OnText(), outcome.OnFailure());
        ASSERT_TRUE(WaitUntil([&] { return outcome.Heard(); })) << c.status;
        EXPECT_EQ(outcome.text.has_value(), c.succeeds) << c.status;
        EXPECT_EQ(outcome.failure.has_value(), !c.succeeds) << c.status;
        if (!c.succeeds)
        {
            // The failure text has to name the status, so that a log tells a 404 from a 500.
            EXPECT_TRUE(outcome.failure->contains(QString::number(c.status))) << outcome.failure->toStdString();
        }
    }
}

TEST_F(NetHttpClientTest, TheTimeLimitRunsOnTheSchedulersClockAndFails)
{
    // A handler that returns nothing leaves the request held open, and HeldCount tells how many
    // are.
    LoopbackServer server([](const Request&) { return std::nullopt; });
    Outcome outcome;
    m_client.PostForm(server.Url(), {{"a", "b"}}, m_owner, outcome.OnText(), outcome.OnFailure());
    // The request must have reached the server before the clock moves, since the limit runs from
    // the last bytes that moved.
    ASSERT_TRUE(WaitUntil([&] { return server.HeldCount() == 1; }));

    // One millisecond short of the limit. The event loop turns once more, so that a failure
    // already queued would be heard.
    m_clock->Advance(TIME_LIMIT_MS - 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(outcome.Heard());

    AdvanceALimitAtATimeUntilHeard(outcome);
    EXPECT_TRUE(outcome.failure);
}

TEST_F(NetHttpClientTest, ASlowAnswerTakesAsLongAsItNeedsWhileBytesMove)
{
    constexpr qint64 CHUNK = 16 * 1024;
    // A big form goes up first; its answer then trickles in over three times the limit.
    const QByteArray answer(1024 * 1024, 'a');
    LoopbackServer server([&](const Request&) { return Response{200, answer}; });
    nettest::ThrottledRelay relay(quint16(server.Url().port()), CHUNK);
    Outcome outcome;
    const QString voice(256 * 1024, QLatin1Char('v'));
    m_client.PostForm(relay.Url(), {{"voice", voice}}, m_owner, outcome.OnText(), outcome.OnFailure());
    // 1048576 bytes over 9000 ms make 116508 bytes a second. The answer alone takes three limits
    // and the form about 2250 ms more, but a step of 16 KiB takes about 140 ms, so the link is
    // never quiet for long.
    CarryAtSpeed(relay, outcome, answer.size() * 1000 / (3 * TIME_LIMIT_MS));
    ASSERT_TRUE(WaitUntil([&] { return outcome.Heard(); }));
    ASSERT_FALSE(outcome.failure) << outcome.failure->toStdString();
    EXPECT_EQ(outcome.text->size(), answer.size());
    // Proves that the call outlived its limit several times over; without this the test could pass
    // on a link that was simply fast.
    EXPECT_GT(m_clock->NowMs(), 3 * TIME_LIMIT_MS);
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(nettest::DecodeForm(server.Requests().front().body).value("voice"), voice);
}

TEST_F(NetHttpClientTest, ALinkThatStallsMidwayFailsALimitAfterItsLastByte)
{
    constexpr qint64 CHUNK = 16 * 1024;
    const QByteArray answer(1024 * 1024, 'a');
    LoopbackServer server([&](const Request&) { return Response{200, answer}; });
    nettest::ThrottledRelay relay(quint16(server.Url().port()), CHUNK);
    Outcome outcome;
    m_client.PostForm(relay.Url(), {{"a", "b"}}, m_owner, outcome.OnText(), outcome.OnFailure());
    // Half the answer, over more than the limit, then nothing more.
    CarryAtSpeed(relay, outcome, answer.size() * 1000 / (4 * TIME_LIMIT_MS),
                 [&](qint64 carried) { return carried > answer.size() / 2; });
    // The speed is 87381 bytes a second, so half the answer takes about 6000 ms, two limits. That
    // the call is still open shows that the limit was renewed on the way.
    ASSERT_FALSE(outcome.Heard()) << outcome.failure.value_or("").toStdString();

    // Runs from the last bytes heard, which CarryAtSpeed has waited for.
    m_clock->Advance(TIME_LIMIT_MS - 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(outcome.Heard());
    AdvanceALimitAtATimeUntilHeard(outcome);
    EXPECT_TRUE(outcome.failure);
}

TEST_F(NetHttpClientTest, AGoneOwnerAndACancelledCallHearNothing)
{
    LoopbackServer server([](const Request&) { return std::nullopt; });
    Outcome orphaned, cancelled;
    // Held by pointer so that the owner can go while its call is still open.
    auto owner = std::make_unique<platform::Owner>();
    const auto orphanedId = m_client.PostForm(server.Url(), {}, *owner, orphaned.OnText(), orphaned.OnFailure());
    const auto cancelledId = m_client.PostForm(server.Url(), {}, m_owner, cancelled.OnText(), cancelled.OnFailure());
    // Both calls must be in flight first; otherwise the test would cover calls that had not
    // reached the server.
    ASSERT_TRUE(WaitUntil([&] { return server.HeldCount() == 2; }));

    owner.reset();
    m_client.Cancel(cancelledId);
    // Cancelling takes effect inside the call, while an orphaned call may stay pending until its
    // answer is in, hence the wait after the release.
    EXPECT_FALSE(m_client.IsPending(cancelledId));
    server.Release({200, "answer"});
    ASSERT_TRUE(WaitUntil([&] { return !m_client.IsPending(orphanedId); }));
    // The owner's going is no failure either: time passing past the limit tells nothing more.
    m_clock->Advance(TIME_LIMIT_MS);
    QCoreApplication::processEvents();

    EXPECT_FALSE(orphaned.Heard());
    EXPECT_FALSE(cancelled.Heard());
}

TEST_F(NetHttpClientTest, AClientMayBeDestroyedByItsOwnCallback)
{
    // Keeps "/held" open and answers "/first" at once, so that one download is still running when
    // the other one's callback destroys the client.
    LoopbackServer server(
        [](const Request& r) -> std::optional<Response>
        {
            if (r.target == "/first")
                return Response{};
            return std::nullopt;
        });
    auto client = std::make_unique<HttpClient>();
    client->Download(
        server.Url("/held"), m_owner, [](const QByteArray&) { ADD_FAILURE() << "outlived its client"; },
        [](const QString&) { ADD_FAILURE() << "outlived its client"; });
    ASSERT_TRUE(WaitUntil([&] { return server.HeldCount() == 1; }));
    bool heard = false;
    client->Download(server.Url("/first"), m_owner,
                     [&](const QByteArray&)
                     {
                         // The callback goes on to write `heard` after its client is gone, so the
                         // function object must stay alive until it returns, although the client
                         // was given it to keep.
                         client.reset();
                         heard = true;
                     },
                     {});
    ASSERT_TRUE(WaitUntil([&] { return heard; }));
    // Lets the held answer go after the client's end, then turns the loop to give a stray callback
    // its chance to fail the test.
    server.Release({});
    QCoreApplication::processEvents();
}

TEST_F(NetHttpClientTest, PutCarriesBasicAuthenticationAndNoBody)
{
    LoopbackServer server;
    Outcome outcome;
    // The colon in the password goes out as it is: in basic authentication the user name ends at
    // the first colon.
    m_client.PutWithBasicAuth(server.Url("/api/device_tokens/ABC123"), "appkey", "s3cr:et", m_owner, outcome.OnText(),
                              outcome.OnFailure());
    ASSERT_TRUE(WaitUntil([&] { return outcome.Heard(); }));

    EXPECT_TRUE(outcome.text);
    ASSERT_EQ(server.Requests().size(), 1);
    const Request& request = server.Requests().front();
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.target, "/api/device_tokens/ABC123");
    EXPECT_EQ(request.headers.value("authorization"), "Basic " + QByteArray("appkey:s3cr:et").toBase64());
    // The length is stated as zero, not left out.
    EXPECT_EQ(request.headers.value("content-length"), "0");
    EXPECT_TRUE(request.body.isEmpty());
}

TEST_F(NetHttpClientTest, ADownloadKeepsEveryByteAndFailsPastItsSizeLimit)
{
    QByteArray payload;
    // Runs through all 256 byte values, zero included, so a body cut at a zero or treated as text
    // would not compare equal.
    for (int i = 0; i < 100000; ++i)
        payload += static_cast<char>(i % 256);
    LoopbackServer server([&](const Request&) { return Response{200, payload}; });

    Outcome whole, limited;
    // The size limit is inclusive: 100000 bytes pass a limit of 100000 and fail one of 99999.
    m_client.Download(server.Url("/voice.mp3"), m_owner, whole.OnBytes(), whole.OnFailure(), payload.size());
    m_client.Download(server.Url("/voice.mp3"), m_owner, limited.OnBytes(), limited.OnFailure(), payload.size() - 1);
    ASSERT_TRUE(WaitUntil([&] { return whole.Heard() && limited.Heard(); }));

    EXPECT_EQ(whole.bytes, payload);
    EXPECT_TRUE(limited.failure);
}

TEST_F(NetHttpClientTest, TheSeamSendsAllTrafficToAnotherBase)
{
    LoopbackServer server;
    platform::NetworkSeam::Instance().RedirectTo(server.Url("/base/"));
    Outcome outcome;
    // Scheme, host and port give way to the base, the path is added to the base's path with a
    // single slash between them, and the query stays.
    m_client.Download(QUrl("http://127.0.0.2:1/pictures/7.png?width=50"), m_owner, outcome.OnBytes(),
                      outcome.OnFailure());
    const bool heard = WaitUntil([&] { return outcome.Heard(); });
    // The seam is shared by the whole process. It is put back before the first ASSERT, which could
    // otherwise leave the test early with later tests still redirected.
    platform::NetworkSeam::Instance().RedirectTo({});

    ASSERT_TRUE(heard);
    EXPECT_TRUE(outcome.bytes);
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Requests().front().target, "/base/pictures/7.png?width=50");
}

TEST_F(NetHttpClientTest, ACardListThatTheServerSendsCompressedIsHandedOnAsItsText)
{
    constexpr int CARDS = 3;
    const QString host = QStringLiteral("1001");
    ServerProcess server;
    ASSERT_TRUE(server.Start());
    server.Action(QStringLiteral("register"), {{QStringLiteral("fbuid"), host}});
    // Every card carries this recording, sent along with its length.
    const QString take = MakeTake(1.0);
    for (int i = 0; i < CARDS; ++i)
        server.Action(QStringLiteral("createsession"),
                      {{QStringLiteral("zone"), QStringLiteral("GMT")},
                       {QStringLiteral("hostFBID"), host},
                       {QStringLiteral("moodID"), QStringLiteral("101")},
                       {QStringLiteral("tloFBID"), QStringLiteral("1003")},
                       {QStringLiteral("sessionName"), QStringLiteral("Card %1").arg(i)},
                       {QStringLiteral("recbytearray"), take},
                       {QStringLiteral("recbytearraylength"), QString::number(take.size())},
                       {QStringLiteral("recordingtype"), QStringLiteral("solo")},
                       {QStringLiteral("charselected"), QStringLiteral("101")},
                       {QStringLiteral("bgselected"), QStringLiteral("201")},
                       {QStringLiteral("whentosend"), QStringLiteral("now")}});
    const HttpClient::Form form{{QStringLiteral("fbid"), host},
                                {QStringLiteral("action"), QStringLiteral("getmooddetails")}};
    // The list as the server writes it for a client that takes no compressed answer.
    const QByteArray raw =
        server.Raw("POST /php/vemblo.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                   "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                   QByteArray::number(HttpClient::EncodeForm(form).size()) + "\r\n\r\n" + HttpClient::EncodeForm(form));
    // The body starts after the blank line, whose four characters are skipped. Counting the
    // sessions in it makes sure that the text compared below is a real list and not an error page.
    const QByteArray text = raw.mid(raw.indexOf("\r\n\r\n") + 4);
    ASSERT_EQ(QJsonDocument::fromJson(text).object().value(QStringLiteral("sessions")).toArray().size(), CARDS);

    constexpr qint64 CHUNK = 1024 * 1024;
    nettest::ThrottledRelay relay(quint16(QUrl(server.Url()).port()), CHUNK);
    Outcome outcome;
    m_client.PostForm(relay.Url(QStringLiteral("/php/vemblo.php")), form, m_owner, outcome.OnText(),
                      outcome.OnFailure());
    // Counts what the relay passes to the client, HTTP headers included, as the size that really
    // crossed the link.
    qint64 toClient = 0;
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            // The relay moves nothing by itself, so each turn of the wait steps it once. The clock
            // stays where it is, and the time limit plays no part.
            toClient += relay.Step().toClient;
            return outcome.Heard();
        }));
    ASSERT_TRUE(outcome.text) << outcome.failure->toStdString();
    EXPECT_EQ(outcome.text->toUtf8(), text);
    // Far fewer bytes crossed the link than the text holds: the client asked for gzip and inflated the answer.
    EXPECT_LT(toClient, text.size() / 2);
}
