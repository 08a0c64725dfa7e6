// The card info panel over the header's info button: what it shows of the card being played, how it slides in and
// out, and which taps, buttons and keys close it.
#include "CardAnswers.h"
#include "ShellFixture.h"

#include "core/VozuRedaruv.h"
#include "core/entries/SessionData.h"
#include "core/ui/header/HeaderUI.h"
#include "core/ui/header/InfoPanelUI.h"
#include "core/utilities/ThrowPropsVerticalScroller.h"
#include "platform/display/Stage.h"

#include <QTimeZone>

#include <cstdlib>
#include <ctime>

namespace
{
constexpr qint64 SLIDE_MS = static_cast<qint64>(InfoPanelUI::TWEEN_TIME * 1000);

class InfoPanelUITest : public ShellFixture
{
protected:
    // The card being played, and the header of its playback.
    void Play(QJsonObject card = CardDetailsAnswer())
    {
        VozuRedaruv::GetInstance()->CurrentSessionData()->SetInitialSessionData(card);
        Hub().ShowHeader(HeaderUI::INFO_MODE, "A card");
    }
    HeaderUI& Header() const { return *Layer().Header(); }
    platform::MovieClip::Ptr More() const { return controls::Part(Header().Clip(), "MoreBtn"); }
    const std::shared_ptr<InfoPanelUI>& Panel() const { return Header().InfoPanel(); }
    QString Shows(const char* name) const { return controls::Text(Panel()->Panel(), name)->Text(); }
    // Opens the panel and lets it slide all the way in.
    void Open()
    {
        TapOn(More());
        ASSERT_TRUE(Panel());
        Advance(SLIDE_MS);
    }
    QPointF OnTheCover() const { return {60, 600}; }
};
} // namespace

TEST_F(InfoPanelUITest, ThePanelShowsTheCardAndSlidesInUnderTheHeader)
{
    Play();
    TapOn(More());
    ASSERT_TRUE(Hub().IsInfoPanelOpen());
    EXPECT_EQ(More()->CurrentLabel(), "selected");
    EXPECT_TRUE(Logged("Header_Info_Clicked", {}, {}));
    // Off the right edge first, then the right 70 % of the screen under the header.
    EXPECT_GE(Panel()->Panel()->BoundsIn(nullptr).left(), 640 - 1);
    Advance(SLIDE_MS);
    const QRectF panel = controls::Part(Panel()->Panel(), "CardMC")->BoundsIn(nullptr);
    EXPECT_NEAR(panel.left(), 640 * 0.3, 1);
    EXPECT_NEAR(panel.right(), 640, 1);
    EXPECT_NEAR(panel.top(), Hub().GetHeaderHeight(), 1);
    EXPECT_NEAR(panel.bottom(), 1136, 1);

    EXPECT_EQ(Shows("SessionCode"), "AB12CD");
    EXPECT_EQ(Shows("Name"), "Hana Sato");
    const auto rows = Panel()->InviteeList()->MainMC()->Children();
    ASSERT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const auto& row) { return std::dynamic_pointer_cast<platform::MovieClip>(row); }),
              1);
    EXPECT_EQ(controls::Text(std::dynamic_pointer_cast<platform::MovieClip>(rows.front()), "Name")->Text(), "Ann Lee");
}

TEST_F(InfoPanelUITest, ACardWithoutInviteesShowsAnEmptyList)
{
    QJsonObject card = CardDetailsAnswer();
    card["invitees"] = QJsonArray();
    Play(card);
    Open();
    for (const auto& child : Panel()->InviteeList()->MainMC()->Children())
        EXPECT_FALSE(std::dynamic_pointer_cast<platform::MovieClip>(child));
}

TEST_F(InfoPanelUITest, OnlyATapOutsideThePanelAfterItsSlideInClosesIt)
{
    Play();
    TapOn(More());
    // During the slide-in a tap on the cover leaves the panel coming.
    Advance(SLIDE_MS / 2);
    Tap(OnTheCover());
    Advance(SLIDE_MS);
    ASSERT_TRUE(Panel());
    EXPECT_FALSE(Panel()->IsClosing());

    for (const char* part : {"SessionCode", "CreatedDate", "Name"})
    {
        TapOn(controls::Text(Panel()->Panel(), part));
        EXPECT_FALSE(Panel()->IsClosing()) << part;
    }
    TapOn(Panel()->InviteeList()->MainMC()->ChildAt(0));
    EXPECT_FALSE(Panel()->IsClosing());

    Tap(OnTheCover());
    EXPECT_TRUE(Panel()->IsClosing());
    EXPECT_EQ(Panel()->Cover(), nullptr);
    Advance(SLIDE_MS);
    EXPECT_FALSE(Hub().IsInfoPanelOpen());
    EXPECT_EQ(More()->CurrentLabel(), "deselected");
    EXPECT_TRUE(Header().IsInfoButtonArmed());
}

TEST_F(InfoPanelUITest, TheInfoButtonClosesThePanelOnceWhetherItIsComingOrOpen)
{
    for (const qint64 wait : {SLIDE_MS / 2, SLIDE_MS})
    {
        SCOPED_TRACE(wait);
        Play();
        TapOn(More());
        Advance(wait);
        const std::weak_ptr<InfoPanelUI> panel = Panel();
        // The button and, once the panel is in, the tap outside both ask it to leave.
        TapOn(More());
        EXPECT_TRUE(panel.lock()->IsClosing());
        EXPECT_FALSE(Header().IsInfoButtonArmed());
        TapOn(More());
        EXPECT_TRUE(Hub().IsInfoPanelOpen());
        Advance(SLIDE_MS);
        EXPECT_FALSE(Hub().IsInfoPanelOpen());
        EXPECT_TRUE(panel.expired());
        EXPECT_TRUE(Header().IsInfoButtonArmed());
        // Armed again: the next press opens a new panel.
        TapOn(More());
        EXPECT_TRUE(Hub().IsInfoPanelOpen());
        Hub().ShowHeader(HeaderUI::INFO_MODE, "A card");
    }
}

TEST_F(InfoPanelUITest, ANewHeaderTakesThePanelAwayAtOnce)
{
    Play();
    Open();
    const std::weak_ptr<InfoPanelUI> panel = Panel();
    Hub().ShowHeader(HeaderUI::INFO_MODE, "A card");
    EXPECT_TRUE(panel.expired());
    EXPECT_FALSE(Hub().IsInfoPanelOpen());
    EXPECT_EQ(More()->CurrentLabel(), "deselected");
}

TEST_F(InfoPanelUITest, TheBackKeyDuringPlaybackOnlyClosesThePanel)
{
    Enter(FSMManager::EXPERIENCE_STATE);
    Play();
    Open();
    Back();
    EXPECT_TRUE(Panel()->IsClosing());
    Advance(SLIDE_MS);
    EXPECT_FALSE(Hub().IsInfoPanelOpen());
    EXPECT_EQ(State(), FSMManager::EXPERIENCE_STATE);
}

TEST_F(InfoPanelUITest, TheDayOfMakingIsTheLocalOne)
{
    // A device an hour ahead of UTC sees a card made late on New Year's Eve as made on New Year's Day.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "UTC-1");
    tzset();
    QJsonObject card = CardDetailsAnswer();
    card["startDate"] = "2026-12-31 23:30:00";
    Play(card);
    Open();
    const QString shown = Shows("CreatedDate");
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
    tzset();
    EXPECT_EQ(shown, "01 Jan, 2027");
}
