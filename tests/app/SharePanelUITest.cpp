/*
 * Drives the share sheet with taps, the back key and stepped time, then checks where the sheet is,
 * whether it is still open and what its buttons hand out. Tests open it through
 * Hub().ShowSharePanel and move the clock with Advance, since both the sheet's place and its
 * closing depend on how much of a slide has run. Links opened by the buttons collect in m_webLinks
 * and m_composerLinks, where the tests read them back.
 */
#include "ShareFixture.h"

#include "core/ui/share/FacebookFriendWallpostUI.h"
#include "core/ui/share/SharePanelUI.h"
#include "managers/AnalyticsManager.h"

using namespace platform;

namespace
{
constexpr qint64 SLIDE_MS = 500;
constexpr qint64 HALF_SLIDE_MS = 250;
// Leaves 80 of the 500 ms to run, so the sheet is still moving when a button is tapped.
constexpr qint64 NEARLY_IN_MS = 420;

class SharePanelUITest : public ShareFixture
{
protected:
    // A plain pointer into the layer's shared one: it is good only until the sheet closes or is
    // replaced, so fetch it anew after either.
    SharePanelUI* Panel() const { return Layer().SharePanel().get(); }
    // The sheet's Y is its lower edge: 1136 at rest, and larger the further the sheet is below the
    // screen.
    double SheetBottom() const { return Panel()->Sheet()->Y(); }
    void TapDimmedArea() { Tap(QPointF(320, 100)); }
    void PlayCard()
    {
        // The name holds an apostrophe and tags, so a text that treats it as markup differs from
        // one that keeps it as typed.
        Store().CurrentSessionData()->SetInitialSessionData(
            QJsonObject{{"sessionID", 12},
                        {"sessionName", "Ann's <b>Day</b>"},
                        {"sessionCode", "AB12CD"},
                        {"html5PlayerLink", "http://127.0.0.1:8642/card/AB12CD"}});
    }
};
} // namespace

TEST_F(SharePanelUITest, TheSheetSlidesUpFromBelowTheScreenAndItsButtonsWorkFromTheStart)
{
    Hub().ShowSharePanel(SharePanelUI::MENU_SHARE);
    ASSERT_TRUE(Panel());
    // Bounds are taken in stage coordinates; a top edge at 1136 or lower means that no part of the
    // sheet shows yet.
    EXPECT_GE(Panel()->Sheet()->BoundsIn(nullptr).top(), 1136);
    Advance(HALF_SLIDE_MS);
    EXPECT_LT(SheetBottom(), 1136 + Panel()->Sheet()->Height());
    EXPECT_GT(SheetBottom(), 1136);
    // A tap near the end of the slide-in is taken where the button is now.
    Advance(NEARLY_IN_MS - HALF_SLIDE_MS);
    TapNamed("WhatsAppBtn");
    EXPECT_EQ(m_webLinks.size(), 1);
    Advance(SLIDE_MS);
    EXPECT_DOUBLE_EQ(SheetBottom(), 1136);
    const QRectF card = Find("CardMC")->BoundsIn(nullptr);
    EXPECT_NEAR(card.width(), 640, 1);
    EXPECT_NEAR(card.height(), 1136 * SharePanelUI::CARD_HEIGHT_PERCENT / 100, 1);
    EXPECT_NEAR(Find("Buttons")->BoundsIn(nullptr).height(), 1136 * SharePanelUI::BUTTONS_HEIGHT_PERCENT / 100, 1);
}

TEST_F(SharePanelUITest, TheDimmedAreaSlidesTheSheetOutOnceAndTheBackKeyStartsTheSlideAgain)
{
    Hub().ShowSharePanel(SharePanelUI::MENU_SHARE);
    Advance(SLIDE_MS);
    // Held weakly so that the test itself does not keep the sheet alive; expiry then proves that
    // the last owner let go.
    const std::weak_ptr<SharePanelUI> first = Layer().SharePanel();
    TapDimmedArea();
    Advance(HALF_SLIDE_MS);
    TapDimmedArea();
    ASSERT_TRUE(Hub().IsSharePanelOpen());
    const double halfway = SheetBottom();
    // The first slide would end 500 ms after the first tap. The back key comes at 250 ms and
    // restarts it, so the sheet is still open at 500 ms and gone once the new slide has had its
    // own 500 ms.
    Back();
    // A new slide of its full length, from where the sheet was.
    Advance(HALF_SLIDE_MS);
    EXPECT_TRUE(Hub().IsSharePanelOpen());
    EXPECT_GT(SheetBottom(), halfway);
    Advance(SLIDE_MS);
    EXPECT_FALSE(Hub().IsSharePanelOpen());
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(State(), FSMManager::INITIAL_STATE);
}

