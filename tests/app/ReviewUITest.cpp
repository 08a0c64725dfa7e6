// The review dialog and the hub's review prompt in the real app: once per installation, for three cards or more,
// and what each of its buttons does.
#include "HomeFixture.h"

#include "core/ui/overlays/ReviewUI.h"
#include "platform/device/UrlOpener.h"

namespace
{
class ReviewUITest : public HomeFixture
{
protected:
    void TearDown() override
    {
        platform::UrlOpener::Instance().m_handler = {};
        HomeFixture::TearDown();
    }
    static QJsonArray Cards(int count)
    {
        QJsonArray cards;
        for (int id = 1; id <= count; ++id)
            cards.append(QJsonObject{{QStringLiteral("iSessionID"), id}});
        return cards;
    }
    void Press(const QString& button)
    {
        TapOn(controls::Part(Overlays().FindAs<platform::MovieClip>("ReviewMC"), button));
    }
};
} // namespace

TEST_F(ReviewUITest, ThePromptComesOnceForThreeCardsOrMore)
{
    Hub().OnEventsAndMoodsReceived({}, Cards(2));
    EXPECT_FALSE(Overlays().Review());
    Hub().OnEventsAndMoodsReceived({}, Cards(3));
    ASSERT_TRUE(Overlays().Review());
    EXPECT_EQ(Hub().GetAppData(PreferencesManager::REVIEW), PreferencesManager::DONE);
    Press(QStringLiteral("NoThanksBtn"));
    EXPECT_FALSE(Overlays().Review());
    Hub().OnEventsAndMoodsReceived({}, Cards(4));
    EXPECT_FALSE(Overlays().Review());
}

TEST_F(ReviewUITest, LeaveAReviewOpensTheDownloadLinkEachTimeAndTheDialogStays)
{
    QList<QUrl> opened;
    platform::UrlOpener::Instance().m_handler = [&](const QUrl& url)
    {
        opened << url;
        return true;
    };
    Hub().ShowReviewUI();
    const auto label = controls::Text(Overlays().FindAs<platform::MovieClip>("StoreReviewBtn"), "SaveTextField");
    EXPECT_EQ(label->Text(), ReviewUI::REVIEW_LABEL);
    Press(QStringLiteral("StoreReviewBtn"));
    Press(QStringLiteral("StoreReviewBtn"));
    EXPECT_EQ(opened, QList<QUrl>({Hub().Settings().downloadAppUrl, Hub().Settings().downloadAppUrl}));
    EXPECT_TRUE(Overlays().Review());
    // A press that slides off the button before the release does nothing.
    const QPointF on = Overlays().FindAs<platform::MovieClip>("StoreReviewBtn")->BoundsIn(nullptr).center();
    m_stage->PointerPress(on);
    m_stage->PointerMove(QPointF(1, 1));
    m_stage->PointerRelease(QPointF(1, 1));
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(ReviewUITest, BeforeTheFirstRunOverlayIsDismissedThePromptWaitsForItsTap)
{
    Hub().StoreUserData(PreferencesManager::INSTRUCTIONS, PreferencesManager::NOT_DONE);
    // As the request layer hands on the occasions answer.
    Hub().OnEventsAndMoodsReceived({}, Cards(3));
    Hub().CheckForDashboardNotification(Cards(3));
    EXPECT_FALSE(Overlays().Review());
    ASSERT_TRUE(Overlays().IsInstructionsOverlayOpen());
    Hub().RemoveInstructionsOverlay(true);
    EXPECT_TRUE(Overlays().Review());
    EXPECT_EQ(Hub().GetAppData(PreferencesManager::INSTRUCTIONS), PreferencesManager::DONE);
}

TEST_F(ReviewUITest, TheBackKeyClosesTheDialogAsNoThanksDoesAndCountsNothingTowardLeaving)
{
    Hub().ShowReviewUI();
    m_stage->KeyDown(Qt::Key_Back, {});
    EXPECT_FALSE(Overlays().Review());
    EXPECT_EQ(Hub().HitAgainToCloseAppCounter(), 0);
    EXPECT_FALSE(Overlays().Toast());
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
}
