// The home screen of the real app against the real server: the occasions as the server lists them, their looks and
// icons, the featured pager's timed turns and the stillness between them, and what a tap on an occasion starts.
#include "HomeFixture.h"

#include "core/entries/EventEntry.h"
#include "core/entries/SessionDetailsData.h"
#include "core/ui/hints/CardCreatingInstructionsUI.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/utilities/ThrowPropsHorizontalPageScroller.h"
#include "platform/display/Bitmap.h"
#include "platform/motion/Ticker.h"

#include <QJsonDocument>

#include <map>

namespace
{
// Compares what the home screen shows with the server's raw answer and with the store, mostly
// through the rows, each of which stands for one occasion.
class MainMenuUITest : public HomeFixture
{
protected:
    // The occasions of the server's own answer, in its order.
    QJsonArray ServedEvents() const
    {
        // Asks the server directly rather than the app's store, so the expectation does not lean
        // on the code under test. An answer without the events key gives an empty array.
        return m_server.Action(QStringLiteral("getmooddetails"), {{QStringLiteral("fbid"), PERSON}})
            .Json()
            .object()
            .value(QStringLiteral("events"))
            .toArray();
    }
    static QString NameOf(const platform::MovieClip::Ptr& row)
    {
        return controls::Text(row, QStringLiteral("EventName"))->Text();
    }
    static bool HasIcon(const platform::MovieClip::Ptr& row)
    {
        // An icon counts as there once a Bitmap is among the holder's direct children, so the row
        // passed in needs an ImgHolder.
        const auto holder = row->FindAs<platform::DisplayContainer>(QStringLiteral("ImgHolder"));
        return std::any_of(holder->Children().begin(), holder->Children().end(),
                           [](const auto& child) { return std::dynamic_pointer_cast<platform::Bitmap>(child); });
    }
    // The home screen is built again from the occasions as they are held now.
    void Rebuild()
    {
        // Removing comes first, because another answer alone leaves the built screen standing.
        // Rows fetched before this call belong to the old screen and have to be fetched again.
        Hub().Screens()->RemoveMainMenu();
        Hub().Screens()->ShowMainMenu();
    }
};
} // namespace

TEST_F(MainMenuUITest, OccasionsFollowTheServersOrderWithTheLookOfTheirStatusAndTheirIcons)
{
    // Names and frames are worked out from the raw answer in one pass. Expired occasions are left
    // out, and a status that is neither inactive nor new counts as open. Served as new, expired
    // and inactive, three occasions give two names, the first with the new frame and the second
    // with the inactive one.
    QStringList expected;
    std::map<QString, int> frames;
    for (const QJsonValue& value : ServedEvents())
    {
        const QJsonObject event = value.toObject();
        const QString status = event.value(QStringLiteral("status")).toString();
        if (status == EventEntry::EVENT_EXPIRED)
            continue;
        expected << event.value(QStringLiteral("name")).toString();
        frames[expected.last()] = status == EventEntry::EVENT_INACTIVE ? MainMenuUI::ROW_INACTIVE_FRAME
                                  : status == EventEntry::EVENT_NEW    ? MainMenuUI::ROW_NEW_FRAME
                                                                       : MainMenuUI::ROW_OPEN_FRAME;
    }
    // Keeps an empty or very short answer from passing the order check with little to compare.
    ASSERT_GE(expected.size(), 3);

    const auto rows = Rows();
    QStringList shown;
    for (const auto& row : rows)
    {
        shown << NameOf(row);
        // A name that was not expected gets frame 0 from the map instead of an exception, and the
        // list comparison after the loop then shows which name is out of place.
        EXPECT_EQ(row->CurrentFrame(), frames[shown.last()]) << shown.last().toStdString();
    }
    EXPECT_EQ(shown, expected);
    // A second answer in the same visit shows the screen already built.
    const auto built = Home();
    Hub().OnEventsAndMoodsReceived(ServedEvents(), {});
    EXPECT_EQ(Home(), built);
    // The icons arrive from the server, and a later build shows them without downloading again.
    ASSERT_TRUE(WaitUntil([&] { return std::all_of(rows.begin(), rows.end(), HasIcon); }));
    Rebuild();
    const auto again = Rows();
    // There is no wait between the build and this check, so icons that had to come over the
    // network again would still be missing.
    EXPECT_TRUE(std::all_of(again.begin(), again.end(), HasIcon));
}

