/*
 * Checks the privacy page over the app's screens: its layout, its scrolling, and how it opens and
 * closes. The tests open it through the hub and look at it on the overlay layer. Positions are
 * measured on the stage in a space of WIDTH by HEIGHT, and scrolling is read from the y of the
 * list's moving clip.
 */
#include "ShellFixture.h"

#include "core/ui/overlays/PrivacyUI.h"

using namespace platform;

namespace
{
constexpr double WIDTH = 640;
constexpr double HEIGHT = 1136;

class PrivacyUITest : public ShellFixture
{
protected:
    PrivacyUI& Page() const { return *Layer().Privacy(); }
    double TextY() const { return Page().List()->MainMC()->Y(); }
    TextField::Ptr Text() const { return controls::Text(Page().Policy(), "PrivacyText"); }
    // Moves in ten steps of 16 ms, so a drag from 900 to 300 passes 840, 780 and so on. The long
    // advance at the end lets any movement after the release settle before a position is read.
    void Drag(QPointF from, QPointF to)
    {
        m_stage->PointerPress(from);
        for (int step = 1; step <= 10; ++step)
        {
            Advance(16);
            m_stage->PointerMove(from + (to - from) * step / 10);
        }
        m_stage->PointerRelease(to);
        Advance(4000);
    }
};
} // namespace

TEST_F(PrivacyUITest, ThePolicyFillsItsCentredViewportAndNamesTheSupportAddress)
{
    Hub().ShowPrivacyUI();
    ASSERT_TRUE(Layer().IsPrivacyPanelOpen());
    // Nothing of the screens below takes a touch.
    EXPECT_EQ(m_stage->HitTarget({5, 5})->Parent(), &Page());

    // The viewport, centred, shows the policy from its top.
    const double policyWidth = WIDTH * PrivacyUI::POLICY_WIDTH_PERCENT / 100;
    const QRectF viewport = Page().List()->MainMC()->Mask()->BoundsIn(nullptr);
    EXPECT_NEAR(viewport.left(), (WIDTH - policyWidth) / 2, 1);
    EXPECT_NEAR(viewport.top(), PrivacyUI::MARGIN, 1);
    EXPECT_NEAR(viewport.width(), policyWidth, 1);
    EXPECT_NEAR(viewport.height(), HEIGHT * PrivacyUI::LIST_HEIGHT_SHARE, 1);
    const QRectF policy = Page().Policy()->BoundsIn(nullptr);
    EXPECT_NEAR(policy.width(), policyWidth, 1);
    EXPECT_NEAR(policy.left(), viewport.left(), 1);
    EXPECT_NEAR(policy.top(), viewport.top(), 1);
    // The text is laid out to its full height, far beyond the viewport.
    EXPECT_GT(policy.height(), HEIGHT * PrivacyUI::LIST_HEIGHT_SHARE * 2);

    const auto text = Text();
    EXPECT_TRUE(text->IsHtml());
    EXPECT_EQ(text->Text().count("<ul>"), 2);
    EXPECT_EQ(text->Text().count("<li>"), 7 + 8);
    EXPECT_TRUE(text->Text().contains(Hub().Settings().supportEmail));

    const QRectF back = Page().BackButton()->BoundsIn(nullptr);
    EXPECT_NEAR(back.width(), WIDTH * PrivacyUI::BACK_WIDTH_PERCENT / 100, 1);
    EXPECT_NEAR(back.left(), PrivacyUI::MARGIN, 1);
    EXPECT_NEAR(back.bottom(), HEIGHT - PrivacyUI::MARGIN, 1);
}

TEST_F(PrivacyUITest, ASettingsAddressIsShownAsTextNeverAsMarkup)
{
    // The address replaces the {supportEmail} placeholder with its angle brackets escaped. As the
    // text field shows HTML, an unescaped one would be taken as a tag.
    const QString text = PrivacyUI::PolicyText("help<img src=x>@cards.example");
    EXPECT_TRUE(text.contains("help&lt;img src=x&gt;@cards.example"));
    EXPECT_FALSE(text.contains("<img"));
    EXPECT_FALSE(text.contains("{supportEmail}"));
}

TEST_F(PrivacyUITest, ADragScrollsATapDoesNothingAndEachOpeningStartsAtTheTop)
{
    Hub().ShowPrivacyUI();
    const double top = TextY();
    Tap({WIDTH / 2, 500});
    Advance(1000);
    EXPECT_TRUE(Layer().IsPrivacyPanelOpen());
    EXPECT_DOUBLE_EQ(TextY(), top);

    Drag({WIDTH / 2, 900}, {WIDTH / 2, 300});
    // Scrolling down lowers the y of the clip. The finger travels 600, and the test only asks for
    // more than half of that, leaving room for how the list follows it.
    EXPECT_LT(TextY(), top - 300);
    // Beyond the end the text comes back to its last lines, never past them.
    for (int i = 0; i < 10; ++i)
        Drag({WIDTH / 2, 950}, {WIDTH / 2, 50});
    const double end = TextY();
    // At the end the clip has moved up by its height less the viewport's, which puts the last line
    // at the lower edge.
    EXPECT_NEAR(end, top - (Page().List()->MainMC()->Height() - HEIGHT * PrivacyUI::LIST_HEIGHT_SHARE), 2);

    Tap(Page().BackButton()->BoundsIn(nullptr).center());
    EXPECT_FALSE(Layer().IsPrivacyPanelOpen());
    Hub().HidePrivacyUI(); // none open: nothing happens

    Hub().ShowPrivacyUI();
    // The page was left at its end, so the old y shows that the position is not carried over.
    EXPECT_DOUBLE_EQ(TextY(), top);
}

TEST_F(PrivacyUITest, ASecondOpeningReplacesTheFirstPage)
{
    Hub().ShowPrivacyUI();
    const auto first = Layer().Privacy();
    Hub().ShowPrivacyUI();
    EXPECT_NE(Layer().Privacy(), first);
    EXPECT_FALSE(first->Parent());
    int pages = 0;
    // Counted by type among the layer's children, since Privacy() names one page and would not
    // reveal a second one left behind.
    for (const auto& child : Layer().Children())
        pages += std::dynamic_pointer_cast<PrivacyUI>(child) != nullptr;
    EXPECT_EQ(pages, 1);
}

TEST_F(PrivacyUITest, TheBackKeyClosesThePageAndDoesNothingElse)
{
    Enter(FSMManager::MAINMENU_STATE);
    Hub().ShowPrivacyUI();
    Back();
    EXPECT_FALSE(Layer().IsPrivacyPanelOpen());
    // The press went to the page, not toward leaving the app.
    EXPECT_EQ(Hub().HitAgainToCloseAppCounter(), 0);
    EXPECT_FALSE(Layer().Toast());

    // While something loads, the key waits, page and all.
    Hub().ShowPrivacyUI();
    // Loading is shown after the page was opened, so both are up when the key arrives.
    Hub().ShowLoadingUI("Loading events..");
    Back();
    EXPECT_TRUE(Layer().IsPrivacyPanelOpen());
}
