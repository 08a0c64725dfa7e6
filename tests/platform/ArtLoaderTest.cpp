/*
 * Feeds small SVG documents to the art loader and checks the display tree that comes back: groups
 * with an id as clips, runs of plain shapes as pieces, text elements as fields and transform
 * animations as frames. Most tests wrap a body with Svg, pass it through Load and then look up
 * parts by name or index. The refusal and limit tests call the loader directly, since there an
 * error is the expected result. Later tests draw on a small stage or go through the library, which
 * reads files from a temporary folder, shares their art between instances and can read ahead on
 * other threads. The fixture sets up the one Qt application they all share.
 */
#include "platform/display/art/ArtLoader.h"
#include "platform/display/Stage.h"
#include "platform/display/art/ArtLibrary.h"
#include "platform/display/art/SvgReader.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace
{
// For placement values compared one by one; points mapped through a whole transform get the wider
// 1e-4 of ExpectNear.
constexpr double NEAR = 1e-6;
constexpr QSize STAGE_SIZE(100, 100);

class ArtLoaderTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. The application is left standing for all later
    // tests, and Qt allows only one at a time, hence the check for an existing one.
    static void SetUpTestSuite()
    {
        // Static because QGuiApplication keeps a reference to argc and the argv pointer for as
        // long as it lives, which is longer than this call.
        static int argc = 1;
        static char name[] = "test-platform";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
    }

    // A load error is recorded with its text but does not stop the test, and the clip may then be
    // null. Callers therefore assert the clip before they use it.
    static MovieClip::Ptr Load(const QByteArray& svg)
    {
        const auto loaded = ArtLoader::LoadUntrusted(svg);
        EXPECT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
        return loaded.clip;
    }

    // The root declares the xlink prefix as well, so that a body may use xlink:href and still be
    // well-formed XML.
    static QByteArray Svg(const QByteArray& body)
    {
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)svg" + body +
               "</svg>";
    }

    static Stage::Ptr StageWith(const DisplayObject::Ptr& clip)
    {
        // With a white ground, a pixel that no art covers compares equal to Qt::white in the
        // drawing tests.
        auto stage = Stage::Create(STAGE_SIZE);
        stage->SetBackground(Qt::white);
        stage->AddChild(clip);
        return stage;
    }

    // Where a point of the part's own coordinates lands in its parent.
    static QPointF InParent(const DisplayObject::Ptr& part, QPointF point) { return part->LocalTransform().map(point); }
};

void ExpectNear(QPointF actual, QPointF expected)
{
    // A failure on one axis also prints the other coordinate, so the message shows the whole
    // point.
    EXPECT_NEAR(actual.x(), expected.x(), 1e-4) << "y " << actual.y();
    EXPECT_NEAR(actual.y(), expected.y(), 1e-4) << "x " << actual.x();
}

