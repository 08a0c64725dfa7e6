// The planning screen: its tabs come from the mood's plan, the icons lead back only, Back on the first tab asks
// before the message is dropped, the card name tab moves on to a tab that follows it, and the send-date tab or a
// card name tab that is last completes the plan. Every occasion of the server's content can be planned to the end.

#include "PlanFixture.h"

#include "core/entries/MoodEntry.h"
#include "core/ui/header/HeaderUI.h"
#include "core/ui/overlays/ConfirmationUI.h"
#include "core/ui/planning/EndDateTab.h"
#include "core/ui/planning/SessionNameTab.h"

#include <QDir>
#include <QJsonDocument>

#include <functional>
#include <map>

// The split keeps an empty name at the start or in the middle, but drops one after a final comma:
// ",enddate" gives "" and "enddate", while "sessionname," gives one name. An empty text still
// gives one empty name, not an empty list. Blanks stay part of the name, so " enddate" differs
// from "enddate".
TEST(PlanCriteria, SplitsAtEachCommaAndTrimsNothing)
{
    const struct
    {
        QString criteria;
        QStringList names;
    } cases[] = {
        {"tlodetails,enddate", {"tlodetails", "enddate"}},
        {"sessionname,", {"sessionname"}},
        {"sessionname", {"sessionname"}},
        {"", {""}},
        {",enddate", {"", "enddate"}},
        {"tlodetails,,enddate", {"tlodetails", "", "enddate"}},
        {"tlodetails, enddate", {"tlodetails", " enddate"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlanUI::GetTabName(c.criteria), c.names) << c.criteria.toStdString();
}

// Gives the suite its own name. PlanFixture's SetUp has waited for a friends list that is not
// empty, which PickFriend needs to find its rows.
class Planning : public PlanFixture
{
};

TEST_F(Planning, ShowsOneIconPerTabAndOpensTheFirst)
{
    Plan(BIRTHDAY);
    // This plan lists tlodetails, sessionname and enddate, hence three icons. The count is
    // asserted because the checks below index icons 0 to 2.
    ASSERT_EQ(Screen()->Icons().size(), 3u);
    EXPECT_EQ(CurrentTab(), TLODetailsTab::TAB_NAME);
    EXPECT_EQ(Screen()->Icons().at(0)->CurrentLabel(), PlanUI::TAB_SELECTED);
    EXPECT_EQ(Screen()->Icons().at(1)->CurrentLabel(), PlanUI::TAB_DESELECTED);
    // The icons stand side by side, left to right in plan order, inside the screen.
    const QRectF first = Screen()->Icons().at(0)->BoundsIn(nullptr);
    const QRectF last = Screen()->Icons().at(2)->BoundsIn(nullptr);
    EXPECT_LT(first.right(), Screen()->Icons().at(1)->BoundsIn(nullptr).left());
    EXPECT_GE(first.left(), 0);
    EXPECT_LE(last.right(), 640);
    // The overlays lie above the tabs' bottom buttons and the picker.
    EXPECT_EQ(Hub().ChildIndex(&Overlays()), Hub().NumChildren() - 1);
}

TEST_F(Planning, IconsLeadBackOnlyAndKeepWhatWasEntered)
{
    Plan(GET_WELL);
    PickFriend(1);
    TypeInto(QStringLiteral("TLOEmail"), QStringLiteral("ben@people.example"));
    TapButton(QStringLiteral("NextBtn"));
    ASSERT_EQ(CurrentTab(), SessionNameTab::TAB_NAME);

    // Icon 1 belongs to the tab already shown, so the tap changes nothing; only icon 0 leads
    // anywhere from here.
    TapOn(Screen()->Icons().at(1));
    EXPECT_EQ(CurrentTab(), SessionNameTab::TAB_NAME);
    TapOn(Screen()->Icons().at(0));
    EXPECT_EQ(CurrentTab(), TLODetailsTab::TAB_NAME);
    EXPECT_EQ(Field(QStringLiteral("TLOEmail"))->Text(), "ben@people.example");
    // The expected name is read from the chosen friend, so the test does not depend on who the
    // server lists in the second row.
    const auto chosen = TabOf<TLODetailsTab>()->ChosenFriend();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(Field(QStringLiteral("TLOName"))->Text(), chosen->FirstName() + " " + chosen->LastName());
    // Forward only with the tab's own Continue.
    TapOn(Screen()->Icons().at(1));
    EXPECT_EQ(CurrentTab(), TLODetailsTab::TAB_NAME);
}

TEST_F(Planning, BackGoesToThePreviousTabAndAsksOnTheFirst)
{
    // A plan without a recipient tab, so the name tab is the first one. ProceedToNextTab then
    // moves on directly, with no name typed.
    Plan(CHRISTMAS);
    Hub().ProceedToNextTab();
    ASSERT_EQ(CurrentTab(), EndDateTab::TAB_NAME);
    TapButton(QStringLiteral("BackBtn"));
    EXPECT_EQ(CurrentTab(), SessionNameTab::TAB_NAME);
    EXPECT_FALSE(Overlays().Confirmation());

    TapButton(QStringLiteral("BackBtn"));
    ASSERT_TRUE(Overlays().Confirmation());
    EXPECT_EQ(Overlays().Confirmation()->Kind(), ConfirmationUI::PANEL_FOR_PLAN_BACK);
    EXPECT_TRUE(Overlays().Confirmation()->FindByName("HeaderText"));
    // No only closes the question. The tab and its buttons stay, so Back can ask again below.
    TapPart(Overlays().Confirmation(), QStringLiteral("NoBtn"));
    EXPECT_FALSE(Overlays().Confirmation());
    EXPECT_EQ(CurrentTab(), SessionNameTab::TAB_NAME);

    // Yes drops the message: the experience starts again for the same occasion, and the screen and its buttons go.
    TapButton(QStringLiteral("BackBtn"));
    TapPart(Overlays().Confirmation(), QStringLiteral("Yesbtn"));
    EXPECT_EQ(State(), FSMManager::EXPERIENCE_STATE);
    EXPECT_FALSE(Screen());
    EXPECT_FALSE(HubButton(QStringLiteral("BackBtn")));
    // Plan recorded a take of VOICE_BYTES, so a size of 0 shows that this take is gone.
    EXPECT_EQ(Store().CurrentSessionData()->SoundByteArray().size(), 0);
    EXPECT_EQ(m_experience->m_iSessionID, Main::NEW_CARD);
}

TEST_F(Planning, NameAloneCreatesTheCardWithoutRecipientToBeSentNow)
{
    // With the single tab sessionname, the first tab is also the last, so its Continue completes
    // the plan.
    Plan(SORRY);
    ASSERT_EQ(Screen()->Icons().size(), 1u);
    TypeInto(QStringLiteral("SessionName"), QStringLiteral("Oops, my bad"));
    TapButton(QStringLiteral("NextBtn"));
    ASSERT_TRUE(Created());
    const auto& plan = *Store().CreatingASessionDetails();
    EXPECT_EQ(plan.SessionName(), "Oops, my bad");
    // No tab asked for a recipient: the recipient entry still exists, but its id and address are
    // empty. In the same way, having no send-date tab leaves the card to be sent now.
    EXPECT_EQ(plan.SelectedTLO()->FBID(), "");
    EXPECT_EQ(plan.TLOEmail(), "");
    EXPECT_EQ(Store().WhenToSend(), SpriteTabs::SEND_NOW);
    EXPECT_FALSE(Screen());
    EXPECT_FALSE(HubButton(QStringLiteral("NextBtn")));
    EXPECT_FALSE(Store().CreatedSessionCode().isEmpty());
}

TEST_F(Planning, TheNameTabMovesOnToTheSendDateTabWhichCompletesThePlan)
{
    Plan(ANNIVERSARY);
    PickFriend(0);
    TypeInto(QStringLiteral("TLOEmail"), QStringLiteral("friend@people.example"));
    TapButton(QStringLiteral("NextBtn"));
    TypeInto(QStringLiteral("SessionName"), QStringLiteral("Ten years"));
    TapButton(QStringLiteral("NextBtn"));
    EXPECT_EQ(CurrentTab(), EndDateTab::TAB_NAME);
    EXPECT_EQ(Screen()->Icons().at(2)->CurrentLabel(), PlanUI::TAB_SELECTED);
    // The name is already in the plan when its tab is left, before any card is made.
    EXPECT_EQ(Store().CreatingASessionDetails()->SessionName(), "Ten years");
    // Moving on sends nothing yet: the send date is still to be chosen.
    EXPECT_EQ(Store().CreatingASessionDetails()->EndDate(), "");
    EXPECT_TRUE(Store().CreatedSessionCode().isEmpty());

    // No date is entered before this tap, and the card comes out as SEND_TODAY. The tap also
    // completes the plan, so Created can wait for the answer.
    TapPart(TabOf<EndDateTab>(), QStringLiteral("SendDate"));
    ASSERT_TRUE(Created());
    EXPECT_EQ(Store().WhenToSend(), SpriteTabs::SEND_TODAY);
    EXPECT_EQ(Store().CreatingASessionDetails()->TLOEmail(), "friend@people.example");
    EXPECT_EQ(Store().CreatingASessionDetails()->SessionName(), "Ten years");
}

TEST_F(Planning, ASendDateTabBeforeTheNameTabEndsThePlanWithoutAName)
{
    // Plan has to come first: it selects the occasion whose mood id Replan reuses, and it records
    // the message without which no card is made.
    Plan(ANNIVERSARY);
    Replan(QStringLiteral("tlodetails,enddate,sessionname"));
    // Taken while the screen exists. TabOf goes through Screen(), which is gone once the card is
    // made, so the tab could not be looked up for the check at the end.
    const auto name = TabOf<SessionNameTab>();
    ASSERT_TRUE(name);
    PickFriend(0);
    TypeInto(QStringLiteral("TLOEmail"), QStringLiteral("friend@people.example"));
    TapButton(QStringLiteral("NextBtn"));
    TapPart(TabOf<EndDateTab>(), QStringLiteral("SendNow"));
    ASSERT_TRUE(Created());
    EXPECT_FALSE(name->Visible());
    EXPECT_EQ(Store().WhenToSend(), SpriteTabs::SEND_NOW);
    EXPECT_EQ(Store().CreatingASessionDetails()->SessionName(), "");
}

// Walks each occasion with the control of whichever tab is shown, then compares the tabs reached
// with the plan. An occasion added to the content is covered without a change here, as long as its
// plan uses the tabs in the map.
TEST_F(Planning, EveryOccasionOfTheContentIsPlannedThroughEachTabAndNamesItsCard)
{
    // What a user does on each tab to go forward with its own control.
    QString cardName;
    // The actions capture by reference, so the name tab types the cardName of the current
    // occasion, which is set before each walk.
    const std::map<QString, std::function<void()>> forward = {
        {TLODetailsTab::TAB_NAME,
         [&]
         {
             PickFriend(0);
             TypeInto(QStringLiteral("TLOEmail"), QStringLiteral("friend@people.example"));
             TapButton(QStringLiteral("NextBtn"));
         }},
        {SessionNameTab::TAB_NAME,
         [&]
         {
             TypeInto(QStringLiteral("SessionName"), cardName);
             TapButton(QStringLiteral("NextBtn"));
         }},
        {EndDateTab::TAB_NAME, [&] { TapPart(TabOf<EndDateTab>(), QStringLiteral("SendNow")); }},
    };
    // The content file is read directly as well, so an occasion that gets lost between the server
    // and the app shows up as a difference in the counts.
    QFile shipped(QDir(ServerProcess::SourceContentDir()).filePath(QStringLiteral("occasions.json")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const auto occasions = QJsonDocument::fromJson(shipped.readAll()).object().value(QStringLiteral("occasions"));
    // A copy of the list, so the loop does not depend on what planning and creating cards does to
    // the store's own list.
    const auto events = *Store().EventList();
    ASSERT_EQ(events.size(), size_t(occasions.toArray().size()));

    for (const auto& event : events)
    {
        const std::string occasion = event->EventName().toStdString();
        cardName = event->EventName() + QStringLiteral(" card");
        Plan(event->EventID());
        // Read after Plan, which selects the occasion and with it the mood whose criteria are
        // split here.
        const QStringList listed = PlanUI::GetTabName(Store().SelectedMoodEntry()->PlanCriteria());
        // A tab that moves on shows the next one at once; one that completes stays until the card is made.
        QStringList reached;
        // Ends when the screen is gone or when the shown tab was already handled. For the plan
        // "sessionname", Continue leaves that tab showing until the answer arrives; it is then in
        // the reached list, so the loop stops and Created does the waiting.
        while (Screen() && !reached.contains(CurrentTab()))
        {
            const QString tab = CurrentTab();
            reached << tab;
            // A tab without an action here ends the test with its name, as at() would otherwise
            // throw.
            ASSERT_TRUE(forward.count(tab)) << occasion << ": " << tab.toStdString();
            forward.at(tab)();
        }
        ASSERT_TRUE(Created()) << occasion;
        // Comparing the joined names checks order and completeness together: a skipped tab, an
        // extra one or two swapped ones all make the texts differ.
        EXPECT_EQ(reached.join(QLatin1Char(',')).toStdString(), listed.join(QLatin1Char(',')).toStdString())
            << occasion;
        EXPECT_EQ(Store().CreatingASessionDetails()->SessionName(), cardName) << occasion;
        EXPECT_EQ(controls::Text(Overlays().Header()->Clip(), QStringLiteral("SessionName"))->Text(), cardName)
            << occasion;
    }
}

TEST_F(Planning, WithoutVoiceTheScreenStaysOnTheCompletingTab)
{
    // The same start as in the other tests except for the take, so the missing message is what
    // stops the card.
    Plan(SORRY, false);
    TypeInto(QStringLiteral("SessionName"), QStringLiteral("Silent"));
    TapButton(QStringLiteral("NextBtn"));
    EXPECT_TRUE(Notifies(
        QStringLiteral("No voice input detected. Record louder OR check if your mic is in use by another app.")));
    EXPECT_EQ(State(), FSMManager::CREATENEW_STATE);
    EXPECT_EQ(CurrentTab(), SessionNameTab::TAB_NAME);
    // Continue is still there, so the user is not stranded on the tab.
    EXPECT_TRUE(HubButton(QStringLiteral("NextBtn")));
}

TEST_F(Planning, LeavingForTheHomeScreenTakesTheButtonsAndThePicker)
{
    Plan(BIRTHDAY);
    ASSERT_TRUE(HubButton(QStringLiteral("NextBtn")));
    // A weak pointer, so the test itself does not keep the picker alive. If the picker has been
    // destroyed, lock() gives null, which no child equals; if it still lives, it must not be on
    // the hub's list.
    const std::weak_ptr<FacebookMultiFriendSelector> picker = TabOf<TLODetailsTab>()->Picker();
    // Unlike BackBtn on the first tab, the device's Back key goes to the main menu without asking.
    m_stage->KeyDown(Qt::Key_Back, {});
    EXPECT_EQ(State(), FSMManager::MAINMENU_STATE);
    EXPECT_FALSE(Screen());
    for (const auto& child : Hub().Children())
    {
        EXPECT_NE(child->Name(), "NextBtn");
        EXPECT_NE(child->Name(), "BackBtn");
        EXPECT_NE(child.get(), picker.lock().get());
    }
}

TEST_F(Planning, NamesOfNoTabOrRepeatedAreLeftOutAndARecipientTabLastSendsNow)
{
    Plan(GET_WELL);
    // Builds the screen anew for the criteria and returns the names of the tabs it really made,
    // checking on the way that each has an icon.
    const auto planOf = [&](const QString& criteria)
    {
        Replan(criteria);
        QStringList names;
        for (const auto& tab : Screen()->Tabs()->ListOfTabs())
            names << tab->Name();
        EXPECT_EQ(Screen()->Icons().size(), size_t(names.size()));
        return names;
    };
    // When no listed name gives a tab, the name tab stands in, so the screen is not left without
    // tabs.
    EXPECT_EQ(planOf(""), QStringList{SessionNameTab::TAB_NAME});
    EXPECT_EQ(planOf("bogus, sessionname"), QStringList{SessionNameTab::TAB_NAME});
    // Three names drop out for different reasons: " enddate" for its blank, "Enddate" for its
    // capital letter and the second "tlodetails" as a repeat.
    EXPECT_EQ(planOf("tlodetails, enddate,Enddate,tlodetails"), QStringList{TLODetailsTab::TAB_NAME});

    // No tab after the recipient tab completes the plan, so its Continue makes the card to be sent now.
    PickFriend(0);
    TypeInto(QStringLiteral("TLOEmail"), QStringLiteral("friend@people.example"));
    TapButton(QStringLiteral("NextBtn"));
    ASSERT_TRUE(Created());
    EXPECT_EQ(Store().WhenToSend(), SpriteTabs::SEND_NOW);
    // Sending now still fills in an end date, written day-month-year, and a time zone, though no
    // tab asked for them.
    EXPECT_EQ(Store().CreatingASessionDetails()->EndDate(), "15-06-2026");
    EXPECT_EQ(Store().CreatingASessionDetails()->TimeZone(), SpriteTabs::ZONE_GMT);
}