TEST_F(MainMenuUITest, TheFeaturedPagerTurnsEveryFiveSecondsAndComesBackToTheFirstPage)
{
    const auto& pager = Home()->FeaturedScroller();
    const int pages = pager->PageCount();
    ASSERT_EQ(pages, static_cast<int>(Store().FeaturedEventList()->size()));
    // A single page could not show a turn: 1 % 1 is 0, so the checks below would hold even for a
    // pager that never moves.
    ASSERT_GE(pages, 2);
    // The clock goes to one millisecond before the turn and then onto it, so a turn that is early
    // or late fails. With three pages the index goes from 0 to 1, from 1 to 2, and from 2 back to
    // 0, as 3 % 3 is 0.
    for (int turn = 1; turn <= pages; ++turn)
    {
        Advance(MainMenuUI::FEATURED_AUTO_SCROLLING_TIME - 1);
        EXPECT_EQ(pager->CurrentIndex(), (turn - 1) % pages);
        Advance(1);
        EXPECT_EQ(pager->CurrentIndex(), turn % pages);
    }
}

TEST_F(MainMenuUITest, ATapOnAnOpenOccasionStartsANewCardForItsMoodAndAnInactiveOneStaysPut)
{
    const auto rows = Rows();
    const auto inactive =
        std::find_if(rows.begin(), rows.end(),
                     [](const auto& row) { return row->CurrentFrame() == MainMenuUI::ROW_INACTIVE_FRAME; });
    ASSERT_NE(inactive, rows.end());
    // The inactive row is tapped first, while the home screen still stands; the tap on the new one
    // takes the app out of the home state.
    TapOn(*inactive);
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);

    const auto fresh = std::find_if(rows.begin(), rows.end(),
                                    [](const auto& row) { return row->CurrentFrame() == MainMenuUI::ROW_NEW_FRAME; });
    ASSERT_NE(fresh, rows.end());
    // A row is named by its occasion's id, which ties the tapped row to the store's selection.
    const int eventID = (*fresh)->Name().toInt();
    // Plants a leftover session id, so that NEW_CARD below proves the new card does not carry 57
    // over.
    Store().SessionDetails()->SetSessionID(57);
    TapOn(*fresh);
    ASSERT_EQ(State(), FSMManager::EXPERIENCE_STATE);
    EXPECT_EQ(Store().SelectedEventID(), eventID);
    ASSERT_TRUE(m_experience);
    EXPECT_EQ(m_experience->m_iMoodID, Hub().GetEventByID(eventID)->Moods().front()->MoodID());
    EXPECT_EQ(m_experience->m_iSessionID, Main::NEW_CARD);
    EXPECT_EQ(Hub().Experience(), m_experience);
    EXPECT_TRUE(Overlays().CardCreatingInstructions());
    // Leaving the home state took the home screen with it.
    EXPECT_FALSE(Home());
}

