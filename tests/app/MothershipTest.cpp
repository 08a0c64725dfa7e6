#include "AppFixture.h"

#include "platform/motion/Tweens.h"

namespace
{
class MothershipTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartApp();
    }
    double MenuWidth() const { return m_document->MaaPanel()->Width(); }
    double ContentX() const { return m_document->Strip()->MainMC()->X(); }
    // Where the strip rests with the menu out of view: the menu pane, border and body, lies left of the screen.
    double HubPaneX() const { return -static_cast<int>(m_document->MaaPanel()->Width()); }
    // A point on the part of the hub that stays visible beside the open menu.
    QPointF BesideTheMenu() const { return {MenuWidth() + 100, 500}; }
};
} // namespace

TEST_F(MothershipTest, StartsWithTheHubFillingTheScreenAndTheMenuOutOfView)
{
    EXPECT_EQ(Main::GetInstance(), m_document->Hub());
    EXPECT_EQ(m_document->Strip()->CurrentIndex(), 1);
    EXPECT_DOUBLE_EQ(ContentX(), HubPaneX());
    // The hub shows through the whole screen, not only as much of it as existed before its start-up.
    ASSERT_TRUE(m_document->Hub()->Mask());
    EXPECT_TRUE(m_document->Hub()->Mask()->BoundsIn(nullptr).contains(QRectF(0, 0, 640, 1136)));
    EXPECT_FALSE(m_document->OutsideTapCatcher()->Visible());
    EXPECT_FALSE(m_document->Strip()->IsMovementEnabled());
}

TEST_F(MothershipTest, OpeningSlidesTheMenuInAndCurrentIndexChangesAtOnce)
{
    m_document->ChangeStateOfMaaPanel();
    EXPECT_EQ(m_document->Strip()->CurrentIndex(), 0);
    Advance(150);
    EXPECT_GT(ContentX(), HubPaneX());
    EXPECT_LT(ContentX(), 0);
    Advance(200);
    EXPECT_DOUBLE_EQ(ContentX(), 0);
}

TEST_F(MothershipTest, ATapBesideTheMenuClosesItOnlyAfterTheFirstSecond)
{
    m_document->ChangeStateOfMaaPanel();
    Advance(500);
    Tap(BesideTheMenu());
    EXPECT_TRUE(m_document->IsMaaPanelOpen());

    Advance(600);
    Tap(BesideTheMenu());
    EXPECT_FALSE(m_document->IsMaaPanelOpen());
    EXPECT_FALSE(m_document->OutsideTapCatcher()->Visible());
}

TEST_F(MothershipTest, TheCatcherStartsAtTheMenusRightEdge)
{
    m_document->ChangeStateOfMaaPanel();
    Advance(1100);
    // The last pixels of the menu are the menu's: a tap there leaves it open, one just beside it closes it.
    Tap({MenuWidth() - 2, 20});
    EXPECT_TRUE(m_document->IsMaaPanelOpen());
    EXPECT_DOUBLE_EQ(m_document->OutsideTapCatcher()->X(), MenuWidth());
    Tap({MenuWidth() + 2, 20});
    EXPECT_FALSE(m_document->IsMaaPanelOpen());
}

TEST_F(MothershipTest, ClosingBeforeTheArmingCancelsIt)
{
    m_document->ChangeStateOfMaaPanel();
    Advance(200);
    m_document->ChangeStateOfMaaPanel();
    Advance(2000);
    // Reopen: the tap beside it in the first second must still do nothing, so no listener was left behind.
    m_document->ChangeStateOfMaaPanel();
    Advance(300);
    Tap(BesideTheMenu());
    EXPECT_TRUE(m_document->IsMaaPanelOpen());
}

TEST_F(MothershipTest, TheBackKeyClosesAnOpenMenu)
{
    m_document->ChangeStateOfMaaPanel();
    Advance(400);
    m_stage->KeyDown(Qt::Key_Back, {});
    EXPECT_FALSE(m_document->IsMaaPanelOpen());
    Advance(400);
    EXPECT_DOUBLE_EQ(ContentX(), HubPaneX());
}

TEST_F(MothershipTest, SlidingBackDuringASlideStartsFromWhereTheContentIs)
{
    m_document->ChangeStateOfMaaPanel();
    Advance(150);
    const double midway = ContentX();
    m_document->ChangeStateOfMaaPanel();
    Advance(17);
    // Heading back to the hub pane: it never jumps to the menu's end first.
    EXPECT_LE(ContentX(), midway + 1);
    Advance(400);
    EXPECT_DOUBLE_EQ(ContentX(), HubPaneX());
}
