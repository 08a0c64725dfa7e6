// The card-list change badge in the real app: how many cards changed since the user last saw them, counted only
// once this user's snapshot has been read.
#include "HomeFixture.h"

#include "core/ui/header/HeaderUI.h"

#include <QFontMetricsF>
#include <QJsonDocument>

namespace
{
const QString EARLY = QStringLiteral("2014-01-31 23:00:00");
const QString LATE = QStringLiteral("2014-02-01 00:30:00");
// What the badge shows, with the count it was left at before.
const QString UNTOUCHED = QStringLiteral("7");
const QString HIDDEN = QStringLiteral("hidden");

class DashboardNotificationTest : public HomeFixture
{
protected:
    static QJsonObject Card(const QJsonValue& id, const QString& endTime)
    {
        return {{QStringLiteral("iSessionID"), id}, {QStringLiteral("strEndTime"), endTime}};
    }
    static QString Text(const QJsonArray& cards)
    {
        return QString::fromUtf8(QJsonDocument(cards).toJson(QJsonDocument::Compact));
    }
    // The header's badge; the side menu's My Cards row must show the same.
    QString Badge() const
    {
        const auto badge = Overlays().Header()->FindAs<platform::MovieClip>(QStringLiteral("notification"));
        const QString header = badge->Visible() ? controls::Text(badge, QStringLiteral("Count"))->Text() : HIDDEN;
        // Only the My Cards row has a badge.
        const auto menuBadge = m_document->MaaPanel()->FindAs<platform::MovieClip>(QStringLiteral("TFMC"));
        if (!menuBadge)
            return QStringLiteral("no menu badge");
        const QString menu = menuBadge->Visible() ? controls::Text(menuBadge, QStringLiteral("Count"))->Text() : HIDDEN;
        return header == menu ? header : header + QStringLiteral(" / menu ") + menu;
    }
    void LeaveBadgeAt(const QString& count)
    {
        Hub().ChangeDashboardIcon(count.toInt());
        m_document->ChangeMyDashboardCardsCount(count.toInt());
    }
};
} // namespace

TEST_F(DashboardNotificationTest, TheBadgeCountsTheCardsThatChangedSinceTheSnapshot)
{
    const QJsonArray three{Card(55, EARLY), Card(56, EARLY), Card(57, EARLY)};
    // The person's own snapshot is read first, so that it lands before the cases set theirs, not over one of them.
    ASSERT_TRUE(WaitUntil([&] { return Store().PreviousDashboardData() == QStringLiteral("[]"); }));
    const struct
    {
        const char* name;
        QString snapshot;
        QJsonArray cards;
        QString badge;
    } cases[] = {
        {"an empty snapshot counts every card", QStringLiteral("[]"), three, QStringLiteral("3")},
        {"no snapshot at all", QString(), three, QStringLiteral("3")},
        {"one card ended later, its id given as text",
         Text({Card(QStringLiteral("55"), EARLY), Card(56, EARLY), Card(57, EARLY)}),
         QJsonArray{Card(55, EARLY), Card(56, EARLY), Card(57, LATE)}, QStringLiteral("1")},
        {"a card gone and one later: no more than before", Text(three), QJsonArray{Card(55, EARLY), Card(56, LATE)},
         UNTOUCHED},
        {"nothing changed", Text(three), three, HIDDEN},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.name);
        LeaveBadgeAt(UNTOUCHED);
        Store().SetPreviousDashboardData(each.snapshot);
        Hub().CheckForDashboardNotification(each.cards);
        EXPECT_EQ(Badge(), each.badge);
        // Counting never changes the snapshot.
        EXPECT_EQ(Store().PreviousDashboardData(), each.snapshot);
    }
}

TEST_F(DashboardNotificationTest, AnAnswerBeforeTheSnapshotIsReadWaitsForItAndNeverUsesTheLastUsers)
{
    const QJsonArray three{Card(55, EARLY), Card(56, EARLY), Card(57, EARLY)};
    // A new login: the last user's snapshot text is still held when this user's first answer comes.
    Hub().Navigation()->SwitchState(FSMManager::LOGIN_STATE);
    const QString fbid = Store().LocalUserFBEntry()->FBID();
    Hub().ShowHeader(HeaderUI::LOGO_MODE);
    LeaveBadgeAt(UNTOUCHED);
    Store().SetPreviousDashboardData(Text(three));
    Hub().CheckForDashboardNotification(three);
    EXPECT_EQ(Badge(), UNTOUCHED);
    // A read of somebody else's snapshot ends: still nothing.
    Hub().OnPreviousDashboardDataRead(fbid + QStringLiteral("9"));
    EXPECT_EQ(Badge(), UNTOUCHED);
    // This user's read finds no cards seen yet: all three count.
    Store().SetPreviousDashboardData(QStringLiteral("[]"));
    Hub().OnPreviousDashboardDataRead(fbid);
    EXPECT_EQ(Badge(), "3");
}

TEST_F(DashboardNotificationTest, TheCardListsHeaderCarriesTheCountOfTheHomeScreenAndNoDrawnSample)
{
    const auto enterCardList = [&]
    {
        TapOn(Overlays().Header()->FindByName(QStringLiteral("DashboardBtn")));
        ASSERT_TRUE(WaitUntil([&] { return Hub().Screens()->Dashboard() && !Overlays().IsLoadingScreenOpen(); }));
    };
    // The person has no cards, and their snapshot, once read, none either: nothing has changed, on the home
    // screen or in the card list.
    ASSERT_TRUE(WaitUntil([&] { return Store().PreviousDashboardData() == QStringLiteral("[]"); }));
    EXPECT_EQ(Badge(), HIDDEN);
    enterCardList();
    EXPECT_EQ(Badge(), HIDDEN);

    Hub().OnHardwareBackClicked();
    ASSERT_TRUE(WaitUntil([&] { return Home() && Home()->IsBuilt() && !Overlays().IsLoadingScreenOpen(); }));
    Hub().CheckForDashboardNotification({Card(55, EARLY), Card(56, EARLY)});
    EXPECT_EQ(Badge(), "2");
    enterCardList();
    EXPECT_EQ(Badge(), "2");
}

TEST_F(DashboardNotificationTest, AManyFiguredCountIsShownWholeInBothBadges)
{
    ASSERT_TRUE(WaitUntil([&] { return Store().PreviousDashboardData() == QStringLiteral("[]"); }));
    QJsonArray cards;
    constexpr int CHANGED = 1200;
    for (int id = 1; id <= CHANGED; ++id)
        cards.append(Card(id, EARLY));
    Hub().CheckForDashboardNotification(cards);
    ASSERT_EQ(Badge(), QStringLiteral("1200"));
    const auto header = Overlays().Header()->FindAs<platform::MovieClip>(QStringLiteral("notification"));
    const auto menu = m_document->MaaPanel()->FindAs<platform::MovieClip>(QStringLiteral("TFMC"));
    for (const auto& badge : {header, menu})
    {
        const auto count = controls::Text(badge, QStringLiteral("Count"));
        EXPECT_EQ(count->DrawnText(), QStringLiteral("1200"));
        QFont drawn = count->EffectiveFont();
        drawn.setPixelSize(static_cast<int>(count->ShownTextSize()));
        EXPECT_LE(QFontMetricsF(drawn).horizontalAdvance(QStringLiteral("1200")), count->Box().width());
    }
}
