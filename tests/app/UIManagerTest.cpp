/*
 * Checks, through the shell fixture, that the screen manager's background pattern lies behind
 * everything else, is clipped to the screen and ignores touches.
 */
#include "ShellFixture.h"

#include "managers/UIManager.h"

namespace
{
class UIManagerTest : public ShellFixture
{
};
} // namespace

TEST_F(UIManagerTest, ThePatternLiesUnderEverythingShowsOnlyOnTheScreenAndTakesNoTouches)
{
    UIManager* screens = Hub().Screens();
    ASSERT_TRUE(screens);
    // Index 0 is the back of the display list, so the hub's other children draw over it.
    EXPECT_EQ(Hub().ChildIndex(screens), 0);
    EXPECT_LT(Hub().ChildIndex(screens), Hub().ChildIndex(&Layer()));
    const auto& pattern = screens->BackgroundPattern();
    ASSERT_TRUE(pattern);
    EXPECT_EQ(screens->ChildIndex(pattern.get()), 0);
    ASSERT_TRUE(pattern->Mask());
    EXPECT_EQ(pattern->Mask()->BoundsIn(nullptr), QRectF(0, 0, 640, 1136));
    EXPECT_FALSE(pattern->MouseEnabled());
}
