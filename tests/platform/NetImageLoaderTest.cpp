/*
 * Checks how ImageLoader fetches pictures into display containers, queue by queue, and which bytes
 * it accepts as a picture. A test adds requests to a named queue, starts it and waits for the
 * callbacks, which note the caller's value in one list for pictures that landed and in another for
 * failures. To show that something did not happen, a test runs a fence, a whole download in
 * another queue, and then looks at the counts. The decoding test stands apart: it compares the
 * libraries loaded before and after a picture is read.
 */
#include "LoadedLibraries.h"
#include "NetTestSupport.h"

#include "platform/net/ImageLoader.h"

#include <QBuffer>
#include <QImage>

using nettest::LoopbackServer;
using nettest::Request;
using nettest::Response;
using nettest::WaitUntil;
using platform::Bitmap;
using platform::DisplayContainer;
using platform::ImageLoader;

namespace
{
// Twice as wide as high, which the expected rectangles of the stretch cases rely on.
constexpr int PICTURE_WIDTH = 40;
constexpr int PICTURE_HEIGHT = 20;

QByteArray Encoded(const char* format)
{
    QImage image(PICTURE_WIDTH, PICTURE_HEIGHT, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding can load picture libraries into the process as well, which matters to the test that
    // counts them.
    image.save(&buffer, format);
    return bytes;
}

QByteArray Png()
{
    return Encoded("PNG");
}

// The picture decoders that this process has opened, by file name.
QStringList OpenedDecoders()
{
    QStringList names;
    // Keeps the libraries in Qt's folder for picture plugins and cuts each path to its bare name,
    // so that a path ending in "/imageformats/libqgif.so" gives "libqgif".
    for (const QString& path : LoadedLibraries().filter(QStringLiteral("/imageformats/")))
        names << path.section(u'/', -1).section(u'.', 0, 0);
    return names;
}

class NetImageLoaderTest : public nettest::NetTest
{
protected:
    // Options that count what they hear.
    ImageLoader::Options Counted(const DisplayContainer::Ptr& container, QVariant value = {})
    {
        ImageLoader::Options options;
        options.container = container;
        options.value = std::move(value);
        // The value given with the request comes back with the answer, so a test can tell whose
        // picture landed or failed.
        options.done = [this](const Bitmap::Ptr&, const QVariant& v) { m_landed.push_back(v); };
        options.failed = [this](const QString&, const QVariant& v) { m_failed.push_back(v); };
        return options;
    }

    // Runs one download in a queue of its own to its end; whatever was answered before has been dealt with by then.
    // Each fence has an address of its own, since the loader fetches a picture only once.
    void Fence(LoopbackServer& server)
    {
        const auto container = DisplayContainer::Create();
        // The number of earlier fences serves twice: it makes the new address, "/fence0.png" and
        // then "/fence1.png", and it is the count that the wait must see exceeded.
        const qsizetype before = m_landed.count("fence");
        m_loader.Add("fence", server.Url(QStringLiteral("/fence%1.png").arg(before)), Counted(container, "fence"));
        m_loader.StartQueue("fence");
        ASSERT_TRUE(WaitUntil([&] { return m_landed.count("fence") > before; }));
    }

    ImageLoader m_loader;
    QList<QVariant> m_landed;
    QList<QVariant> m_failed;
};
} // namespace

TEST_F(NetImageLoaderTest, APictureLandsInItsContainerAtTheRequestedSize)
{
    LoopbackServer server([](const Request&) { return Response{200, Png()}; });
    struct Case
    {
        ImageLoader::Stretch stretch;
        QSizeF target;
        QRectF expected;
    };
    // Fill gives exactly the asked size. Fit keeps the shape and centres the picture: 40 by 20 in
    // 100 by 100 scales by 2.5 to 100 by 50, which leaves 25 above, so y is 5 + 25 = 30. In 20 by
    // 100 it scales by 0.5 to 20 by 10 and leaves 45 above.
    for (const Case c : {Case{ImageLoader::Stretch::Fill, {100, 100}, {10, 5, 100, 100}},
                         Case{ImageLoader::Stretch::Fit, {100, 100}, {10, 30, 100, 50}},
                         Case{ImageLoader::Stretch::Fit, {20, 100}, {10, 5 + 45, 20, 10}}})
    {
        const auto container = DisplayContainer::Create();
        auto options = Counted(container, 42);
        options.size = c.target;
        options.stretch = c.stretch;
        options.position = {10, 5};
        options.name = "avatar";
        // Emptied for each case; otherwise the wait below would end at once on the landing of the
        // case before.
        m_landed.clear();
        m_loader.Add("friends", server.Url("/1/picture"), options);
        m_loader.StartQueue("friends");
        ASSERT_TRUE(WaitUntil([&] { return !m_landed.isEmpty(); }));

        EXPECT_EQ(m_landed, QList<QVariant>{42});
        const auto bitmap = container->ChildAs<Bitmap>("avatar");
        ASSERT_TRUE(bitmap);
        // The picture keeps its own pixels; the asked size changes just how large it is shown.
        EXPECT_EQ(bitmap->Image().size(), QSize(PICTURE_WIDTH, PICTURE_HEIGHT));
        EXPECT_EQ(QRectF(bitmap->X(), bitmap->Y(), bitmap->Width(), bitmap->Height()), c.expected);
    }
}

TEST_F(NetImageLoaderTest, AQueueStartsWhenAskedAFewAtATimeAndIsCancelledWhole)
{
    LoopbackServer server(
        [](const Request& r) -> std::optional<Response>
        {
            if (r.target.startsWith("/fence"))
                return Response{200, Png()};
            return std::nullopt;
        });
    const auto container = DisplayContainer::Create();
    // Two more than may run at once, so that two are left waiting behind the running ones.
    constexpr int QUEUED = ImageLoader::DOWNLOADS_AT_ONCE + 2;
    for (int i = 0; i < QUEUED; ++i)
        m_loader.Add("cards", server.Url(QStringLiteral("/%1.png").arg(i)), Counted(container, i));
    // That nothing was sent can't be waited for directly. Once a later download has gone there and
    // back, a card request sent before it would have shown up.
    Fence(server);
    EXPECT_EQ(server.HeldCount(), 0) << "a queue runs only once started";

    m_loader.StartQueue("cards");
    ASSERT_TRUE(WaitUntil([&] { return server.HeldCount() == ImageLoader::DOWNLOADS_AT_ONCE; }));
    Fence(server);
    EXPECT_EQ(server.HeldCount(), ImageLoader::DOWNLOADS_AT_ONCE);
    // Pending counts the running downloads and the waiting ones alike.
    EXPECT_EQ(m_loader.Pending("cards"), QUEUED);

    m_loader.CancelQueue("cards");
    EXPECT_EQ(m_loader.Pending("cards"), 0);
    // The answers to the cancelled downloads go out now, and the fence after them gives a late
    // picture time to land by mistake.
    server.Release({200, Png()});
    Fence(server);

    EXPECT_EQ(container->NumChildren(), 0);
    EXPECT_EQ(m_landed, (QList<QVariant>{"fence", "fence", "fence"}));
    EXPECT_TRUE(m_failed.isEmpty());
    // The running downloads and three fences: the two cards that were still waiting were never
    // asked for.
    EXPECT_EQ(server.Requests().size(), ImageLoader::DOWNLOADS_AT_ONCE + 3);
}

TEST_F(NetImageLoaderTest, ADownloadIntoAGoneContainerIsDropped)
{
    LoopbackServer server([](const Request&) { return std::nullopt; });
    auto running = DisplayContainer::Create();
    auto waiting = DisplayContainer::Create();
    m_loader.Add("screen", server.Url("/running.png"), Counted(running, "running"));
    std::vector<DisplayContainer::Ptr> busy;
    // Starts at 1 because "running" holds the first place. Together they fill every place, so
    // "waiting" can't begin before its container is gone.
    for (int i = 1; i < ImageLoader::DOWNLOADS_AT_ONCE; ++i)
    {
        busy.push_back(DisplayContainer::Create());
        m_loader.Add("screen", server.Url(QStringLiteral("/busy%1.png").arg(i)), Counted(busy.back(), "busy"));
    }
    m_loader.Add("screen", server.Url("/waiting.png"), Counted(waiting, "waiting"));
    m_loader.StartQueue("screen");
    ASSERT_TRUE(WaitUntil([&] { return server.HeldCount() == ImageLoader::DOWNLOADS_AT_ONCE; }));

    // Sees whether the container really ends when the test lets go of it, which it would not if
    // the loader held a strong reference.
    const std::weak_ptr<DisplayContainer> watched = running;
    running.reset();
    waiting.reset();
    EXPECT_TRUE(watched.expired()) << "the loader keeps a container alive";
    server.Release({200, Png()});
    ASSERT_TRUE(WaitUntil([&] { return m_loader.Pending("screen") == 0; }));

    EXPECT_EQ(m_landed.count("busy"), ImageLoader::DOWNLOADS_AT_ONCE - 1);
    EXPECT_FALSE(m_landed.contains("running"));
    // A container that has gone is no failure: neither callback tells of it.
    EXPECT_TRUE(m_failed.isEmpty());
    // The loader looks for the container again when a download's turn comes, so no request is
    // spent on a picture that has nowhere to go.
    for (const Request& request : server.Requests())
        EXPECT_NE(request.target, "/waiting.png");
}

TEST_F(NetImageLoaderTest, WhatIsNoRasterPictureFailsWithTheCallersValue)
{
    // A vector picture is refused too: it could name local files for the renderer to open.
    const QMap<QByteArray, Response> answers{
        {"/missing.png", {404, {}}},
        {"/page.png", {200, "<html>not a picture</html>"}},
        {"/vector.png",
         {200, R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)"}}};
    // The last two answers come with status 200, so they must be refused for their content, not
    // for their status.
    LoopbackServer server([&](const Request& r) { return answers.value(r.target); });
    const auto container = DisplayContainer::Create();
    // The path is also the caller's value, so the failures can be matched to their addresses in
    // whatever order they come.
    for (const QByteArray& path : answers.keys())
        m_loader.Add("q", server.Url(QString::fromLatin1(path)), Counted(container, path));
    m_loader.StartQueue("q");
    ASSERT_TRUE(WaitUntil([&] { return m_loader.Pending("q") == 0; }));

    for (const QByteArray& path : answers.keys())
        EXPECT_TRUE(m_failed.contains(path)) << path.toStdString();
    EXPECT_EQ(container->NumChildren(), 0);
}

TEST(ImageDecodingTest, APictureOpensTheDecoderOfItsOwnFormatAlone)
{
    // Written out rather than encoded here, since encoding opens decoders of its own.
    const struct
    {
        QByteArray bytes;
        QSize size;
        // The one plugin that the case may open. Where none is named, any newly opened plugin
        // fails the case.
        QString decoder;
    } cases[] = {
        {QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000002000000010806000000f4227f8a0000000e49444154789c"
                             "63f8cfc0f01f040110f803fd4e95c16f0000000049454e44ae426082"),
         {2, 1},
         {}},
        {QByteArray::fromHex("47494638396101000100800000ff000000000021f90401000000002c00000000010001000002024401003b"),
         {1, 1},
         QStringLiteral("libqgif")},
    };
    for (const auto& c : cases)
    {
        // A library stays in the list once it is loaded, by an earlier case or test too, so just
        // the difference tells what this picture opened.
        const QStringList before = OpenedDecoders();
        EXPECT_EQ(ImageLoader::DecodePicture(c.bytes).size(), c.size);
        QStringList opened = OpenedDecoders();
        opened.removeIf([&](const QString& name) { return before.contains(name) || name == c.decoder; });
        EXPECT_EQ(opened, QStringList()) << c.decoder.toStdString();
    }
    // Comes last because Encoded may open plugins itself, which would blur the counts above.
    EXPECT_EQ(ImageLoader::DecodePicture(Encoded("JPEG")).size(), QSize(PICTURE_WIDTH, PICTURE_HEIGHT));
}

TEST_F(NetImageLoaderTest, APictureIsFetchedOnceForEveryContainerThatAsksForIt)
{
    LoopbackServer server(
        [](const Request& r) -> std::optional<Response> {
            // "/held.png" stays open until released, which leaves time for a second request to
            // join it.
            return r.target == "/held.png" ? std::nullopt : std::optional<Response>(Response{200, Png()});
        });
    const std::vector<DisplayContainer::Ptr> rows{DisplayContainer::Create(), DisplayContainer::Create(),
                                                  DisplayContainer::Create()};
    // All three ask for the same address before the queue starts, and each must still get a bitmap
    // and a callback of its own.
    for (size_t i = 0; i < rows.size(); ++i)
        m_loader.Add("rows", server.Url("/ada.png"), Counted(rows[i], int(i)));
    m_loader.StartQueue("rows");
    ASSERT_TRUE(WaitUntil([&] { return m_landed.size() == int(rows.size()); }));
    // One that asks later, even in another queue, gets the picture already fetched.
    const auto later = DisplayContainer::Create();
    m_loader.Add("later", server.Url("/ada.png"), Counted(later, "later"));
    m_loader.StartQueue("later");
    Fence(server);
    EXPECT_TRUE(m_landed.contains("later"));
    for (const auto& container : {rows[0], rows[1], rows[2], later})
        EXPECT_EQ(container->NumChildren(), 1);
    EXPECT_EQ(server.Requests().front().target, "/ada.png");
    EXPECT_EQ(server.Requests().size(), 2) << "the picture and the fence";

    // Whoever joins a download that fails hears of it.
    m_loader.Add("failing", server.Url("/held.png"), Counted(rows[0], "first"));
    m_loader.StartQueue("failing");
    ASSERT_TRUE(WaitUntil([&] { return server.HeldCount() == 1; }));
    // The queue is already running, so this request needs no start of its own. It joins the held
    // download instead of sending another.
    m_loader.Add("failing", server.Url("/held.png"), Counted(rows[1], "joined"));
    server.Release({404, {}});
    ASSERT_TRUE(WaitUntil([&] { return m_loader.Pending("failing") == 0; }));
    // Both hear of the one failure, in the order in which they asked.
    EXPECT_EQ(m_failed, (QList<QVariant>{"first", "joined"}));
    // The picture, the fence and the single held request that two containers shared.
    EXPECT_EQ(server.Requests().size(), 3);
}
