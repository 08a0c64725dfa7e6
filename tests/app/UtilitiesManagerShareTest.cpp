/*
 * Drives the share actions of UtilitiesManager over mail, SMS and WhatsApp and checks what the
 * user is told, which analytics events appear and whether the invite step unlocks. Each request
 * carries a kind string. For mail and SMS the fixture then answers whether the message went out,
 * while WhatsApp is settled by the link opening. The fixture's flags decide whether the composers
 * and WhatsApp exist, and it collects the links that were opened. One manager and one store serve
 * a whole test, so what a request leaves behind can reach the next one.
 */
#include "ShareFixture.h"

#include "core/entries/MoodEntry.h"
#include "core/ui/share/SharePanelUI.h"
#include "managers/AnalyticsManager.h"
#include "platform/device/WhatsAppContext.h"

namespace
{
using ShareActions = ShareFixture;

constexpr int MOOD_ID = 7;
const QString NO_WHATSAPP = QStringLiteral("Sorry. WhatsApp could not be opened on this device to share your message.");
} // namespace

TEST_F(ShareActions, EachOutcomeIsJudgedByTheKindOfItsChannelsLatestRequest)
{
    // The playback events carry the id of the selected mood entry, so an entry must be selected
    // before the first case runs.
    auto mood = std::make_shared<MoodEntry>();
    mood->FillData(QJsonObject{{"id", MOOD_ID}});
    Store().SetSelectedMoodEntry(mood);
    UtilitiesManager& utilities = *UtilitiesManager::GetInstance();

    struct Case
    {
        QString channel;
        QString kind;
        bool sent;
        // Empty means that the case may log no event at all.
        QString logged;
        // True only where an invite kind goes out on its own channel and is really sent.
        bool unlocks;
    };
    const QList<Case> cases{
        {"mail", UtilitiesManager::EMAIL_FOR_INVITE, true, AnalyticsManager::INVITE_SHARE_EMAIL, true},
        {"mail", UtilitiesManager::EMAIL_FOR_INVITE, false, "", false},
        {"mail", SharePanelUI::PLAYBACK_SHARE, true, AnalyticsManager::PLAYBACK_SHARE_EMAIL, false},
        {"mail", SharePanelUI::MENU_SHARE, true, AnalyticsManager::MENU_SHARE_EMAIL, false},
        {"mail", UtilitiesManager::EMAIL_FOR_REVIEW, true, "", false},
        {"sms", UtilitiesManager::SMS_FOR_INVITE, true, AnalyticsManager::INVITE_SHARE_SMS, true},
        {"sms", UtilitiesManager::SMS_FOR_INVITE, false, "", false},
        {"sms", SharePanelUI::PLAYBACK_SHARE, true, AnalyticsManager::PLAYBACK_SHARE_SMS, false},
        {"sms", SharePanelUI::MENU_SHARE, true, AnalyticsManager::MENU_SHARE_SMS, false},
        // The invite e-mail kind on SMS is no invite SMS.
        {"sms", UtilitiesManager::EMAIL_FOR_INVITE, true, "", false},
        {"whatsapp", UtilitiesManager::WHATSAPP_FOR_INVITE, true, AnalyticsManager::INVITE_SHARE_WHATSAPP, true},
        {"whatsapp", SharePanelUI::PLAYBACK_SHARE, true, AnalyticsManager::PLAYBACK_SHARE_WHATSAPP, false},
        {"whatsapp", SharePanelUI::MENU_SHARE, true, AnalyticsManager::MENU_SHARE_WHATSAPP, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE((c.channel + " " + c.kind + (c.sent ? " sent" : " not sent")).toStdString());
        // Analytics lines pile up over the cases, so this count marks where the case's own lines
        // begin.
        const auto before = Analytics().size();
        // The first case unlocks the invite step. Without the reset the second, an invite mail
        // that was not sent, would still find it unlocked.
        Store().ResetInvitationStateVars();
        if (c.channel == "mail")
            utilities.OpenEmailClient("Subject", "<b>Body</b>", "", c.kind, true);
        else if (c.channel == "sms")
            utilities.OpenSMSClient("Text", c.kind);
        else
            utilities.OnWhatsAppClicked(c.kind, "Text");
        // WhatsApp gives no later answer: opening its link already counts as the share, which is
        // why no WhatsApp case has `sent` set to false.
        if (c.channel != "whatsapp")
            AnswerSent(c.sent);
        QStringList names;
        for (const auto& line : Analytics().mid(before))
            names << line["name"].toString();
        // Comparing the whole list catches a second, unwanted event as well as a missing one.
        EXPECT_EQ(names, c.logged.isEmpty() ? QStringList() : QStringList{c.logged});
        EXPECT_EQ(Store().CanProceedFromInviteState(), c.unlocks);
        if (c.kind == SharePanelUI::PLAYBACK_SHARE)
        {
            // Going through a variant accepts the id both as a JSON number and as a numeric
            // string.
            EXPECT_EQ(Analytics().last()["params"].toObject()["moodid"].toVariant().toInt(), MOOD_ID);
        }
    }
}

TEST_F(ShareActions, WithoutAComposerTheUserIsToldAndALaterComposerIsJudgedOnce)
{
    UtilitiesManager& utilities = *UtilitiesManager::GetInstance();
    m_bComposersThere = false;
    utilities.OpenEmailClient("Subject", "Body", "", SharePanelUI::MENU_SHARE);
    EXPECT_EQ(Notice(), Main::NO_EMAIL_ACCOUNT);
    utilities.OpenSMSClient("Text", UtilitiesManager::SMS_FOR_INVITE);
    EXPECT_EQ(Notice(), UtilitiesManager::NO_SMS);
    EXPECT_TRUE(m_composerLinks.isEmpty());

    m_bComposersThere = true;
    // The menu share above never got an answer. If its kind or its handler were still waiting,
    // this single answer would log a menu event too.
    utilities.OpenEmailClient("Subject", "Body", "", UtilitiesManager::EMAIL_FOR_INVITE);
    AnswerSent(true);
    int emails = 0;
    // The count covers the whole test, so one answer that is judged twice shows up as 2.
    for (const auto& line : Analytics())
        emails += line["name"].toString().contains("Email") ? 1 : 0;
    EXPECT_EQ(emails, 1);
    EXPECT_TRUE(LoggedEvent(AnalyticsManager::INVITE_SHARE_EMAIL));
    EXPECT_FALSE(LoggedEvent(AnalyticsManager::MENU_SHARE_EMAIL));
}

TEST_F(ShareActions, AShareTextThatLooksLikeAddressSyntaxStaysOneTextInEveryLink)
{
    // Left raw in a link, "&" would start another query item, "#" would cut the rest off as a
    // fragment, and "+" could be read back as a space.
    const QString text = QStringLiteral("Tom & Jerry? #1 +2 =3 https://x.example/?a=1&b=2");
    UtilitiesManager& utilities = *UtilitiesManager::GetInstance();
    utilities.OnWhatsAppClicked(SharePanelUI::MENU_SHARE, text);
    ASSERT_EQ(m_webLinks.size(), 1);
    EXPECT_EQ(m_webLinks[0].host(), "wa.me");
    EXPECT_EQ(QUrlQuery(m_webLinks[0]).queryItems().size(), 1);
    EXPECT_EQ(Field(m_webLinks[0], "text"), text);
    EXPECT_TRUE(m_webLinks[0].fragment().isEmpty());

    utilities.OpenSMSClient(text, SharePanelUI::MENU_SHARE);
    ASSERT_EQ(m_composerLinks.size(), 1);
    EXPECT_EQ(Field(m_composerLinks[0], "body"), text);
}

TEST_F(ShareActions, WithoutTheWhatsAppExtensionATapIsToldAndTheNextOneTriesAgain)
{
    UtilitiesManager& utilities = *UtilitiesManager::GetInstance();
    m_bWhatsAppThere = false;
    utilities.OnWhatsAppClicked(UtilitiesManager::WHATSAPP_FOR_INVITE, "Text");
    // The failed attempt leaves no share object behind, so the next tap has to try to make one
    // again.
    EXPECT_FALSE(utilities.HasWhatsAppShare());
    EXPECT_TRUE(m_webLinks.isEmpty());
    EXPECT_EQ(Notice(), NO_WHATSAPP);
    EXPECT_FALSE(LoggedEvent(AnalyticsManager::INVITE_SHARE_WHATSAPP));
    EXPECT_FALSE(Store().CanProceedFromInviteState());

    m_bWhatsAppThere = true;
    // The same manager is used on purpose: it must notice that WhatsApp is there now, without
    // being built anew.
    utilities.OnWhatsAppClicked(UtilitiesManager::WHATSAPP_FOR_INVITE, "Text");
    EXPECT_TRUE(utilities.HasWhatsAppShare());
    EXPECT_EQ(m_webLinks.size(), 1);
    EXPECT_TRUE(Store().CanProceedFromInviteState());
}

TEST_F(ShareActions, AWhatsAppLinkThatTheDesktopCannotOpenIsToldAndCountsAsNoShare)
{
    UtilitiesManager& utilities = *UtilitiesManager::GetInstance();
    // Returning false plays a desktop that refuses the link. The link is still recorded, so the
    // count of 3 below proves that each kind was really tried.
    platform::UrlOpener::Instance().m_handler = [this](const QUrl& url)
    {
        m_webLinks << url;
        return false;
    };
    for (const QString& kind : {UtilitiesManager::WHATSAPP_FOR_INVITE, SharePanelUI::PLAYBACK_SHARE, SharePanelUI::MENU_SHARE})
        utilities.OnWhatsAppClicked(kind, "Text");
    EXPECT_EQ(m_webLinks.size(), 3);
    EXPECT_EQ(Notice(), NO_WHATSAPP);
    for (const QString& event : {AnalyticsManager::INVITE_SHARE_WHATSAPP, AnalyticsManager::PLAYBACK_SHARE_WHATSAPP,
                                 AnalyticsManager::MENU_SHARE_WHATSAPP})
        EXPECT_FALSE(LoggedEvent(event)) << event.toStdString();
    EXPECT_FALSE(Store().CanProceedFromInviteState());
}
