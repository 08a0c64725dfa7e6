// Every word that goes out with a share, for a new card from the invite screen and for the app from the side
// menu's share sheet, read where it leaves the app: the links handed to the composers and to WhatsApp, the
// clipboard, and the wall post as it reached the people service.
#include "ProxyFixture.h"

#include "core/VozuRedaruv.h"
#include "core/entries/SessionDetailsData.h"
#include "core/ui/share/SharePanelUI.h"
#include "managers/UIManager.h"
#include "managers/UtilitiesManager.h"
#include "platform/device/Clipboard.h"
#include "platform/device/MailComposer.h"
#include "platform/device/SmsComposer.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/WhatsAppContext.h"

#include <QUrlQuery>

namespace
{
const QString HOST = QStringLiteral("1001");
const QString HOST_FIRST_NAME = QStringLiteral("Ada");
const QString FEED = QStringLiteral("/graph/me/feed");
// The ampersand tests the escaping: left bare in a link's query it would end the parameter after
// "Mum ", and in the HTML mail it has to be written as &amp;.
const QString CARD_NAME = QStringLiteral("Mum & Me");
const QString CARD_LINK = QStringLiteral("http://127.0.0.1:8642/card/ZX81QW");
const QString CARD_CODE = QStringLiteral("ZX81QW");
// Past the share sheet's slide.
constexpr qint64 SLIDE_MS = 500;

// Shares are made by tapping, caught as links or as a request at the proxy, and filed in m_shared
// under the road and channel they took. The test then compares that map as a whole with the
// expected one.
class ShareTextsTest : public ProxyFixture
{
protected:
    void SetUp() override
    {
        // This and the opener's handler below are process-wide rather than part of the fixture, so
        // TearDown has to put them back.
        platform::WhatsAppContext::s_availability = [] { return true; };
        platform::UrlOpener::Instance().m_handler = [this](const QUrl& url)
        {
            // Answering true reports the link as opened, so the app carries on as after a
            // successful hand-over while the test keeps the URL.
            m_webLinks << url;
            return true;
        };
        ServerFixture::SetUp();
        StartBehindProxy(true);
        UtilitiesManager& utilities = *UtilitiesManager::GetInstance();
        for (platform::ComposerLink* link : {&utilities.Mail().Link(), &utilities.Sms().Link()})
        {
            link->m_availability = [] { return true; };
            link->m_opener = [this](const QUrl& url)
            {
                m_composerLinks << url;
                return true;
            };
        }
        HoldLogin(HOST);
        Hub().ChangeStateToLogin();
        // The wall post names the user, so the test waits until the login has gone as far as the
        // answered friends request. A failure here is fatal, and the test body does not run.
        ASSERT_TRUE(WaitUntil([&] { return m_proxy.Answered(QStringLiteral("registeruserfriends")).size() == 1; }));
    }
    void TearDown() override
    {
        ProxyFixture::TearDown();
        platform::WhatsAppContext::s_availability = {};
        // The handler captures this fixture and sits on an instance that outlives it; left in
        // place, a later link would be written to a destroyed object.
        platform::UrlOpener::Instance().m_handler = {};
    }