TEST_F(MainMenuUITest, AFeaturedPageOpensOnAReleaseCloserThanAHundredPixels)
{
    // The first page is the one in view.
    const QPointF centre = Home()->FeaturedPages().front()->BoundsIn(nullptr).center();
    struct Case
    {
        double dx;
        bool opens;
    };
    // The limit is strict: 100 pixels to either side opens nothing, 99 opens. The opening case has
    // to come last, since it leaves the home state that the other two need.
    for (const Case& each : {Case{100, false}, Case{-100, false}, Case{99, true}})
    {
        SCOPED_TRACE(each.dx);
        m_stage->PointerPress(centre);
        m_stage->PointerMove(centre + QPointF(each.dx, 0));
        m_stage->PointerRelease(centre + QPointF(each.dx, 0));
        // Gives the pager the time of its snap, turned from seconds into milliseconds, so that the
        // next press meets a page at rest.
        Advance(static_cast<qint64>(ThrowPropsHorizontalPageScroller::SNAP_SECONDS * 1000));
        EXPECT_EQ(State(), each.opens ? FSMManager::EXPERIENCE_STATE : FSMManager::MAINMENU_STATE);
    }
}

TEST_F(MainMenuUITest, AnOccasionWithoutExactlyOneMoodKeepsTheUserHomeWithANotice)
{
    const QJsonObject mood{{QStringLiteral("id"), 901},
                           {QStringLiteral("packagename"), Main::RECORD_A_MESSAGE_PACKAGE}};
    struct Case
    {
        int id;
        QJsonArray moods;
    };
    // Names come from outside and are shown as they stand, markup and all.
    const QString markup = QStringLiteral("<b>Bold</b> & <i>co</i>");
    QJsonArray events;
    // The server's first two occasions, the top rows, come again with no mood and with two.
    for (const Case& each : {Case{1, {}}, Case{2, {mood, mood}}})
    {
        // The moods travel as a text that itself holds JSON, not as a nested array. For the
        // occasion without moods that text is {"moods":[]}.
        const QString moods = QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("moods"), each.moods}}).toJson(QJsonDocument::Compact));
        events.append(QJsonObject{{QStringLiteral("id"), each.id},
                                  {QStringLiteral("name"), markup},
                                  {QStringLiteral("order"), each.id},
                                  {QStringLiteral("status"), EventEntry::EVENT_ACTIVE},
                                  {QStringLiteral("featured"), QStringLiteral("false")},
                                  {QStringLiteral("moods"), moods}});
    }
    Hub().OnEventsAndMoodsReceived(events, {});
    // The new occasions reach the screen only through a rebuild, as an answer during the same
    // visit keeps the old one.
    Rebuild();
    for (const int id : {1, 2})
    {
        SCOPED_TRACE(id);
        const auto rows = Rows();
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [id](const auto& each) { return each->Name() == QString::number(id); });
        ASSERT_NE(row, rows.end());
        const auto name = controls::Text(*row, QStringLiteral("EventName"));
        // Read as HTML, the text would lose its tags on the screen; here they have to be seen
        // letter for letter.
        EXPECT_EQ(name->ShownText(), markup);
        EXPECT_FALSE(name->IsHtml());
        TapOn(*row);
        EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
        EXPECT_TRUE(Notifies(Main::OCCASION_UNAVAILABLE));
        EXPECT_TRUE(Home()->IsBuilt());
        EXPECT_FALSE(m_experience);
    }
}

TEST_F(MainMenuUITest, APressedRowShowsItsPressedLookAndADragOrASlideOffOpensNothing)
{
    const auto row = Rows().front();
    const auto pressed = row->FindAs<platform::MovieClip>(QStringLiteral("click"));
    const QPointF at = row->BoundsIn(nullptr).center();
    // Two ways to call off a press: a pull of 40 pixels down, and a slide up by a whole row
    // height. The top edge is only half a height from the centre, so the second release falls
    // outside the row.
    for (const QPointF to : {at + QPointF(0, 40), at + QPointF(0, -row->Height())})
    {
        m_stage->PointerPress(at);
        EXPECT_TRUE(pressed->Visible());
        m_stage->PointerMove(to);
        m_stage->PointerRelease(to);
        // A full second passes before the checks, so an opening that came late would be caught
        // too.
        Advance(1000);
        EXPECT_FALSE(pressed->Visible());
        EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
    }
}

