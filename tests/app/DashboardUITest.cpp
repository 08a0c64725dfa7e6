// The card list of the real app against the real server: its rows, their order and markers, the search, the
// empty and no-match looks, what a tap on a card does by its status, and the pull that reloads the list.
#include "HomeFixture.h"
#include "RecordingProxy.h"

#include "core/entries/SessionDetailsData.h"
#include "core/ui/screens/DashboardUI.h"
#include "core/utilities/SearchField.h"
#include "core/utilities/ThrowPropsVerticalScroller.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/motion/Scheduler.h"

#include <QFontMetricsF>
#include <QJsonDocument>
#include <QTimeZone>

namespace
{
// Carried by the cards made here and looked for again on the experience that a tapped card opens.
constexpr int MOOD = 101;

class DashboardUITest : public HomeFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to bring up the app first, as Hub() is used right after it.
        HomeFixture::SetUp();
        Hub().ChangeStateToDashboard();
        // The user of the server has no cards yet: the first list is the empty look.
        ASSERT_TRUE(WaitUntil([&] { return Screen() && Screen()->IsBuilt(); }));
    }

    // A card-list record as the server lists it.
    static QJsonObject Card(int id, const QString& name, const QString& status, int messages = 1,
                            const QString& custom = QStringLiteral("null"))
    {
        // The lists run in parallel: place i of each describes the same message. Three messages
        // give Ann0, Ann1 and Ann2, three times Lee, and the ids 500, 501 and 502, so the last
        // message is Ann2's.
        QStringList firsts, lasts, ids;
        for (int i = 0; i < messages; ++i)
        {
            firsts << QStringLiteral("Ann%1").arg(i);
            lasts << QStringLiteral("Lee");
            ids << QString::number(500 + i);
        }
        return {{"iSessionID", id},
                {"strSessionName", name},
                {"status", status},
                {"iMoodID", MOOD},
                {"strEndTime", "2001-03-03 12:00:00"},
                {"strCustomSessionData", custom},
                {"sessionParticipantFNameList", firsts.join(',')},
                {"sessionParticipantLNameList", lasts.join(',')},
                {"sessionParticipantMUIDList", ids.join(',')},
                {"sessionParticipantFBIDList", ids.join(',')},
                {"likes", "[]"}};
    }
    // The cards arrive as a "sessions" answer would bring them.
    void Receive(const QJsonArray& cards)
    {
        // The records go straight to the hub, without a request, so a test decides exactly which
        // cards the screen is built from.
        Hub().OnDashboardDataReceived(cards);
        ASSERT_TRUE(Screen() && Screen()->IsBuilt());
    }

    // A reference to the hub's own pointer: it turns null when the screen is left and changes when
    // the list is reloaded. A test that compares an old screen with a new one has to take a copy
    // first.
    const std::shared_ptr<DashboardUI>& Screen() const { return Hub().Screens()->Dashboard(); }
    platform::MovieClip::Ptr Part(const char* name) const { return controls::Part(Screen()->Clip(), name); }
    bool Shown(const char* name) const
    {
        // A part counts as shown only while it also has a parent, so one taken out of the display
        // tree counts as hidden even if its own visibility was never changed.
        const auto part = Part(name);
        return part && part->IsShown() && part->Parent() != nullptr;
    }
    // The rows from the top down, as the names show them.
    std::vector<platform::MovieClip::Ptr> CardRows() const
    {
        std::vector<platform::MovieClip::Ptr> rows;
        // With no cards there is no list object at all, which gives no rows rather than a failure.
        if (!Screen()->CardList())
            return rows;
        // A row is told from the other children of the list by its "BG" child.
        for (const auto& child : Screen()->CardList()->MainMC()->Children())
            if (auto row = std::dynamic_pointer_cast<platform::MovieClip>(child); row && row->ChildByName("BG"))
                rows.push_back(row);
        // The order of the children says nothing certain about the order on the screen, so the
        // rows are sorted by their position.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->Y() < b->Y(); });
        return rows;
    }
    // The texts are read as the row shows them, in capitals: a card received as "Plain" is listed
    // as "PLAIN". RowNamed compares with the same text and so needs capitals too.
    QStringList Names() const
    {
        QStringList names;
        for (const auto& row : CardRows())
            names << controls::Text(row, "SessionName")->Text();
        return names;
    }
    void Search(const QString& text)
    {
        // The tap gives the field the focus, without which the typed text would not reach it.
        // Moving the time on by the whole delay lets the search run before the helper returns.
        TapOn(controls::Text(Part("SearchBarMC"), "SearchField"));
        m_stage->KeyDown(0, text);
        Advance(SearchField::SEARCH_DELAY_MS);
    }
    void Erase(int letters)
    {
        // One key press for each letter, all at the same moment, so that a single search runs at
        // the end with the text that is left.
        for (int i = 0; i < letters; ++i)
            m_stage->KeyDown(Qt::Key_Backspace, {});
        Advance(SearchField::SEARCH_DELAY_MS);
    }
    platform::MovieClip::Ptr RowNamed(const QString& name) const
    {
        // Names are not checked for being unique: the topmost row of that name is returned, or
        // null when there is none.
        for (const auto& row : CardRows())
            if (controls::Text(row, "SessionName")->Text() == name)
                return row;
        return nullptr;
    }
};