TEST_F(ArtLoaderTest, NamedGroupsAreChildrenBetweenPiecesInDrawingOrder)
{
    const auto clip = Load(Svg(R"svg(
        <rect x="0" y="0" width="10" height="10" fill="#FF9A4D"/>
        <circle cx="20" cy="5" r="5" fill="#CF3A36"/>
        <g id="RetryBtn" transform="translate(50 50)"><rect width="20" height="20"/><g id="Icon"/></g>
        <rect x="0" y="30" width="10" height="10"/>)svg"));
    ASSERT_TRUE(clip);
    // Three children from four elements: the rectangle and the circle merge, the button cuts the
    // run of shapes, and the last rectangle starts a new piece. Merging across the button would
    // draw the last shape on the wrong side of it.
    ASSERT_EQ(clip->NumChildren(), 3);
    EXPECT_TRUE(std::dynamic_pointer_cast<SvgPiece>(clip->ChildAt(0)));
    EXPECT_EQ(clip->ChildAt(1)->Name(), "RetryBtn");
    EXPECT_TRUE(std::dynamic_pointer_cast<SvgPiece>(clip->ChildAt(2)));
    // Both shapes before the button are one piece, framed by what they cover.
    EXPECT_EQ(std::dynamic_pointer_cast<SvgPiece>(clip->ChildAt(0))->ContentBounds(), QRectF(0, 0, 25, 10));
    // A group with an id becomes a clip even when it is empty, so code can look it up and fill it.
    EXPECT_TRUE(clip->ChildAs<MovieClip>("RetryBtn")->ChildAs<MovieClip>("Icon"));
}

// A placement holds position, rotation and two scales, so each matrix has to be taken apart into
// these. The rotation follows where the x axis goes, and a mirroring ends up in the sign of
// scaleY: scale(-1 1) turns the x axis by 180 degrees, which leaves scaleX 1 and scaleY -1.
TEST_F(ArtLoaderTest, GroupTransformsBecomePlacements)
{
    struct Case
    {
        const char* transform;
        Placement expected;
    };
    // Two rows worked out: matrix(0 2 -2 0 5 6) sends the x axis to (0, 2), so it is a turn of 90
    // with scale 2, and its determinant 4 divided by 2 gives scaleY 2. In rotate(90 10 0) the
    // origin is first moved to (-10, 0), turned to (0, -10) and moved back by 10, which gives (10,
    // -10).
    const Case cases[] = {
        {"translate(60 -220)", {60, -220, 0, 1, 1}},
        {"rotate(30)", {0, 0, 30, 1, 1}},
        {"scale(2 3)", {0, 0, 0, 2, 3}},
        {"scale(-1 1)", {0, 0, 180, 1, -1}},
        {"matrix(0 2 -2 0 5 6)", {5, 6, 90, 2, 2}},
        {"translate(10,20) rotate(90) scale(2)", {10, 20, 90, 2, 2}},
        {"rotate(90 10 0)", {10, -10, 90, 1, 1}},
    };
    for (const auto& c : cases)
    {
        const auto clip = Load(Svg(QByteArray(R"svg(<g id="part" transform=")svg") + c.transform + "\"/>"));
        ASSERT_TRUE(clip) << c.transform;
        const auto part = clip->ChildByName("part");
        EXPECT_NEAR(part->X(), c.expected.x, NEAR) << c.transform;
        EXPECT_NEAR(part->Y(), c.expected.y, NEAR) << c.transform;
        EXPECT_NEAR(part->Rotation(), c.expected.rotation, NEAR) << c.transform;
        EXPECT_NEAR(part->ScaleX(), c.expected.scaleX, NEAR) << c.transform;
        EXPECT_NEAR(part->ScaleY(), c.expected.scaleY, NEAR) << c.transform;
    }
}

// A group without an id makes no clip of its own, so what it carries must go to its contents. The
// part becomes a direct child with x 100 + 5 = 105 and alpha 0.5, while the rectangle has the
// shift worked into its bounds.
TEST_F(ArtLoaderTest, PlainGroupsAroundPartsPassOnTheirPlacement)
{
    const auto clip = Load(Svg(R"svg(
        <g transform="translate(100 0)" opacity="0.5">
          <rect width="10" height="10"/>
          <g id="part" transform="translate(5 5)"/>
        </g>)svg"));
    ASSERT_TRUE(clip);
    const auto part = clip->ChildByName("part");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->X(), 105);
    EXPECT_EQ(part->Y(), 5);
    EXPECT_EQ(part->Alpha(), 0.5);
    EXPECT_EQ(clip->ChildAt(0)->ContentBounds(), QRectF(100, 0, 10, 10));
}

TEST_F(ArtLoaderTest, FramesLabelsAndPresence)
{
    const auto clip = Load(Svg(R"svg(
        <g id="Btn" data-frames="3" data-labels="up:1,down:2" data-stops="1-3">
          <g data-in="1"><rect width="10" height="10"/></g>
          <g id="Glow" data-in="2,3"><rect width="10" height="10"/></g>
        </g>)svg"));
    ASSERT_TRUE(clip);
    // The stops "1-3" cover every frame, so the button stands still from the start and only code
    // moves it.
    const auto button = clip->ChildAs<MovieClip>("Btn");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->TotalFrames(), 3);
    EXPECT_EQ(button->FrameOfLabel("down"), 2);
    EXPECT_FALSE(button->IsPlaying());
    // This group has no id and is reached by index. It still is a child of its own, because its
    // presence changes with the frame.
    const auto up = button->ChildAt(0);
    const auto glow = button->ChildByName("Glow");
    EXPECT_TRUE(up->IsPresent());
    EXPECT_FALSE(glow->IsPresent());
    button->GotoAndStop("down");
    EXPECT_FALSE(up->IsPresent());
    EXPECT_TRUE(glow->IsPresent());
    // The frames belong to the button alone; the clip around it keeps its single frame.
    EXPECT_EQ(clip->TotalFrames(), 1);
}

// A character as the server sends it: the figure's parts move, and the "character" clip plays them all.
const QByteArray CHARACTER = R"svg(<svg xmlns="http://www.w3.org/2000/svg">
  <g id="characterholder" transform="translate(320 900)">
    <g id="character">
      <path d="M-100 0 C-100 -300 100 -300 100 0 Z" fill="#5BC0EB" stroke="#23213A" stroke-width="6"/>
      <g id="arm" transform="translate(60 -220)">
        <animateTransform attributeName="transform" type="rotate" additive="sum"
                          values="0;-30;0" keyTimes="0;0.5;1" dur="2s" repeatCount="indefinite"/>
        <animateTransform attributeName="transform" type="translate" additive="sum"
                          values="0 0;0 -10;0 0" dur="2s" repeatCount="indefinite"/>
        <rect width="80" height="20" rx="10" fill="#FFD25A"/>
      </g>
      <g id="mouth" transform="translate(0 -150)">
        <animateTransform attributeName="transform" type="scale" additive="sum"
                          values="1 1;1 2;1 1" dur="600ms" repeatCount="indefinite"/>
        <g id="lip">
          <animateTransform attributeName="transform" type="translate" values="0 0;6 0" dur="1s"/>
          <ellipse rx="20" ry="6" fill="#CF3A36"/>
        </g>
      </g>
    </g>
  </g>
</svg>)svg";

