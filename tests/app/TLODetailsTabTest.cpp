// The recipient tab: a friend from the picker and an e-mail address that passes the address tests, kept in the
// plan on Continue; the sync button while the friends' birthdays may not be read.

#include "PlanFixture.h"

#include "core/ui/planning/SessionNameTab.h"
#include "managers/FacebookManager.h"
#include "managers/UIManager.h"

class RecipientTab : public PlanFixture
{
protected:
    void Continue() { TapButton(QStringLiteral("NextBtn")); }
};

TEST(EmailTests, OneAtSignNotFirstAndALastDotAfterItNotLast)
{
    const struct
    {
        const char* text;
        bool accepted;
    } cases[] = {
        {"ada@people.example", true}, {"a@b.c", true},       {"a@.c", true},   {"a b@c.d", true},
        {"@people.example", false},   {"a@b@c.d", false},    {"a.b@c", false}, {"ada@people.", false},
        {"adapeople.example", false}, {"a.b.c@d.e.f", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TLODetailsTab::LooksLikeEmail(QString::fromUtf8(c.text)), c.accepted) << c.text;
}

TEST_F(RecipientTab, ContinueRefusesInTheOrderOfItsTests)
{
    Plan(GET_WELL);
    // No friend: whatever the field holds.
    TypeInto(QStringLiteral("TLOEmail"), QStringLiteral("ben@people.example"));
    Continue();
    EXPECT_TRUE(Notifies(TLODetailsTab::NO_RECIPIENT));
    DismissNotice();

    PickFriend(0);
    Field(QStringLiteral("TLOEmail"))->SetText(TLODetailsTab::DEFAULT_EMAIL_FIELD);
    Continue();
    EXPECT_TRUE(Notifies(TLODetailsTab::NO_EMAIL));
    DismissNotice();

    for (const QString bad : {"@people.example", "a@b@c.d", "a.b@c", "ada@people."})
    {
        Field(QStringLiteral("TLOEmail"))->SetText(bad);
        Continue();
        EXPECT_TRUE(Notifies(TLODetailsTab::BAD_EMAIL)) << bad.toStdString();
        DismissNotice();
        EXPECT_EQ(Field(QStringLiteral("TLOEmail"))->Text(), bad);
    }
    EXPECT_EQ(CurrentTab(), TLODetailsTab::TAB_NAME);
    EXPECT_TRUE(Store().CreatingASessionDetails()->TLOEmail().isEmpty());
}

TEST_F(RecipientTab, TheEmailFieldShowsItsPromptWhenLeftEmpty)
{
    Plan(GET_WELL);
    const auto email = Field(QStringLiteral("TLOEmail"));
    EXPECT_EQ(email->Text(), TLODetailsTab::DEFAULT_EMAIL_FIELD);
    TapOn(email);
    EXPECT_EQ(email->Text(), "");
    m_stage->SetFocus(nullptr);
    EXPECT_EQ(email->Text(), TLODetailsTab::DEFAULT_EMAIL_FIELD);
}

TEST_F(RecipientTab, ThePickerChoosesTheRecipientOrNone)
{
    Plan(GET_WELL);
    const auto& friends = *Store().FacebookFriendsList();
    PickFriend(1);
    EXPECT_EQ(Field(QStringLiteral("TLOName"))->Text(), friends.at(1)->FirstName() + " " + friends.at(1)->LastName());
    EXPECT_FALSE(Picker().Visiblity());

    // Unmarking the friend and confirming puts the prompt back, and Continue asks for a recipient again.
    TapPart(TabOf<TLODetailsTab>(), QStringLiteral("TLOName"));
    ASSERT_TRUE(Picker().Visiblity());
    TapOn(Picker().Rows().at(1));
    TapPart(TabOf<TLODetailsTab>()->Picker(), QStringLiteral("SelectBtn"));
    EXPECT_EQ(Field(QStringLiteral("TLOName"))->Text(), TLODetailsTab::DEFAULT_NAME_FIELD);
    TypeInto(QStringLiteral("TLOEmail"), QStringLiteral("ben@people.example"));
    Continue();
    EXPECT_TRUE(Notifies(TLODetailsTab::NO_RECIPIENT));
}

TEST_F(RecipientTab, ContinueKeepsTheFriendOfTheCurrentListAndTheAddress)
{
    Plan(BIRTHDAY);
    PickFriend(2);
    const QString fbid = Store().FacebookFriendsList()->at(2)->FBID();
    // The friend list is fetched again meanwhile: the plan takes the newer entry.
    auto newer = std::make_shared<FacebookEntry>();
    ASSERT_TRUE(newer->FillData({{"id", fbid}, {"first_name", "Newer"}, {"birthday", "12/24"}}));
    (*Store().FacebookFriendsList())[2] = newer;
    TypeInto(QStringLiteral("TLOEmail"), QStringLiteral("x@y.z"));
    Continue();
    EXPECT_EQ(CurrentTab(), SessionNameTab::TAB_NAME);
    EXPECT_EQ(Store().CreatingASessionDetails()->SelectedTLO(), newer);
    EXPECT_EQ(Store().CreatingASessionDetails()->TLOEmail(), "x@y.z");

    // Back: the name and the accepted address again; an address typed but not accepted is not kept.
    TapButton(QStringLiteral("BackBtn"));
    EXPECT_EQ(Field(QStringLiteral("TLOEmail"))->Text(), "x@y.z");
    EXPECT_EQ(Field(QStringLiteral("TLOName"))->Text(), "Newer ");
    Field(QStringLiteral("TLOEmail"))->SetText(QStringLiteral("typed@not.kept"));
    Hub().ProceedToNextTab();
    TapButton(QStringLiteral("BackBtn"));
    EXPECT_EQ(Field(QStringLiteral("TLOEmail"))->Text(), "x@y.z");
}

TEST_F(RecipientTab, TheSyncButtonAsksForTheBirthdaysAndARefusalByTheBackKeyWarnsAndKeepsIt)
{
    Plan(BIRTHDAY);
    const auto sync = TabOf<TLODetailsTab>()->FindByName(QStringLiteral("SyncFriendsBtn"));
    ASSERT_TRUE(sync && sync->Visible());
    const auto ask = [&]
    {
        TapOn(sync);
        ASSERT_TRUE(WaitUntil([&] { return m_stage->FindByName(QStringLiteral("consentSheet")) != nullptr; }));
    };

    const auto noticeCame = [&](const QString& message)
    {
        return WaitUntil(
                   [&]
                   { return Overlays().Notifications() && Overlays().Notifications()->ShownMessage() == message; }) &&
               Notifies(message);
    };
    // The back key is the sheet's Don't Allow, and reaches nothing behind it.
    ask();
    m_stage->KeyDown(Qt::Key_Back, {});
    EXPECT_TRUE(noticeCame(QStringLiteral("Allow Facebook permissions to access additional features")));
    EXPECT_FALSE(m_stage->FindByName(QStringLiteral("consentSheet")));
    EXPECT_EQ(CurrentTab(), TLODetailsTab::TAB_NAME);
    EXPECT_TRUE(sync->Visible());
    EXPECT_FALSE(Hub().CheckForFriendsBirthdayPermission());
    EXPECT_FALSE(Overlays().IsSavingScreenOpen());
    DismissNotice();

    ask();
    // The sheet's buttons are named by their labels.
    TapOn(m_stage->FindByName(QStringLiteral("Allow")));
    ASSERT_TRUE(WaitUntil([&] { return !sync->Visible(); }));
    EXPECT_TRUE(noticeCame(QStringLiteral("All set! We've synced your friends' details!")));
    EXPECT_TRUE(Hub().CheckForFriendsBirthdayPermission());
    EXPECT_FALSE(m_stage->FindByName(QStringLiteral("consentSheet")));
}

TEST_F(RecipientTab, TheSyncButtonShowsUntilTheFriendsAreSynced)
{
    Plan(BIRTHDAY);
    const auto sync = TabOf<TLODetailsTab>()->FindByName(QStringLiteral("SyncFriendsBtn"));
    ASSERT_TRUE(sync);
    EXPECT_TRUE(sync->Visible());
    // The grant and the sync: the notice reaches the tab through the hub.
    Hub().OnFriendsDataUpdatedSuccessfully();
    EXPECT_FALSE(sync->Visible());

    QJsonObject granted = Store().FacebookPermissionsObject();
    granted.insert(FacebookManager::BIRTHDAY_PERMISSION, QStringLiteral("granted"));
    Store().SetFacebookPermissionsObject(granted);
    Plan(BIRTHDAY);
    EXPECT_FALSE(TabOf<TLODetailsTab>()->FindByName(QStringLiteral("SyncFriendsBtn"))->Visible());
}