// The same screen, with the people's pictures fetched through a proxy that counts the requests.
class DashboardPicturesTest : public DashboardUITest
{
protected:
    AppSettings Settings() override
    {
        // The proxy has to be running before its address goes into the settings. Only the picture
        // address is replaced, so the other requests of the app do not pass through it.
        EXPECT_TRUE(m_pictureProxy.Start());
        m_pictureProxy.ForwardTo(m_server.Url());
        AppSettings settings = DashboardUITest::Settings();
        settings.profilePictureUrl = QUrl(m_pictureProxy.Url());
        return settings;
    }
    // A card whose last message is the given person's.
    static QJsonObject CardBy(int id, const QString& author)
    {
        // The card has one message, so the one id put in the list is also the last person's, and
        // that is the person whose picture the row shows.
        QJsonObject card = Card(id, QStringLiteral("Card %1").arg(id), "active");
        card["sessionParticipantFBIDList"] = author;
        return card;
    }
    // Each row's picture container holds the downloaded picture, named after its person.
    bool EveryRowShowsItsPicture() const
    {
        const auto rows = CardRows();
        // all_of is true for an empty range, so without this check a wait would end before a
        // single row was there.
        return !rows.empty() &&
               std::all_of(rows.begin(), rows.end(),
                           [](const platform::MovieClip::Ptr& row)
                           {
                               const auto picture = row->FindAs<platform::MovieClip>("UsrImg");
                               const auto& children = picture->Children();
                               return std::any_of(children.begin(), children.end(),
                                                  [](const platform::DisplayObject::Ptr& child) {
                                                      // Both the name and the type must fit, so a child of
                                                      // another kind in the same container is not taken
                                                      // for the downloaded picture.
                                                      return child->Name().endsWith("pic") &&
                                                             std::dynamic_pointer_cast<platform::Bitmap>(child);
                                                  });
                           });
    }

    // How often the person's picture was asked for.
    int Fetches(const QString& person) const
    {
        return int(m_pictureProxy.Answered(QStringLiteral("/%1/picture").arg(person)).size());
    }

    RecordingProxy m_pictureProxy;
};
} // namespace

TEST_F(DashboardUITest, AUserWithoutCardsSeesTheEmptyLookWhichLeadsHome)
{
    EXPECT_TRUE(Shown("EmptyCards"));
    EXPECT_FALSE(Shown("SearchMC"));
    // The empty look is shown in place of a list, not over an empty one.
    EXPECT_EQ(Screen()->CardList(), nullptr);
    EXPECT_FALSE(Overlays().IsLoadingScreenOpen());
    TapOn(Part("EmptyCards"));
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
    // Leaving for the main menu drops the screen, so the hub's pointer is null again.
    EXPECT_EQ(Screen(), nullptr);
}

