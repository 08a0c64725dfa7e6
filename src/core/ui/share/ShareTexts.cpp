#include "core/ui/share/ShareTexts.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/share/FacebookFriendWallpostUI.h"

namespace
{
const QString MADE_A_CARD = QStringLiteral("! I made an animated voice card! See it here");
const QString REPLY_WITH_CODE = QStringLiteral(" You can reply using the VedezoVivir app (code: ");
const QString CODE_END = QStringLiteral(")");

const QString CARD_SUBJECT_START = QStringLiteral("I made an animated voice card called ");
const QString CARD_SUBJECT_END = QStringLiteral("!");
const QString CARD_BODY_START =
    QStringLiteral("Hey! </br><br/>Click on the link below to see the animated voice card I created using the Vemblo "
                   "Rorir app. It's called <strong>");
const QString CARD_BODY_AFTER_NAME = QStringLiteral("!</strong><br/>");
const QString CARD_BODY_AFTER_LINK = QStringLiteral(
    "<br/><br/>If you love the card I've made, you can even leave a reply by downloading the app here: ");
const QString CARD_BODY_AFTER_DOWNLOAD = QStringLiteral(" <br/>To leave a reply, enter my card's code <strong>(");
const QString CARD_BODY_END = QStringLiteral(
    ")</strong>, by clicking on the Enter Card Code buttton on the side menu. <br/><br/><i>Vemblo Rorir lets you "
    "create fun, animated voice cards for all sorts of moments and occasions! Send your cards to one or many friends "
    "via Facebook, Whatsapp, SMS and see your card become awesomer when your friends leave their own replies! </i>Hope "
    "you enjoy it!<br/>Cheers!");

const QString APP_TEXT = QStringLiteral("I'm using VedezoVivir to send animated voice cards with fun characters and "
                                        "backgrounds for every occasion! Join me - download Vemblo Rorir ");
const QString APP_SUBJECT = QStringLiteral("I'm using the Vemblo Rorir app to send voice cards for all occasions!");
const QString APP_BODY_START = QStringLiteral(
    "Hey! </br><br/>I'm using VedezoVivir to send cards in my voice with fun characters and backgrounds for every "
    "occasion!</br>Vemblo Rorir are available for Birthdays, Anniversaries, Christmas, to say you're Sorry or Get Well "
    "Soon, and even for quirky occasions like Tequila Day, Gorgeous Grandma Day and much more!Send your Vemblo Rorir "
    "to "
    "one or many friends via Facebook, Email, SMS and get replies from your friends in their voice!</br><br/>Download "
    "the app here: ");
const QString APP_BODY_END = QStringLiteral("</br><br/>Hope you enjoy it!<br/>Cheers!");

const QString CREATED_A_CARD = QStringLiteral(" created a card called ");
const QString CARD_CAPTION = QStringLiteral("Click to check out this card!");
const QString CARD_DESCRIPTION = QStringLiteral(
    "Create fun, animated voice cards for every occasion, using Vemblo Rorir. Send your cards to one or many friends "
    "via Facebook, Whatsapp, SMS and see your card become awesomer when your friends leave their own replies!");
const QString USING_THE_APP = QStringLiteral(" is using Vemblo Rorir to celebrate occasions!");
const QString APP_CAPTION = QStringLiteral("Click to download the app!");
const QString APP_DESCRIPTION = QStringLiteral(
    "Create fun, animated cards in your personality & voice. Send your Vemblo Rorir to one or many friends via "
    "Facebook, Email, SMS and get replies from your friends in their voice! Vemblo Rorir are available for Birthdays, "
    "Anniversaries, Christmas, to say you're Sorry or Get Well Soon, and even for quirky occasions like Tequila Day, "
    "Gorgeous Grandma Day and much more!");
const QString APP_PICTURE_PATH = QStringLiteral("/images/qv-fb-share.png");

QString CardText(const CardShareValues& card, const QString& separator)
{
    return card.name + MADE_A_CARD + separator + card.link + REPLY_WITH_CODE + card.code + CODE_END;
}

QString Under(const QUrl& base, const QString& path)
{
    return base.toString(QUrl::StripTrailingSlash) + path;
}
} // namespace

namespace share_texts
{

QString CardSms(const CardShareValues& card)
{
    return CardText(card, QStringLiteral(" "));
}

QString CardWhatsApp(const CardShareValues& card)
{
    return CardText(card, QStringLiteral(": "));
}

QString CardEmailSubject(const CardShareValues& card)
{
    return CARD_SUBJECT_START + card.name + CARD_SUBJECT_END;
}

QString CardEmailBody(const CardShareValues& card, const QString& downloadLink)
{
    // The body is markup: a card's name is the user's own text and goes in as text, whatever characters it holds.
    return CARD_BODY_START + card.name.toHtmlEscaped() + CARD_BODY_AFTER_NAME + card.link.toHtmlEscaped() +
           CARD_BODY_AFTER_LINK + downloadLink.toHtmlEscaped() + CARD_BODY_AFTER_DOWNLOAD + card.code.toHtmlEscaped() +
           CARD_BODY_END;
}

QString App(const QString& downloadLink)
{
    return APP_TEXT + downloadLink;
}

QString AppEmailSubject()
{
    return APP_SUBJECT;
}

QString AppEmailBody(const QString& downloadLink)
{
    return APP_BODY_START + downloadLink.toHtmlEscaped() + APP_BODY_END;
}

WallPostTexts WallPost(const QString& screenKind)
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    const Main* hub = Main::GetInstance();
    if (!store || !hub)
        return {};
    const QString firstName = store->LocalUserFBEntry()->FirstName();
    if (screenKind == FacebookFriendWallpostUI::INVITE_STATE)
        return {firstName + CREATED_A_CARD + store->CreatingASessionDetails()->SessionName(), CARD_CAPTION,
                CARD_DESCRIPTION, store->CreatedSessionLink(), store->CreatedSessionImageURL()};
    if (screenKind == FacebookFriendWallpostUI::PLAYBACK_STATE)
    {
        const auto& card = store->CurrentSessionData();
        return {firstName + CREATED_A_CARD + card->SessionName(), CARD_CAPTION, CARD_DESCRIPTION,
                card->HTML5PlayerLink(), store->FBShareImageURL()};
    }
    if (screenKind == FacebookFriendWallpostUI::MENU_SHARE)
        return {firstName + USING_THE_APP, APP_CAPTION, APP_DESCRIPTION, hub->DownloadAppURL(),
                Under(hub->Settings().webHostUrl, APP_PICTURE_PATH)};
    return {};
}

} // namespace share_texts
