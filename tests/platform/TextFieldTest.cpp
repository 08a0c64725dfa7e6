// Text fields: what typing lets in, what the field shows, and text that shrinks to fit but never below its floor.

#include "StageFixture.h"

#include "platform/display/TextField.h"

#include <QFontMetricsF>

#include <cmath>

using namespace platform;

namespace
{
// Drives a text field on a stage that renders to an image, and checks its text, its change events
// and the pixels it paints. The shared fixture puts one 300 by 60 input field on the stage and
// counts its change events, so tests can tell edits by the user, which raise the event, from text
// set by code, which does not. Tables of cases feed the typing and caret tests. The painting tests
// read pixels at fixed places, so they rely on the field lying at the stage's origin.
struct TypingCase : NamedCase
{
    // Ranges of characters that may be typed, written one after another: A-Z0-9 turns AB-c12 into
    // AB12, dropping the hyphen and the small c.
    QString restrict;
    // Zero sets no limit: the first case lets in nine characters with it.
    int maxChars;
    QString before;
    QString typed;
    QString after;
};
} // namespace

class TextFieldTest : public StageFixture
{
protected:
    // The field is wired up only after the base fixture is ready, since m_owner and m_stage come
    // from there.
    void SetUp() override
    {
        StageFixture::SetUp();
        m_field = TextField::Create();
        m_field->SetInput(true);
        m_field->SetBox(300, 60);
        m_field->AddListener(Events::CHANGE, m_owner, [this](Event&) { ++m_changes; });
        m_stage->AddChild(m_field);
    }
    void TearDown() override
    {
        m_field.reset();
        StageFixture::TearDown();
    }

    TextField::Ptr m_field;
    int m_changes = 0;
};

class TextFieldTypingTest : public TextFieldTest, public testing::WithParamInterface<TypingCase>
{
};