TEST_F(SharePanelUITest, TheBackKeyClosesTheWallPostScreenAboveTheSheetFirst)
{
    Hub().ShowSharePanel(SharePanelUI::PLAYBACK_SHARE);
    Advance(SLIDE_MS);
    TapNamed("FacebookBtn");
    ASSERT_TRUE(Layer().FacebookFriendWallPost());
    EXPECT_EQ(Layer().FacebookFriendWallPost()->Kind(), FacebookFriendWallpostUI::PLAYBACK_STATE);
    EXPECT_TRUE(LoggedEvent(AnalyticsManager::PLAYBACK_SHARE_FACEBOOKBTN));
    Back();
    EXPECT_FALSE(Layer().IsFacebookWallPostUIOpen());
    EXPECT_TRUE(Hub().IsSharePanelOpen());
    // One press of the back key is used up by the screen on top; the sheet starts to leave only on
    // the next press.
    EXPECT_FALSE(Panel()->IsSlidingOut());
    Back();
    EXPECT_TRUE(Panel()->IsSlidingOut());
}

TEST_F(SharePanelUITest, OpeningAgainReplacesTheSheetAtOnceWithOneOfTheNewKind)
{
    Hub().ShowSharePanel(SharePanelUI::MENU_SHARE);
    Advance(SLIDE_MS);
    const std::weak_ptr<SharePanelUI> first = Layer().SharePanel();
    Hub().ShowSharePanel(SharePanelUI::PLAYBACK_SHARE);
    // No time has passed since the second call, so the old sheet went without a slide-out, while
    // the new one begins its own slide from below.
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(Panel()->Kind(), SharePanelUI::PLAYBACK_SHARE);
    EXPECT_GT(SheetBottom(), 1136);
}

TEST_F(SharePanelUITest, ThePlayedCardsTextsCarryItsNameLinkAndCodeAndTheAppsOnlyTheDownloadLink)
{
    // The playback texts are built from the current session's data, so the card has to be in the
    // store before the sheet's buttons are tapped.
    PlayCard();
    const QString download = Hub().DownloadAppURL();
    struct Case
    {
        QString kind;
        QString whatsApp;
        QString sms;
        QString subject;
    };
    // WhatsApp and SMS have separate fields because the played card's wording differs by one
    // colon: "See it here:" against "See it here".
    const QList<Case> cases{
        {SharePanelUI::PLAYBACK_SHARE,
         "Ann's <b>Day</b>! I made an animated voice card! See it here: http://127.0.0.1:8642/card/AB12CD You can "
         "reply using the VedezoVivir app (code: AB12CD)",
         "Ann's <b>Day</b>! I made an animated voice card! See it here http://127.0.0.1:8642/card/AB12CD You can reply "
         "using the VedezoVivir app (code: AB12CD)",
         "I made an animated voice card called Ann's <b>Day</b>!"},
        {SharePanelUI::MENU_SHARE,
         "I'm using VedezoVivir to send animated voice cards with fun characters and backgrounds for every occasion! "
         "Join me - download Vemblo Rorir " +
             download,
         "I'm using VedezoVivir to send animated voice cards with fun characters and backgrounds for every occasion! "
         "Join me - download Vemblo Rorir " +
             download,
         "I'm using the Vemblo Rorir app to send voice cards for all occasions!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind.toStdString());
        // Both lists outlive a pass of the loop; without clearing, the counts and indexes below
        // would include the previous kind's links.
        m_webLinks.clear();
        m_composerLinks.clear();
        Hub().ShowSharePanel(c.kind);
        Advance(SLIDE_MS);
        TapNamed("WhatsAppBtn");
        TapNamed("SMSBtn");
        AnswerSent(false);
        TapNamed("EmailBtn");
        AnswerSent(false);
        ASSERT_EQ(m_webLinks.size(), 1);
        // Composer links stand in tapping order: 0 is the SMS, 1 the e-mail.
        ASSERT_EQ(m_composerLinks.size(), 2);
        EXPECT_EQ(Field(m_webLinks[0], "text"), c.whatsApp);
        EXPECT_EQ(Field(m_composerLinks[0], "body"), c.sms);
        EXPECT_EQ(Field(m_composerLinks[1], "subject"), c.subject);
        const QString body = Field(m_composerLinks[1], "body");
        EXPECT_TRUE(body.contains(download));
        // Comparing two booleans checks both ways: the code must be in the played card's mail and
        // must be absent from the app's.
        EXPECT_EQ(body.contains("AB12CD"), c.kind == SharePanelUI::PLAYBACK_SHARE);
        // The card's name is its own text in the mail, not markup.
        EXPECT_EQ(body.contains("Ann's <b>Day</b>"), c.kind == SharePanelUI::PLAYBACK_SHARE);
        // A share leaves the sheet where it is.
        EXPECT_FALSE(Panel()->IsSlidingOut());
    }
}