TEST_F(MainMenuUITest, BetweenItsPageTurnsTheHomeScreenWakesForNothing)
{
    // An icon that arrived during the quiet stretch would cause a repaint, so all of them have to
    // be in first.
    const auto rows = Rows();
    ASSERT_TRUE(WaitUntil([&] { return std::all_of(rows.begin(), rows.end(), HasIcon); }));
    // Just after a turn has slid into place, with everything painted.
    Advance(MainMenuUI::FEATURED_AUTO_SCROLLING_TIME);
    Advance(1000);
    // Painting and then collecting clears the damage gathered so far, so whatever the last check
    // finds was marked during the quiet stretch.
    m_stage->RenderImage();
    m_stage->CollectDamage();

    // With turns five seconds apart, this moves from 1 second after a turn to 3.5 seconds after
    // it, short of the next one.
    Advance(MainMenuUI::FEATURED_AUTO_SCROLLING_TIME / 2);
    // The wait for the next turn may rest on neither the app's loop nor the motion and frame
    // tickers.
    EXPECT_FALSE(Mothership::GetInstance()->IsLooping());
    EXPECT_FALSE(platform::Ticker::Motion().IsRunning());
    EXPECT_FALSE(platform::Ticker::Frames().IsRunning());
    EXPECT_TRUE(m_stage->CollectDamage().isEmpty());
}

TEST_F(MainMenuUITest, ADraggedListMovesItsRowsAsTheyWerePaintedAndLetsGoOfThoseOutOfView)
{
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            const auto rows = Rows();
            return std::all_of(rows.begin(), rows.end(), HasIcon);
        }));
    // The picture is cached on the row's parent. Its key stays the same while the image is only
    // drawn elsewhere and changes once it is painted anew.
    const auto pictureOf = [](const platform::MovieClip::Ptr& row) { return row->Parent()->Cache().image.cacheKey(); };
    // Answers for the last render, not for the present position, so a RenderImage has to come
    // before it.
    const auto inView = [](const platform::MovieClip::Ptr& row) { return !row->Parent()->LastPaintedRect().isEmpty(); };
    m_stage->RenderImage();
    const auto rows = Rows();
    // The raw pointers stay valid as keys because the list of rows holds their owners to the end
    // of the test.
    std::map<platform::MovieClip*, qint64> painted;
    for (const auto& row : rows)
        if (inView(row))
        {
            EXPECT_FALSE(row->Parent()->Cache().image.isNull()) << NameOf(row).toStdString();
            painted[row.get()] = pictureOf(row);
        }
    ASSERT_GE(painted.size(), 2U);

    // The second row is pressed, so its look changes once; the others only move.
    const QPointF at = rows[1]->BoundsIn(nullptr).center();
    m_stage->PointerPress(at);
    // Eight steps of 30 pixels pull the list up by 240 in all, with a render after each, so a
    // repaint at any step shows.
    constexpr int STEPS = 8;
    constexpr double STEP = 30;
    for (int step = 1; step <= STEPS; ++step)
    {
        m_stage->PointerMove(at - QPointF(0, step * STEP));
        m_stage->RenderImage();
        for (const auto& row : rows)
        {
            // Left out are the pressed row, whose look changes, and the rows that were out of view
            // at the start and have no earlier picture to compare with.
            if (row != rows[1] && painted.contains(row.get()) && inView(row))
            {
                EXPECT_EQ(pictureOf(row), painted[row.get()]) << NameOf(row).toStdString();
            }
        }
    }
    m_stage->PointerRelease(at - QPointF(0, STEPS * STEP));
    // At least one row must have left the view, or the loop below would check nothing.
    EXPECT_FALSE(std::all_of(rows.begin(), rows.end(), inView));
    for (const auto& row : rows)
    {
        if (!inView(row))
        {
            EXPECT_TRUE(row->Parent()->Cache().image.isNull()) << NameOf(row).toStdString();
        }
    }
}