// The frames go to the clip around the moving parts, not to the parts: one GotoAndStop on
// "character" poses arm, mouth and lip together. Frame n shows the time (n - 1) / 30 s, so frame
// 31 is 1 s and frame 10 is 0.3 s.
TEST_F(ArtLoaderTest, MotionsBecomeFramesOfTheStillClipAroundThem)
{
    const auto clip = Load(CHARACTER);
    ASSERT_TRUE(clip);
    const auto holder = clip->ChildAs<MovieClip>("characterholder");
    const auto character = holder->ChildAs<MovieClip>("character");
    const auto arm = character->ChildAs<MovieClip>("arm");
    const auto mouth = character->ChildAs<MovieClip>("mouth");
    const auto lip = mouth->ChildAs<MovieClip>("lip");
    ASSERT_TRUE(arm && mouth && lip);

    // The longest motion sets the length: 2 s at 30 frames a second.
    EXPECT_EQ(character->TotalFrames(), 60);
    // The clip plays as soon as it is loaded, so the checks below first stop it on a known frame.
    EXPECT_TRUE(character->IsPlaying());
    EXPECT_EQ(holder->TotalFrames(), 1);
    EXPECT_EQ(arm->TotalFrames(), 1);
    EXPECT_EQ(mouth->TotalFrames(), 1);

    // Frame 1 is the rest pose.
    character->GotoAndStop(1);
    ExpectNear(InParent(arm, {10, 0}), {70, -220});
    ExpectNear(InParent(mouth, {0, 6}), {0, -144});
    // Halfway through (1 s): rotated by -30 and lifted by 10, the two motions added in order.
    character->GotoAndStop(31);
    // QTransform applies the call written last to the point first, as an SVG transform list does.
    // The lift by 10 therefore runs along the arm's already turned axis and not straight up.
    ExpectNear(InParent(arm, {10, 0}),
               QTransform().translate(60, -220).rotate(-30).translate(0, -10).map(QPointF(10, 0)));
    // A motion that does not add replaces the part's own transform; past its one play it holds its end.
    ExpectNear(InParent(lip, {0, 0}), {6, 0});
    // The 0.6 s mouth repeats within the clip: frame 19 is its frame 1 again, frame 10 its widest.
    character->GotoAndStop(10);
    // At 0.3 s of 0.6 s the vertical scale is 2, so the point 6 below the mouth's origin lies at
    // -150 + 12 = -138, against -150 + 6 = -144 at rest.
    ExpectNear(InParent(mouth, {0, 6}), {0, -138});
    character->GotoAndStop(19);
    ExpectNear(InParent(mouth, {0, 6}), {0, -144});
}

