// The card name tab: up to 30 characters, the last name typed comes back, an empty name is refused, and Continue
// moves on to a tab that follows or, on the last tab, completes the plan to be sent now, with the keyboard asked for
// each time the tab is shown.

#include "PlanFixture.h"

#include "core/ui/planning/SessionNameTab.h"
#include "platform/device/AnalyticsService.h"

class CardNameTab : public PlanFixture
{
protected:
    void SetUp() override
    {
        PlanFixture::SetUp();
        m_stage->m_onSoftKeyboard = [this](bool shown) { m_iKeyboardRequests += shown ? 1 : 0; };
    }
    platform::TextField::Ptr Name() const { return Field(QStringLiteral("SessionName")); }

    int m_iKeyboardRequests = 0;
};

TEST_F(CardNameTab, TakesNoThirtyFirstCharacter)
{
    Plan(SORRY);
    m_stage->CommitText(QString(40, QLatin1Char('x')));
    EXPECT_EQ(Name()->Text().size(), SessionNameTab::MAX_NAME_LENGTH);
}

TEST_F(CardNameTab, ComingBackShowsTheLastNameTypedAndAsksForTheKeyboard)
{
    Plan(GET_WELL);
    EXPECT_EQ(m_iKeyboardRequests, 0);
    Hub().ProceedToNextTab();
    EXPECT_EQ(m_iKeyboardRequests, 1);
    EXPECT_TRUE(Name()->HasFocus());
    m_stage->CommitText(QStringLiteral("Snow day"));
    TapButton(QStringLiteral("BackBtn"));
    EXPECT_FALSE(Name()->HasFocus());
    Hub().ProceedToNextTab();
    EXPECT_EQ(Name()->Text(), "Snow day");
    EXPECT_EQ(m_iKeyboardRequests, 2);

    // Cleared and left: the earlier name comes back.
    Name()->SetText({});
    TapButton(QStringLiteral("BackBtn"));
    Hub().ProceedToNextTab();
    EXPECT_EQ(Name()->Text(), "Snow day");
}

TEST_F(CardNameTab, AnEmptyNameIsRefusedAndBlanksAreAName)
{
    Plan(SORRY);
    TapButton(QStringLiteral("NextBtn"));
    EXPECT_TRUE(Notifies(SessionNameTab::NO_NAME));
    DismissNotice();
    EXPECT_EQ(Store().CreatingASessionDetails()->SessionName(), "");
    EXPECT_EQ(Store().CreatingASessionDetails()->EndDate(), "");

    TapOn(Name());
    m_stage->CommitText(QStringLiteral("   "));
    TapButton(QStringLiteral("NextBtn"));
    ASSERT_TRUE(Created());
    const auto& plan = *Store().CreatingASessionDetails();
    EXPECT_EQ(plan.SessionName(), "   ");
    EXPECT_EQ(plan.EndDate(), "15-06-2026");
    EXPECT_EQ(plan.TimeZone(), SpriteTabs::ZONE_GMT);
    EXPECT_EQ(plan.Time(), SpriteTabs::SEND_TIME);
    EXPECT_EQ(Store().WhenToSend(), SpriteTabs::SEND_NOW);
    const auto bytes = platform::StorageFolder::Instance().Read(platform::AnalyticsService::FILE_NAME);
    EXPECT_TRUE(bytes.value_or(QByteArray()).contains("Plan_SessionName_Save"));
}
