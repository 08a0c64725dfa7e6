// The planning screen: its tabs come from the mood's plan, the icons lead back only, Back on the first tab asks
// before the message is dropped, and the first send-date or card name tab completes the plan.

#include "PlanFixture.h"

#include "core/entries/MoodEntry.h"
#include "core/ui/overlays/ConfirmationUI.h"
#include "core/ui/planning/EndDateTab.h"
#include "core/ui/planning/SessionNameTab.h"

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

class Planning : public PlanFixture
{
};

TEST_F(Planning, ShowsOneIconPerTabAndOpensTheFirst)
{
    Plan(BIRTHDAY);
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

    TapOn(Screen()->Icons().at(1));
    EXPECT_EQ(CurrentTab(), SessionNameTab::TAB_NAME);
    TapOn(Screen()->Icons().at(0));
    EXPECT_EQ(CurrentTab(), TLODetailsTab::TAB_NAME);
    EXPECT_EQ(Field(QStringLiteral("TLOEmail"))->Text(), "ben@people.example");
    const auto chosen = TabOf<TLODetailsTab>()->ChosenFriend();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(Field(QStringLiteral("TLOName"))->Text(), chosen->FirstName() + " " + chosen->LastName());
    // Forward only with the tab's own Continue.
    TapOn(Screen()->Icons().at(1));
    EXPECT_EQ(CurrentTab(), TLODetailsTab::TAB_NAME);
}

TEST_F(Planning, BackGoesToThePreviousTabAndAsksOnTheFirst)
{
    Plan(CHRISTMAS);
    Hub().ProceedToNextTab();
    ASSERT_EQ(CurrentTab(), SessionNameTab::TAB_NAME);
    TapButton(QStringLiteral("BackBtn"));
    EXPECT_EQ(CurrentTab(), EndDateTab::TAB_NAME);
    EXPECT_FALSE(Overlays().Confirmation());

    TapButton(QStringLiteral("BackBtn"));
    ASSERT_TRUE(Overlays().Confirmation());
    EXPECT_EQ(Overlays().Confirmation()->Kind(), ConfirmationUI::PANEL_FOR_PLAN_BACK);
    EXPECT_TRUE(Overlays().Confirmation()->FindByName("HeaderText"));
    TapPart(Overlays().Confirmation(), QStringLiteral("NoBtn"));
    EXPECT_FALSE(Overlays().Confirmation());
    EXPECT_EQ(CurrentTab(), EndDateTab::TAB_NAME);

    // Yes drops the message: the experience starts again for the same occasion, and the screen and its buttons go.
    TapButton(QStringLiteral("BackBtn"));
    TapPart(Overlays().Confirmation(), QStringLiteral("Yesbtn"));
    EXPECT_EQ(State(), FSMManager::EXPERIENCE_STATE);
    EXPECT_FALSE(Screen());
    EXPECT_FALSE(HubButton(QStringLiteral("BackBtn")));
    EXPECT_EQ(Store().CurrentSessionData()->SoundByteArray().size(), 0);
    EXPECT_EQ(m_experience->m_iSessionID, Main::NEW_CARD);
}

TEST_F(Planning, NameAloneCreatesTheCardWithoutRecipientToBeSentNow)
{
    Plan(SORRY);
    ASSERT_EQ(Screen()->Icons().size(), 1u);
    TypeInto(QStringLiteral("SessionName"), QStringLiteral("Oops, my bad"));
    TapButton(QStringLiteral("NextBtn"));
    ASSERT_TRUE(Created());
    const auto& plan = *Store().CreatingASessionDetails();
    EXPECT_EQ(plan.SessionName(), "Oops, my bad");
    EXPECT_EQ(plan.SelectedTLO()->FBID(), "");
    EXPECT_EQ(plan.TLOEmail(), "");
    EXPECT_EQ(Store().WhenToSend(), SpriteTabs::SEND_NOW);
    EXPECT_FALSE(Screen());
    EXPECT_FALSE(HubButton(QStringLiteral("NextBtn")));
    EXPECT_FALSE(Store().CreatedSessionCode().isEmpty());
}

TEST_F(Planning, TheFirstCompletingTabEndsThePlan)
{
    // The card name comes before the send date: the send-date tab is never shown.
    Plan(ANNIVERSARY);
    PickFriend(0);
    TypeInto(QStringLiteral("TLOEmail"), QStringLiteral("friend@people.example"));
    TapButton(QStringLiteral("NextBtn"));
    const auto endDate = TabOf<EndDateTab>();
    ASSERT_TRUE(endDate);
    TypeInto(QStringLiteral("SessionName"), QStringLiteral("Ten years"));
    TapButton(QStringLiteral("NextBtn"));
    ASSERT_TRUE(Created());
    EXPECT_FALSE(endDate->Visible());
    EXPECT_EQ(Store().WhenToSend(), SpriteTabs::SEND_NOW);
    EXPECT_EQ(Store().CreatingASessionDetails()->TLOEmail(), "friend@people.example");
    EXPECT_EQ(Store().CreatingASessionDetails()->SessionName(), "Ten years");
}

TEST_F(Planning, WithoutVoiceTheScreenStaysOnTheCompletingTab)
{
    Plan(SORRY, false);
    TypeInto(QStringLiteral("SessionName"), QStringLiteral("Silent"));
    TapButton(QStringLiteral("NextBtn"));
    EXPECT_TRUE(Notifies(
        QStringLiteral("No voice input detected. Record louder OR check if your mic is in use by another app.")));
    EXPECT_EQ(State(), FSMManager::CREATENEW_STATE);
    EXPECT_EQ(CurrentTab(), SessionNameTab::TAB_NAME);
    EXPECT_TRUE(HubButton(QStringLiteral("NextBtn")));
}

TEST_F(Planning, LeavingForTheHomeScreenTakesTheButtonsAndThePicker)
{
    Plan(BIRTHDAY);
    ASSERT_TRUE(HubButton(QStringLiteral("NextBtn")));
    const std::weak_ptr<FacebookMultiFriendSelector> picker = TabOf<TLODetailsTab>()->Picker();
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
    const auto planOf = [&](const QString& criteria)
    {
        auto mood = std::make_shared<MoodEntry>();
        mood->FillData({{"id", Store().SelectedMoodEntry()->MoodID()}, {"plancriteria", criteria}});
        Store().SetSelectedMoodEntry(mood);
        Hub().Screens()->ShowPlanUI();
        QStringList names;
        for (const auto& tab : Screen()->Tabs()->ListOfTabs())
            names << tab->Name();
        EXPECT_EQ(Screen()->Icons().size(), size_t(names.size()));
        return names;
    };
    EXPECT_EQ(planOf(""), QStringList{SessionNameTab::TAB_NAME});
    EXPECT_EQ(planOf("bogus, sessionname"), QStringList{SessionNameTab::TAB_NAME});
    EXPECT_EQ(planOf("tlodetails, enddate,Enddate,tlodetails"), QStringList{TLODetailsTab::TAB_NAME});

    // No tab after the recipient tab completes the plan, so its Continue makes the card to be sent now.
    PickFriend(0);
    TypeInto(QStringLiteral("TLOEmail"), QStringLiteral("friend@people.example"));
    TapButton(QStringLiteral("NextBtn"));
    ASSERT_TRUE(Created());
    EXPECT_EQ(Store().WhenToSend(), SpriteTabs::SEND_NOW);
    EXPECT_EQ(Store().CreatingASessionDetails()->EndDate(), "15-06-2026");
    EXPECT_EQ(Store().CreatingASessionDetails()->TimeZone(), SpriteTabs::ZONE_GMT);
}