    void TapNamed(const QString& name)
    {
        const auto node = m_stage->FindByName(name);
        // A fatal assertion in a helper leaves only the helper: the caller goes on to its next
        // line, with the test already marked as failed.
        ASSERT_TRUE(node) << name.toStdString();
        Tap(node->BoundsIn(nullptr).center());
    }
    static QString Field(const QUrl& link, const QString& name)
    {
        // Full decoding turns %26 back into an ampersand, so texts compare as the reader sees
        // them. A parameter that is missing reads as an empty string.
        return QUrlQuery(link).queryItemValue(name, QUrl::FullyDecoded);
    }
    // Each channel of the screen in turn, as the user taps it; the composers are told the message was not sent.
    void ShareThroughEveryChannel(const QString& road, const QStringList& buttons)
    {
        m_composerLinks.clear();
        m_webLinks.clear();
        // The list must hold three names in the order e-mail, SMS, WhatsApp. They are passed in
        // because the two screens spell them differently, such as "SMSBtn" and "SmsBtn".
        const auto [email, sms, whatsApp] = std::tuple{buttons[0], buttons[1], buttons[2]};
        TapNamed(email);
        // Answers the question that follows a composer; WhatsApp further down has no such step.
        TapNamed(QStringLiteral("No"));
        ASSERT_EQ(m_composerLinks.size(), 1);
        m_shared[road + " e-mail subject"] = Field(m_composerLinks[0], "subject");
        m_shared[road + " e-mail body"] = Field(m_composerLinks[0], "body");
        TapNamed(sms);
        TapNamed(QStringLiteral("No"));
        ASSERT_EQ(m_composerLinks.size(), 2);
        m_shared[road + " SMS"] = Field(m_composerLinks[1], "body");
        TapNamed(whatsApp);
        ASSERT_EQ(m_webLinks.size(), 1);
        m_shared[road + " WhatsApp"] = Field(m_webLinks[0], "text");
    }
    // The wall-post screen's own-wall row, and Post on the feed sheet.
    void PostOnOwnWall(const QString& road)
    {
        TapNamed(QStringLiteral("FacebookBtn"));
        ASSERT_TRUE(Overlays().IsFacebookWallPostUIOpen());
        TapNamed(QStringLiteral("MyWall"));
        ASSERT_TRUE(WaitUntil([&] { return m_stage->FindByName(QStringLiteral("feedSheet")) != nullptr; }));
        // Requests pile up at the proxy over both roads, so the wait is for one more than before
        // the tap, and the last one sent is then this post.
        const int posts = m_proxy.Count(FEED);
        TapNamed(QStringLiteral("Post"));
        ASSERT_TRUE(WaitUntil([&] { return m_proxy.Count(FEED) == posts + 1; }));
        const auto post = RecordingProxy::AsMap(m_proxy.Sent(FEED).last());
        for (const char* field : {"name", "caption", "description", "message"})
            m_shared[road + " feed " + field] = post.value(field);
        TapNamed(QStringLiteral("GreenMC"));
    }
    // The body a mail of this HTML carries.
    static QString MailBody(const QString& html)
    {
        // The expected HTML goes through the same link building and decoding as the real mail, so
        // the comparison is about the wording and not about how HTML becomes a mail body.
        return Field(platform::MailComposer::MailLink(QString(), {}, html, true), "body");
    }

    QList<QUrl> m_composerLinks;
    QList<QUrl> m_webLinks;
    // Keyed by road and channel, such as "app SMS" or "card feed name"; a second share on the same
    // road and channel would overwrite the first.
    QMap<QString, QString> m_shared;
};
} // namespace