TEST_F(DashboardUITest, ChangedCardsComeFirstInListOrderWithTheMarkerOfWhatChanged)
{
    Receive({Card(1, "Plain", "active"), Card(2, "Likes", "active"), Card(3, "Both", "active"),
             Card(4, "Messages", "active"), Card(5, "Moved", "active")});
    // Which flags a card has is the snapshot's business; here they are set by hand and the screen built again.
    const auto& cards = *Store().DashboardsWrapper().ListOfTotalSessions();
    // One line for each card, in the order received. Card 1 is unchanged and must drop to the end,
    // while cards 2 to 5 keep their order among themselves.
    const struct
    {
        bool changed, messages, likes;
    } flags[] = {
        {false, false, false}, {true, false, true}, {true, true, true}, {true, true, false}, {true, false, false}};
    for (size_t i = 0; i < cards.size(); ++i)
    {
        // The flags are set on the store's own entries, which the rebuilt screen reads. Receiving
        // the list again instead would put fresh flags in their place.
        cards[i]->SetHasChanged(flags[i].changed);
        cards[i]->SetHasRecordingsChanged(flags[i].messages);
        cards[i]->SetHasLikesChanged(flags[i].likes);
    }
    Hub().Screens()->ShowDashboardUI();
    EXPECT_EQ(Names(), QStringList({"LIKES", "BOTH", "MESSAGES", "MOVED", "PLAIN"}));
    std::vector<int> frames;
    for (const auto& row : CardRows())
        frames.push_back(row->CurrentFrame());
    // "Moved" has changed, but neither in messages nor in likes: it still sorts before "Plain",
    // yet gets the same frame without a marker.
    EXPECT_EQ(frames, std::vector<int>({DashboardUI::FRAME_NEW_LIKES, DashboardUI::FRAME_NEW_MESSAGES_AND_LIKES,
                                        DashboardUI::FRAME_NEW_MESSAGES, DashboardUI::FRAME_NO_CHANGE,
                                        DashboardUI::FRAME_NO_CHANGE}));
    // Every row lies under the search bar, one directly below the other.
    const auto rows = CardRows();
    // The edges are compared in stage coordinates, with one unit allowed for rounding.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_NEAR(rows[i]->BoundsIn(nullptr).top(), rows[i - 1]->BoundsIn(nullptr).bottom(), 1.0);
    EXPECT_NEAR(rows.front()->BoundsIn(nullptr).top(), Part("RedMC")->BoundsIn(nullptr).bottom(), 1.0);
}

TEST_F(DashboardUITest, TheLineUnderTheNameTellsWhoAddedTheLastMessageUnlessTheCardSaysOtherwise)
{
    // The four cards cover the choices for the line: one message, several messages, a message of
    // the card's own, and custom data that cannot be parsed, which falls back to the usual line.
    Receive({Card(1, "One", "active", 1), Card(2, "Three", "active", 3),
             Card(3, "Custom", "active", 3, R"({"dashboardMessage":"<b>Party</b> at noon"})"),
             Card(4, "Broken", "active", 1, "{not json")});
    const auto line = [&](const char* name) { return controls::Text(RowNamed(name), "UserUpdated")->Text(); };
    EXPECT_EQ(line("ONE"), "Ann0 L. created the card");
    EXPECT_EQ(line("THREE"), "Ann2 L. recorded the last message");
    EXPECT_EQ(line("CUSTOM"), "<b>Party</b> at noon");
    // The card's message comes from outside the app, so its tags are shown as letters and not
    // taken as formatting.
    EXPECT_FALSE(controls::Text(RowNamed("CUSTOM"), "UserUpdated")->IsHtml());
    EXPECT_EQ(line("BROKEN"), "Ann0 L. created the card");
    EXPECT_EQ(controls::Text(RowNamed("THREE"), "NumberUpdated")->Text(), "3");
}

TEST_F(DashboardUITest, ACountOfManyFiguresIsShownWholeInItsRow)
{
    // Eights are the widest figures.
    constexpr int LIKES = 888;
    QJsonArray likes;
    for (int i = 0; i < LIKES; ++i)
        likes.append(QJsonObject{{"fbid", QString::number(2000 + i)}, {"fname", "Liker"}, {"lname", "Many"}});
    QJsonObject card = Card(1, "Popular", "active", 12);
    // The server sends the likes as JSON inside a text, so the array has to be packed the same way
    // before it replaces the empty one.
    card["likes"] = QString::fromUtf8(QJsonDocument(likes).toJson(QJsonDocument::Compact));
    Receive({card});
    for (const auto& [field, shown] : {std::pair{"LikeCounter", "888"}, std::pair{"NumberUpdated", "12"}})
    {
        const auto count = controls::Text(RowNamed("POPULAR"), field);
        // Two things are needed for a whole number: no figure is missing from the drawn text, and
        // its width, measured at the size really drawn, fits the box.
        EXPECT_EQ(count->DrawnText(), shown) << field;
        QFont drawn = count->EffectiveFont();
        drawn.setPixelSize(static_cast<int>(count->ShownTextSize()));
        EXPECT_LE(QFontMetricsF(drawn).horizontalAdvance(QString::fromLatin1(shown)), count->Box().width()) << field;
    }
}