// A group with data-frames starts a timeline of its own. The length of "character" comes from the
// 1 s motions, 30 frames, while the eyes keep the 15 they state.
TEST_F(ArtLoaderTest, AGroupWithItsOwnFramesDrivesWhatMovesInsideIt)
{
    const auto clip = Load(Svg(R"svg(
        <g id="character">
          <g id="arm"><animateTransform type="rotate" additive="sum" values="0;90" dur="1s"/></g>
          <g id="eyes" data-frames="15">
            <animateTransform type="translate" additive="sum" values="0 0;6 0;0 0" dur="1s"/>
            <g id="lid"><animateTransform type="translate" additive="sum" values="0 0;0 30" dur="0.5s"/></g>
          </g>
        </g>)svg"));
    ASSERT_TRUE(clip);
    const auto character = clip->ChildAs<MovieClip>("character");
    const auto eyes = character->ChildAs<MovieClip>("eyes");
    const auto lid = eyes->ChildByName("lid");
    EXPECT_EQ(character->TotalFrames(), 30);
    EXPECT_EQ(eyes->TotalFrames(), 15);
    // The eyes themselves move with the character; what moves inside them keeps to their own frames.
    character->GotoAndStop(16);
    // Frame 16 is 0.5 s, the middle of the eyes' 1 s motion, where x is 6. The lid has not moved,
    // as the eyes are still on their own first frame.
    ExpectNear(InParent(eyes, {0, 0}), {6, 0});
    ExpectNear(InParent(lid, {0, 0}), {0, 0});
    eyes->GotoAndStop(8);
    // Frame 8 is 7/30 s into a motion of 15/30 s, so the lid has gone 7/15 of its 30 units, which
    // is 14.
    ExpectNear(InParent(lid, {0, 0}), {0, 14});
}

TEST_F(ArtLoaderTest, TextFieldsTakeTheirBoxAndStyle)
{
    const auto clip = Load(Svg(R"svg(
        <g id="Dialog" fill="#12805A" font-family="Lato">
          <text id="HeaderText" x="-260" y="-30" data-width="520" data-height="60" data-align="center"
                data-valign="top" data-fit="ellipsis" font-family="'Quicksand', sans-serif" font-weight="bold"
                font-size="40px">Cards &amp; friends</text>
          <text id="EnterCode" x="10" y="20" data-width="300" data-height="72" data-input="true"
                data-restrict="A-Z0-9" data-maxchars="6" data-placeholder="CODE" fill="#23213A">sample</text>
        </g>)svg"));
    ASSERT_TRUE(clip);
    const auto header = clip->FindAs<TextField>("HeaderText");
    ASSERT_TRUE(header);
    // The x and y of the text element become the field's position unchanged, and data-width and
    // data-height become its box.
    EXPECT_EQ(header->X(), -260);
    EXPECT_EQ(header->Y(), -30);
    EXPECT_EQ(header->Box(), QSizeF(520, 60));
    // Only the first family of the list is taken, without its quotes. The colour checked below is
    // not set on the text itself but inherited from the Dialog group.
    EXPECT_EQ(header->EffectiveFont().family(), "Quicksand");
    EXPECT_TRUE(header->EffectiveFont().bold());
    EXPECT_EQ(header->FontSize(), 40);
    EXPECT_EQ(header->Color(), QColor("#12805A"));
    EXPECT_EQ(header->Alignment(), TextField::Align::Center);
    EXPECT_EQ(header->VAlignment(), TextField::VAlign::Top);
    EXPECT_EQ(header->FitMode(), TextField::Fit::Ellipsis);
    EXPECT_EQ(header->Text(), "Cards & friends");

    const auto code = clip->FindAs<TextField>("EnterCode");
    ASSERT_TRUE(code);
    EXPECT_TRUE(code->IsInput());
    // The text inside an input field is only a sample in the drawing, so the field starts empty
    // and shows its placeholder.
    EXPECT_EQ(code->Text(), "");
    EXPECT_EQ(code->Placeholder(), "CODE");
    EXPECT_EQ(code->EffectiveFont().family(), "Lato");
    code->Type("ab12CDEFGH");
    // Characters outside the allowed set are dropped before the length is counted: "ab" goes, and
    // the first six of "12CDEFGH" stay. Counting first would have left only "12CD".
    EXPECT_EQ(code->Text(), "12CDEF");
}

// Each refusal must give both no clip and a reason. Cases that test the root or what stands before
// it write out the whole document, because Svg would put its own root around them.
TEST_F(ArtLoaderTest, RefusesWhatADownloadedFileMayNotDo)
{
    struct Case
    {
        const char* what;
        QByteArray svg;
    };
    const Case cases[] = {
        {"script", Svg("<script>alert(1)</script>")},
        {"event attribute", Svg(R"svg(<rect width="5" height="5" onclick="alert(1)"/>)svg")},
        {"event attribute on the root", R"svg(<svg xmlns="http://www.w3.org/2000/svg" onload="x()"/>)svg"},
        {"doctype and entity",
         R"svg(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY e SYSTEM "file:///etc/passwd">]>
               <svg xmlns="http://www.w3.org/2000/svg"><text>&e;</text></svg>)svg"},
        {"image", Svg(R"svg(<image xlink:href="/etc/hosts.png" width="5" height="5"/>)svg")},
        {"image with a local link", Svg(R"svg(<g id="a"><image href="#b"/></g>)svg")},
        {"use", Svg(R"svg(<rect id="b" width="5" height="5"/><use xlink:href="#b"/>)svg")},
        {"foreign object", Svg("<foreignObject><p>hi</p></foreignObject>")},
        {"style element", Svg("<style>rect { fill: red }</style>")},
        {"outside link", Svg(R"svg(<a xlink:href="https://example.org/"><rect width="5" height="5"/></a>)svg")},
        {"outside url in an attribute", Svg(R"svg(<rect width="5" height="5" fill="url(https://x/y#z)"/>)svg")},
        {"outside url in a style", Svg(R"svg(<rect width="5" height="5" style="fill:url('file.svg#g')"/>)svg")},
        {"stylesheet instruction", R"svg(<?xml-stylesheet href="s.css"?><svg xmlns="http://www.w3.org/2000/svg"/>)svg"},
        {"not svg", "<html/>"},
        {"not xml", Svg("<g>")},
        {"frames past the end", Svg(R"svg(<g id="b" data-frames="2"><g data-in="3"/></g>)svg")},
        {"label past the end", Svg(R"svg(<g id="b" data-frames="2" data-labels="down:5"/>)svg")},
        {"unreadable transform", Svg(R"svg(<g id="b" transform="spin(4)"/>)svg")},
        {"motion without a time", Svg(R"svg(<g id="b"><animateTransform type="rotate" values="0;9"/></g>)svg")},
        {"endless timeline", Svg(R"svg(<g id="b" data-frames="100000"/>)svg")},
        {"text field without a box", Svg(R"svg(<text id="t">hi</text>)svg")},
    };
    for (const auto& c : cases)
    {
        const auto loaded = ArtLoader::LoadUntrusted(c.svg);
        EXPECT_FALSE(loaded.clip) << c.what;
        EXPECT_FALSE(loaded.error.isEmpty()) << c.what;
    }
}

// The counterpart to the refusals: links that start with # stay within the file and must pass,
// also from one gradient to another and with quotes and blanks inside url().
TEST_F(ArtLoaderTest, AcceptsReferencesInsideTheFile)
{
    const auto clip = Load(Svg(R"svg(
        <defs><linearGradient id="sky"><stop offset="0" stop-color="#5BC0EB"/></linearGradient>
              <linearGradient id="sky2" xlink:href="#sky"/></defs>
        <rect width="5" height="5" fill="url(#sky2)" style="stroke: url( '#sky' )"/>)svg"));
    EXPECT_TRUE(clip);
}

// Each limit is tried at its last allowed value and one past it, so a check that is off by one
// fails here. The groups of the element test lie side by side, so that their number grows and
// their depth does not.
TEST_F(ArtLoaderTest, BoundsSizeDepthAndElements)
{
    const auto nested = [](int depth)
    {
        // The root is the first level.
        return Svg(QByteArray("<g>").repeated(depth - 1) + QByteArray("</g>").repeated(depth - 1));
    };
    // The root counts as an element too, hence one group fewer than the number asked for.
    const auto many = [](int elements) { return Svg(QByteArray("<g/>").repeated(elements - 1)); };
    EXPECT_TRUE(ArtLoader::LoadUntrusted(nested(SvgReader::MAX_DEPTH)).clip);
    EXPECT_FALSE(ArtLoader::LoadUntrusted(nested(SvgReader::MAX_DEPTH + 1)).clip);
    EXPECT_TRUE(ArtLoader::LoadUntrusted(many(SvgReader::MAX_ELEMENTS)).clip);
    EXPECT_FALSE(ArtLoader::LoadUntrusted(many(SvgReader::MAX_ELEMENTS + 1)).clip);
    const QByteArray comment = Svg("<!---->");
    // The size of the document with an empty comment is what the wrapping costs. Filling the
    // comment with the rest brings the file to exactly MAX_BYTES.
    const QByteArray fits = Svg("<!--" + QByteArray(SvgReader::MAX_BYTES - comment.size(), 'x') + "-->");
    ASSERT_EQ(fits.size(), SvgReader::MAX_BYTES);
    EXPECT_TRUE(ArtLoader::LoadUntrusted(fits).clip);
    // A blank after the root is valid XML, so only the one byte too many can be the cause of the
    // refusal.
    EXPECT_FALSE(ArtLoader::LoadUntrusted(fits + ' ').clip);
}

TEST_F(ArtLoaderTest, PiecesDrawTheirColoursStrokesAndGradients)
{
    const auto clip = Load(Svg(R"svg(
        <defs><linearGradient id="fade"><stop offset="0" stop-color="#CF3A36"/><stop offset="1" stop-color="#5BC0EB"/>
              </linearGradient></defs>
        <rect x="10" y="10" width="30" height="30" fill="#FF9A4D" stroke="#23213A" stroke-width="10"/>
        <g id="band" transform="translate(0 60)"><rect width="100" height="20" fill="url(#fade)"/></g>)svg"));
    ASSERT_TRUE(clip);
    const auto stage = StageWith(clip);
    const QImage image = stage->RenderImage();
    // The rectangle runs from 10 to 40 and its stroke of 10 covers 5 to 15 on the left: x 25 is
    // fill, x 6 is stroke and x 2 lies outside.
    EXPECT_EQ(image.pixelColor(25, 25), QColor("#FF9A4D"));
    // The stroke reaches half its width outside the shape.
    EXPECT_EQ(image.pixelColor(6, 25), QColor("#23213A"));
    EXPECT_EQ(image.pixelColor(2, 25), QColor(Qt::white));
    // The gradient runs from its reddish stop on the left to its bluish one on the right.
    // Comparing channels avoids depending on the exact blend at a pixel.
    EXPECT_GT(image.pixelColor(2, 70).red(), image.pixelColor(2, 70).blue());
    EXPECT_LT(image.pixelColor(97, 70).red(), image.pixelColor(97, 70).blue());
    // A part moved by code draws where it was moved to.
    clip->ChildByName("band")->SetY(0);
    const QImage moved = stage->RenderImage();
    EXPECT_EQ(moved.pixelColor(2, 70), QColor(Qt::white));
    // With y 0 the band covers rows 0 to 20. Column 2 lies left of the rectangle's stroke, so only
    // the band can have coloured it.
    EXPECT_GT(moved.pixelColor(2, 5).red(), moved.pixelColor(2, 5).blue());
}

// Two instances are separate clips that can be placed apart, but the drawing data below them is
// the same object. This is what lets the cache paint it once for both.
TEST_F(ArtLoaderTest, LibraryInstancesShareTheirPieces)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("Badge.svg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Svg(R"svg(<g id="Star"><circle r="20" fill="#FFD25A"/></g>)svg"));
    // Closing writes out what is still buffered, so the library finds the whole file.
    file.close();
    ArtLibrary library(folder.path());

    const auto first = library.Create("Badge");
    const auto second = library.Create("Badge");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Name(), "Badge");
    const auto pieceOf = [](const MovieClip::Ptr& clip)
    { return std::dynamic_pointer_cast<SvgPiece>(clip->ChildAs<MovieClip>("Star")->ChildAt(0)); };
    EXPECT_EQ(pieceOf(first)->Data(), pieceOf(second)->Data());

    first->SetPosition(25, 25);
    second->SetPosition(75, 75);
    const auto stage = StageWith(first);
    stage->AddChild(second);
    // The cache is shared by the whole process and may have counted work of earlier tests, so only
    // the difference is checked.
    const int before = PieceCache::Instance().Rasterisations();
    stage->RenderImage();
    EXPECT_EQ(PieceCache::Instance().Rasterisations(), before + 1);

    // A name without a file gives a null clip, which callers have to expect.
    EXPECT_FALSE(library.Create("NoSuchClip"));
}

TEST_F(ArtLoaderTest, ClipsReadAheadOnOtherThreadsAreTheOnesUsed)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("Badge.svg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        Svg(R"svg(<g id="Star"><circle r="20" fill="#FFD25A"/><text x="0" y="0" font-size="24">Hi</text></g>)svg"));
    file.close();
    ArtLibrary library(folder.path());

    // A name without a file may stand in the list: it must not disturb the others, and asking for
    // it later still gives null.
    library.ReadAhead({"Badge", "NoSuchClip"});
    const auto art = library.Template("Badge");
    ASSERT_TRUE(art);
    // Asking again must return the very same art, not a second reading of the file.
    EXPECT_EQ(library.Template("Badge"), art);
    const auto clip = library.Create("Badge");
    ASSERT_TRUE(clip && clip->ChildAs<MovieClip>("Star"));
    EXPECT_FALSE(library.Template("NoSuchClip"));
}

// The app ends by leaving main: the application object goes, and the statics after it, some of them the readers'
// own. Reading ahead must have stopped by then, or the readers run on into what is being destroyed.
TEST_F(ArtLoaderTest, AnExitWhileClipsAreReadAheadFindsNoReaderRunning)
{
    QTemporaryDir folder;
    QByteArray body;
    // Work enough to keep every reader busy when the exit comes.
    constexpr int PARTS = 3000;
    for (int i = 0; i < PARTS; ++i)
        body += "<g id=\"P" + QByteArray::number(i) +
                "\"><circle r=\"3\" fill=\"#FFD25A\"/><text font-size=\"24\">Hi</text></g>";
    QStringList names;
    constexpr int CLIPS = 24;
    for (int i = 0; i < CLIPS; ++i)
    {
        // The file object ends with each round, which closes the file, so all of them are complete
        // on disk before any reader starts.
        names << QStringLiteral("Clip%1").arg(i);
        QFile file(folder.filePath(names.back() + ".svg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Svg(body));
    }
    // In this style the child process starts the test program afresh and runs this test up to the
    // statement, instead of forking a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // All of the body runs in the child, so deleting the Qt application there leaves the parent's
    // in place for later tests. The cancel has to come before that delete. A crash or hang of a
    // reader would keep the exit code from being 0; the empty pattern accepts any error output.
    EXPECT_EXIT(
        {
            // Never destroyed, as the app's own library is not until after main.
            auto* library = new ArtLibrary(folder.path());
            library->ReadAhead(names);
            library->CancelReadingAhead();
            delete QCoreApplication::instance();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
} // namespace

TEST_F(ArtLoaderTest, APieceIsFramedByAllItPaintsOnEachSideAndNoMore)
{
    // Mitred corners that reach past the shapes' extent, one pointing to each side, and a hit area that paints
    // nothing beside them; the piece must hold every pixel the corners paint, and only those.
    const QString corners = QStringLiteral(
        R"(<path d="M%1" fill="none" stroke="#23213A" stroke-width="8" stroke-linejoin="miter" stroke-miterlimit="20"/>)");
    // Each tip has a half angle of atan(10/40), about 14 degrees, so its mitre is about 4.12 times
    // the stroke width. That is above SVG's default limit of 4, and without the raised limit the
    // tips would be cut off. As it is, they reach about 16.5 units past their corner points, to
    // about x 116.5 on the right.
    const QString shapes = corners.arg("60 40 L100 50 L60 60") + corners.arg("60 40 L20 50 L60 60") +
                           corners.arg("40 60 L50 20 L60 60") + corners.arg("40 40 L50 80 L60 40") +
                           QStringLiteral(R"(<rect x="45" y="45" width="10" height="10" fill="none"/>)");
    const auto clip = Load(Svg(shapes.toUtf8()));
    ASSERT_TRUE(clip);
    const auto piece = std::dynamic_pointer_cast<SvgPiece>(clip->ChildAt(0));
    ASSERT_TRUE(piece);

    // The picture is drawn by Qt's renderer alone as an independent measure. One pixel is one unit
    // and the view starts at -50, which leaves room for the tips on every side.
    QImage drawn(200, 200, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QSvgRenderer renderer(QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" )"
                                     R"(viewBox="-50 -50 200 200">)") +
                          shapes.toUtf8() + "</svg>");
    QPainter painter(&drawn);
    // Smoothed edges give a pixel that is only partly covered some alpha too, so the loop below
    // counts it as painted.
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    // Starts as a null rectangle, which adds nothing when united with the first painted pixel.
    // Taking 50 off turns pixel positions back into the art's own units.
    QRect painted;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(drawn.pixel(x, y)))
                painted |= QRect(x - 50, y - 50, 1, 1);
    // Equality checks both directions: a frame too small would cut off a tip, and one too large
    // would count the unpainted area.
    EXPECT_EQ(piece->ContentBounds(), QRectF(painted));
}