// Characters are dropped one by one rather than the whole input being refused: with a limit of
// five, abc takes only de out of defgh.
TEST_P(TextFieldTypingTest, LetsInOnlyWhatTheFieldAllows)
{
    const TypingCase& c = GetParam();
    m_field->SetRestrict(c.restrict);
    m_field->SetMaxChars(c.maxChars);
    // Must raise no change event, or the count at the end would be one too high.
    m_field->SetText(c.before);
    const bool changed = m_field->Type(c.typed);
    EXPECT_EQ(m_field->Text(), c.after);
    EXPECT_EQ(changed, c.after != c.before);
    // One call to Type raises a single event however many characters get in, and none if the text
    // stays the same, as when abc is typed after 7 in a digits-only field.
    EXPECT_EQ(m_changes, changed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFieldTypingTest,
                         testing::Values(TypingCase{"Anything", "", 0, "", "Hi there!", "Hi there!"},
                                         TypingCase{"DigitsOnly", "0-9", 0, "", "a1b2c3", "123"},
                                         TypingCase{"NothingAllowed", "0-9", 0, "7", "abc", "7"},
                                         TypingCase{"UpToTheLimit", "", 5, "abc", "defgh", "abcde"},
                                         TypingCase{"AlreadyFull", "", 3, "abc", "d", "abc"},
                                         TypingCase{"RestrictedAndLimited", "A-Z0-9", 4, "", "AB-c12", "AB12"},
                                         TypingCase{"NoControlCharacters", "", 0, "", "a\nb\tc", "abc"}),
                         [](const testing::TestParamInfo<TypingCase>& info) { return info.param.name; });

TEST_F(TextFieldTest, KeysTypeAndEraseAndTellOfTheChange)
{
    m_field->RequestFocus();
    m_stage->CommitText("ab");
    m_stage->KeyDown(Qt::Key_Backspace, {});
    EXPECT_EQ(m_field->Text(), "a");
    // One event for the two letters committed together, one for the backspace.
    EXPECT_EQ(m_changes, 2);
    m_field->SetText("set by code");
    EXPECT_EQ(m_changes, 2);
}

TEST_F(TextFieldTest, ShowsItsPlaceholderOnlyWhenEmpty)
{
    m_field->SetPlaceholder("Your name");
    EXPECT_EQ(m_field->ShownText(), "Your name");
    m_field->Type("Al");
    EXPECT_EQ(m_field->ShownText(), "Al");
    m_field->SetText("");
    EXPECT_EQ(m_field->ShownText(), "Your name");
}

TEST_F(TextFieldTest, ShrinksToFitButNeverBelowTheSmallestTextSize)
{
    constexpr double LARGE = 48;
    m_field->SetBox(300, 2 * LARGE); // tall enough for a line at any font's height
    m_field->SetFontSize(LARGE);
    m_field->SetFit(TextField::Fit::Shrink);
    m_field->SetText("OK");
    EXPECT_EQ(m_field->ShownTextSize(), LARGE);

    m_field->SetText("A title that is rather long");
    EXPECT_LT(m_field->ShownTextSize(), LARGE);
    EXPECT_GE(m_field->ShownTextSize(), TextField::MIN_TEXT_SIZE);

    // At 300 pixels wide, 200 letters would have a pixel and a half each, so the size must stop
    // exactly at the floor.
    m_field->SetText(QString(200, 'W'));
    EXPECT_EQ(m_field->ShownTextSize(), TextField::MIN_TEXT_SIZE);
}

TEST_F(TextFieldTest, LosingTheFocusRepaintsTheField)
{
    m_field->SetText("typed");
    m_field->RequestFocus();
    const QImage focused = m_stage->RenderImage();
    // The press lands below the field, which ends at row 60, and so takes the focus away.
    m_stage->PointerPress(QPointF(150, 150));
    // The damage has to cover the whole box, not just the strip where the caret stood.
    EXPECT_TRUE(m_stage->CollectDamage().contains(QRect(0, 0, 300, 60)));
    EXPECT_NE(m_stage->RenderImage(), focused);
}

TEST_F(TextFieldTest, ATextTooLongShowsTheEndBeingTypedAndItsStartOnceLeft)
{
    m_field->SetFit(TextField::Fit::Shrink);
    // The closing Z differs from the run of W before it, so a drawn text ending in WWZ can only be
    // the true end of the name.
    const QString name = QStringLiteral("A birthday card for the whole class of ") + QString(40, 'W') + "Z";
    m_field->RequestFocus();
    m_stage->CommitText(name);
    EXPECT_TRUE(m_field->DrawnText().endsWith("WWZ")) << m_field->DrawnText().toStdString();
    EXPECT_FALSE(m_field->DrawnText().startsWith("A birthday"));
    m_stage->PointerPress(QPointF(150, 150));
    EXPECT_TRUE(m_field->DrawnText().startsWith("A birthday")) << m_field->DrawnText().toStdString();
}

TEST_F(TextFieldTest, TheCaretOfAnEmptyCentredFieldStandsBeforeItsPlaceholder)
{
    m_field->SetBox(300, 60);
    m_field->SetAlign(TextField::Align::Center);
    m_field->SetPlaceholder(QStringLiteral("ENTER THE CODE"));
    m_field->RequestFocus();
    const QImage image = m_stage->RenderImage();
    const double placeholderLeft =
        (300 - QFontMetricsF(m_field->EffectiveFont()).horizontalAdvance(m_field->Placeholder())) / 2;
    // The caret is three pixels wide and a pixel clear of the first letter.
    const int onCaret = static_cast<int>(std::ceil(placeholderLeft - 4));
    EXPECT_EQ(image.pixelColor(onCaret, 30), m_field->Color());
    // Not over the middle of the placeholder.
    EXPECT_NE(image.pixelColor(150, 30), m_field->Color());
    EXPECT_NE(image.pixelColor(151, 30), m_field->Color());
}

namespace
{
struct CaretCase : NamedCase
{
    TextField::Align align;
    TextField::VAlign valign;
    // This point and the next share a column but not a row, so a case fails if the caret has the
    // wrong vertical place or fills the full height of the box.
    QPoint onCaret;
    QPoint offCaret;
};
} // namespace

class TextFieldCaretTest : public TextFieldTest, public testing::WithParamInterface<CaretCase>
{
};

// The caret of an empty field stands where the first letter will, inside the box.
TEST_P(TextFieldCaretTest, StandsWhereTypingWillBegin)
{
    const CaretCase& c = GetParam();
    m_field->SetBox(200, 120);
    m_field->SetAlign(c.align);
    m_field->SetVAlign(c.valign);
    m_field->RequestFocus();
    const QImage image = m_stage->RenderImage();
    EXPECT_EQ(image.pixelColor(c.onCaret), m_field->Color());
    EXPECT_EQ(image.pixelColor(c.offCaret), m_stage->Background());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFieldCaretTest,
    testing::Values(
        CaretCase{"LeftTop", TextField::Align::Left, TextField::VAlign::Top, {2, 10}, {2, 60}},
        CaretCase{"CenterMiddle", TextField::Align::Center, TextField::VAlign::Middle, {102, 60}, {102, 10}},
        CaretCase{"RightBottom", TextField::Align::Right, TextField::VAlign::Bottom, {197, 110}, {197, 60}}),
    [](const testing::TestParamInfo<CaretCase>& info) { return info.param.name; });

TEST_F(TextFieldTest, AFieldThatGrowsToItsTextWrapsInsteadOfShrinking)
{
    constexpr double LARGE = 40;
    m_field->SetFontSize(LARGE);
    m_field->SetAutoHeight(true);
    // Read while the field is still empty, as the measure for the wrapped text below.
    const double oneLine = m_field->Box().height();
    m_field->SetText("A message long enough to need a few lines in a box this narrow");
    EXPECT_GT(m_field->Box().height(), 2 * oneLine);
    EXPECT_EQ(m_field->ShownTextSize(), LARGE);
}

TEST_F(TextFieldTest, AMarkupFieldDrawsItsTextInItsColour)
{
    m_stage->SetBackground(Qt::black);
    m_field->SetBox(300, 200);
    m_field->SetColor(Qt::white);
    // Text outside any element, as well as inside one.
    m_field->SetHtmlText(QStringLiteral("Plain words<br><b>Bold words</b>"));
    const QImage picture = m_stage->RenderImage();
    constexpr int BRIGHT = 200;
    int bright = 0;
    // Counts text pixels over the whole box; the loop after it counts only the top 35 rows. The
    // total can be larger only if something bright lies further down, which is the second line.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            bright += qGray(picture.pixel(x, y)) > BRIGHT;
    // Both lines show, in white on the black.
    int firstLine = 0;
    for (int y = 0; y < 35; ++y)
        for (int x = 0; x < 300; ++x)
            firstLine += qGray(picture.pixel(x, y)) > BRIGHT;
    EXPECT_GT(firstLine, 0);
    EXPECT_GT(bright, firstLine);
}

TEST_F(TextFieldTest, AMarkupFieldShowsOnlyInsideTheMaskAroundIt)
{
    auto holder = DisplayContainer::Create();
    m_stage->AddChild(holder);
    auto field = TextField::Create();
    field->SetBox(300, 10);
    field->SetColor(Qt::black);
    field->SetHtmlText(QString("Line<br>").repeated(40));
    holder->AddChild(field);
    auto window = Shape::Rect(0, 0, 300, 100, Qt::white);
    m_stage->AddChild(window);
    holder->SetMask(window);
    // Without text reaching well past the mask's 100 rows, the check for no ink below it would
    // pass even with no masking.
    ASSERT_GT(field->Box().height(), 300);

    const QImage picture = m_stage->RenderImage();
    constexpr int DARK = 100;
    // Tells whether a dark pixel lies in the rows from top up to but not including bottom, cut off
    // at the picture's height.
    auto inked = [&](int top, int bottom)
    {
        for (int y = top; y < std::min(bottom, picture.height()); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < DARK)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(0, 100));
    EXPECT_FALSE(inked(100, 300));
}