TEST_F(DashboardUITest, TheTimeOfTheLastChangeIsTheTimeOfDayForTodayAndTheDayOtherwise)
{
    const QDate today = platform::Scheduler::Instance().Now().date();
    // The server's times are in UTC and the labels in local time. Two hours east of UTC, 13:05 is
    // sent as 11:05 and must read "1:05p" again, and 00:15 is sent with the date of the day before
    // and must still count as today.
    const auto serverText = [&](QTime local)
    { return QDateTime(today, local).toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    // Hours after noon lose their leading zero (13:05 gives "1:05p"), while morning hours keep two
    // figures, and the hour after midnight reads 00 and not 12.
    const struct
    {
        QTime local;
        const char* label;
    } cases[] = {{QTime(13, 5), "1:05p"},
                 {QTime(23, 59), "11:59p"},
                 {QTime(12, 30), "12:30p"},
                 {QTime(9, 30), "09:30a"},
                 {QTime(0, 15), "00:15a"}};
    for (const auto& c : cases)
        EXPECT_EQ(DashboardUI::TimeLabelFor(serverText(c.local)), c.label) << c.label;
    const QString earlier = QDateTime(QDate(2001, 3, 3), QTime(12, 0)).toUTC().toString("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(DashboardUI::TimeLabelFor(earlier), "03/03");
}

TEST_F(DashboardUITest, SearchFindsNamesInAnyCaseAndAnEmptyFieldShowsAllCardsAgain)
{
    Receive({Card(1, "Birthday Bash", "active"), Card(2, "Farewell", "active"), Card(3, "HAPPY BIRTHDAY", "active")});
    const auto field = controls::Text(Part("SearchBarMC"), "SearchField");
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(field->Placeholder(), DashboardUI::DEFAULT_SEARCH_TEXT);

    TapOn(field);
    m_stage->KeyDown(0, "b");
    m_stage->KeyDown(0, "i");
    // One millisecond short of the delay: the search is announced but has not run yet.
    Advance(SearchField::SEARCH_DELAY_MS - 1);
    EXPECT_TRUE(Shown("SearchProcess"));
    m_stage->KeyDown(0, "r");
    // By now almost two full delays have passed since the "b". Had the "r" not started the wait
    // again, the search would have run and left two rows.
    Advance(SearchField::SEARCH_DELAY_MS - 1);
    // Each keystroke restarts the wait.
    EXPECT_EQ(Names().size(), 3);
    // The last millisecond sets the search off. "bir" is found at the start of one name and in the
    // middle of the other, whatever the case of the letters.
    Advance(1);
    EXPECT_EQ(Names(), QStringList({"BIRTHDAY BASH", "HAPPY BIRTHDAY"}));
    EXPECT_FALSE(Shown("SearchProcess"));

    // The text is now "birx", which no name contains. The search bar has to stay, or the user
    // could not change the text.
    m_stage->KeyDown(0, "x");
    Advance(SearchField::SEARCH_DELAY_MS);
    EXPECT_TRUE(Shown("NoSearchResults"));
    EXPECT_TRUE(Shown("SearchMC"));
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_TRUE(Screen()->SearchResultWasNull());

    // Four letters, b, i, r and x, so the field ends up empty and the filter is gone.
    Erase(4);
    EXPECT_FALSE(Shown("NoSearchResults"));
    EXPECT_EQ(Names().size(), 3);
    // The emptied field shows its placeholder again.
    TapOn(Part("RedMC"));
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(field->Placeholder(), DashboardUI::DEFAULT_SEARCH_TEXT);
}

TEST_F(DashboardUITest, ATapActsByTheCardsStatus)
{
    Receive({Card(7, "Open", "active"), Card(8, "Shut", "closed"), Card(9, "Gone", "cancelled")});

    // A cancelled card ignores the tap: neither the state changes nor a notice appears.
    TapOn(RowNamed("GONE"));
    EXPECT_EQ(State(), FSMManager::DASHBOARD_STATE);
    EXPECT_FALSE(Overlays().Notifications()->IsShown());

    // A closed card tells the user so and puts them on its waiting list, on the server.
    TapOn(RowNamed("SHUT"));
    EXPECT_TRUE(Notifies("You've been added to the list. We'll send you an email when the card is published!"));
    // The tapped card becomes the store's current session, the same id that the request carries as
    // its ssid.
    EXPECT_EQ(Store().SessionDetails()->SessionID(), 8);
    EXPECT_EQ(State(), FSMManager::DASHBOARD_STATE);
    ASSERT_TRUE(WaitUntil([&] { return m_proxy.Answered("addtoinviteelist").size() == 1; }));
    // Compared as whole maps, so a missing field fails the test as well as an extra one, while
    // their order does not matter.
    EXPECT_EQ(RecordingProxy::AsMap(m_proxy.Sent("addtoinviteelist").front()),
              (QMap<QString, QString>{{"action", "addtoinviteelist"},
                                      {"ssid", "8"},
                                      {"muid", QString::number(Store().LocalUserQVEntry()->MUID())}}));
    Tap({320, 900});
    Advance(2000);

    TapOn(RowNamed("OPEN"));
    EXPECT_EQ(State(), FSMManager::EXPERIENCE_STATE);
    ASSERT_TRUE(m_experience);
    // The experience gets both its session and its mood from the tapped card.
    EXPECT_EQ(m_experience->m_iSessionID, 7);
    EXPECT_EQ(m_experience->m_iMoodID, MOOD);
}

TEST_F(DashboardUITest, APressedRowThatTheListDragsAwayOpensNothing)
{
    Receive({Card(7, "Open", "active"), Card(8, "Other", "active")});
    // The point is taken before the drag. The row moves along with the list, so asking for its
    // centre later would give another place.
    const QPointF at = RowNamed("OPEN")->BoundsIn(nullptr).center();
    m_stage->PointerPress(at);
    EXPECT_TRUE(RowNamed("OPEN")->ChildByName("click")->Visible());
    for (int step = 1; step <= 4; ++step)
    {
        // Time passes between the moves, so the list sees a drag of 30 units every 20
        // milliseconds, 120 in all, and not one jump.
        Advance(20);
        m_stage->PointerMove(at + QPointF(0, -30.0 * step));
    }
    // The pressed look goes as soon as the list takes over the drag, before the finger is lifted.
    // The release then opens nothing, although an active card would open on a plain tap.
    EXPECT_FALSE(RowNamed("OPEN")->ChildByName("click")->Visible());
    m_stage->PointerRelease(at + QPointF(0, -120));
    EXPECT_EQ(State(), FSMManager::DASHBOARD_STATE);
}

TEST_F(DashboardUITest, APullPastTheThresholdBlocksTapsUntilTheNewListIsShown)
{
    Receive({Card(7, "Open", "active")});
    // A copy, which keeps the old screen alive. The new one therefore cannot get the same address,
    // and the comparison in the wait below holds.
    const auto before = Screen();
    const QPointF top = RowNamed("OPEN")->BoundsIn(nullptr).center();
    m_stage->PointerPress(top);
    // The content follows half the finger past the top; arming takes 15 % plus 8 % of the screen on the finger.
    for (int step = 1; step <= 6; ++step)
    {
        Advance(20);
        m_stage->PointerMove(top + QPointF(0, 50.0 * step));
    }
    m_stage->PointerRelease(top + QPointF(0, 300));
    // The mask goes up with the release and is gone once the new screen has replaced the old one,
    // so no tap can reach a row of the outgoing list.
    EXPECT_TRUE(Overlays().IsScreenMasked());
    ASSERT_TRUE(WaitUntil([&] { return Screen() != before; }));
    EXPECT_FALSE(Overlays().IsScreenMasked());
}

TEST_F(DashboardPicturesTest, APictureIsFetchedOnceForEveryRowThatShowsIt)
{
    // Two people who are not the user's friends, whose pictures nothing else fetches.
    const auto typed = [&](const QString& name)
    {
        // Logging in by name is done directly on the server, past the app, and gives the person's
        // id as the answer.
        return m_server
            .Post(QStringLiteral("/people/login"), {{QStringLiteral("name"), name}, {QStringLiteral("scope"), {}}})
            .Json()
            .object()
            .value(QStringLiteral("id"))
            .toString();
    };
    const QString rowan = typed(QStringLiteral("Rowan Teague"));
    const QString ines = typed(QStringLiteral("Ines Marlow"));
    QJsonArray cards;
    constexpr int CARDS = 24;
    // Every fourth card is Ines's: 6 of the 24 are hers and 18 are Rowan's. Each of the two must
    // still cause a single request.
    for (int id = 1; id <= CARDS; ++id)
        cards.append(CardBy(id, id % 4 == 0 ? ines : rowan));
    Receive(cards);
    ASSERT_TRUE(WaitUntil([&] { return EveryRowShowsItsPicture(); }));
    EXPECT_EQ(CardRows().size(), CARDS);
    EXPECT_EQ(Fetches(rowan), 1);
    EXPECT_EQ(Fetches(ines), 1);

    // A search builds its rows anew, with the pictures already fetched.
    Search("card 1");
    ASSERT_TRUE(WaitUntil([&] { return EveryRowShowsItsPicture(); }));
    // "card 1" matches card 1 and cards 10 to 19, eleven in all. Cards 12 and 16 among them are
    // Ines's, so both pictures are needed again.
    EXPECT_EQ(Names().size(), 11);
    EXPECT_EQ(Fetches(rowan), 1);
    EXPECT_EQ(Fetches(ines), 1);
}