TEST_F(ShareTextsTest, EveryShareTextOfACardAndOfTheAppGoesOutWhole)
{
    // The app, from the side menu's share sheet.
    Hub().ShowSharePanel(SharePanelUI::MENU_SHARE);
    // TapNamed aims at where a button is at that moment, so the sheet is first brought to rest.
    Advance(SLIDE_MS);
    ShareThroughEveryChannel("app", {"EmailBtn", "SMSBtn", "WhatsAppBtn"});
    PostOnOwnWall("app");
    // The invite screen has a FacebookBtn too, and TapNamed searches the whole stage by name; the
    // sheet goes first so that only one is left to find.
    Overlays().RemoveSharePanel();

    // A new card, from the invite screen.
    Store().CreatingASessionDetails()->SetSessionName(CARD_NAME);
    // Name, link and code are in the store before the invite state is entered, so they are there
    // for whatever the screen composes.
    Store().SetCreatedSessionLink(CARD_LINK);
    Store().SetCreatedSessionCode(CARD_CODE);
    Hub().Navigation()->SwitchState(FSMManager::INVITE_STATE);
    ASSERT_TRUE(Hub().Screens()->Invite());
    ShareThroughEveryChannel("card", {"EmailBtn", "SmsBtn", "WhatsappBtn"});
    TapNamed(QStringLiteral("CopyBtn"));
    m_shared["card copied"] = platform::Clipboard::Text();
    PostOnOwnWall("card");

    // Asked from the hub rather than written out, so the expected texts follow whatever link the
    // app is set up with.
    const QString download = Hub().DownloadAppURL();
    const QString appText = "I'm using VedezoVivir to send animated voice cards with fun characters and backgrounds "
                            "for every occasion! Join me - download Vemblo Rorir " +
                            download;
    // Shared by the SMS and the clipboard. The WhatsApp text has a colon after "here" and is
    // therefore spelled out on its own below.
    const QString cardText = CARD_NAME + "! I made an animated voice card! See it here " + CARD_LINK +
                             " You can reply using the VedezoVivir app (code: " + CARD_CODE + ")";
    // Seventeen texts: eight for the app and nine for the card, whose extra one is the copied
    // text.
    const QMap<QString, QString> expected{
        {"app e-mail subject", "I'm using the Vemblo Rorir app to send voice cards for all occasions!"},
        {"app e-mail body",
         MailBody("Hey! </br><br/>I'm using VedezoVivir to send cards in my voice with fun characters and backgrounds "
                  "for every occasion!</br>Vemblo Rorir are available for Birthdays, Anniversaries, Christmas, to say "
                  "you're Sorry or Get Well Soon, and even for quirky occasions like Tequila Day, Gorgeous Grandma Day "
                  "and much more!Send your Vemblo Rorir to one or many friends via Facebook, Email, SMS and get "
                  "replies from your friends in their voice!</br><br/>Download the app here: " +
                  download + "</br><br/>Hope you enjoy it!<br/>Cheers!")},
        {"app SMS", appText},
        {"app WhatsApp", appText},
        {"app feed name", HOST_FIRST_NAME + " is using Vemblo Rorir to celebrate occasions!"},
        {"app feed caption", "Click to download the app!"},
        {"app feed description",
         "Create fun, animated cards in your personality & voice. Send your Vemblo Rorir to one or many friends via "
         "Facebook, Email, SMS and get replies from your friends in their voice! Vemblo Rorir are available for "
         "Birthdays, Anniversaries, Christmas, to say you're Sorry or Get Well Soon, and even for quirky occasions "
         "like Tequila Day, Gorgeous Grandma Day and much more!"},
        {"app feed message", ""},
        {"card e-mail subject", "I made an animated voice card called " + CARD_NAME + "!"},
        {"card e-mail body",
         MailBody("Hey! </br><br/>Click on the link below to see the animated voice card I created using the Vemblo "
                  "Rorir app. It's called <strong>Mum &amp; Me!</strong><br/>" +
                  CARD_LINK +
                  "<br/><br/>If you love the card I've made, you can even leave a reply by downloading the app here: " +
                  download + " <br/>To leave a reply, enter my card's code <strong>(" + CARD_CODE +
                  ")</strong>, by clicking on the Enter Card Code buttton on the side menu. <br/><br/><i>Vemblo Rorir "
                  "lets you create fun, animated voice cards for all sorts of moments and occasions! Send your cards "
                  "to one or many friends via Facebook, Whatsapp, SMS and see your card become awesomer when your "
                  "friends leave their own replies! </i>Hope you enjoy it!<br/>Cheers!")},
        {"card SMS", cardText},
        {"card copied", cardText},
        {"card WhatsApp", CARD_NAME + "! I made an animated voice card! See it here: " + CARD_LINK +
                              " You can reply using the VedezoVivir app (code: " + CARD_CODE + ")"},
        {"card feed name", HOST_FIRST_NAME + " created a card called " + CARD_NAME},
        {"card feed caption", "Click to check out this card!"},
        {"card feed description",
         "Create fun, animated voice cards for every occasion, using Vemblo Rorir. Send your cards to one or many "
         "friends via Facebook, Whatsapp, SMS and see your card become awesomer when your friends leave their own "
         "replies!"},
        {"card feed message", ""},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
    {
        SCOPED_TRACE(it.key().toStdString());
        // Needed before the comparison: value() gives an empty string for an unknown key, so a
        // feed message that was never gathered would otherwise match its expected "".
        ASSERT_TRUE(m_shared.contains(it.key()));
        EXPECT_EQ(m_shared.value(it.key()), it.value());
    }
    // With each expected key already found, equal sizes mean that nothing was gathered beyond the
    // expected texts.
    EXPECT_EQ(m_shared.size(), expected.size());
}
