#pragma once
// The words that go out with every share of a card or of the app, written once: the invite screen, the share panel,
// the wall-post screen and the hub's friend's-wall posts build their texts here, so that each channel says the same
// wherever it starts.

#include <QString>

struct CardShareValues
{
    QString name;
    QString link;
    QString code;
};

// A wall post, in the fields the feed dialog takes; the message is always empty.
struct WallPostTexts
{
    QString name;
    QString caption;
    QString description;
    QString link;
    QString picture;
};

namespace share_texts
{

// The card's SMS and clipboard text: "See it here" without a colon.
QString CardSms(const CardShareValues& card);
// The card's WhatsApp text: "See it here:" with a colon.
QString CardWhatsApp(const CardShareValues& card);
QString CardEmailSubject(const CardShareValues& card);
// HTML.
QString CardEmailBody(const CardShareValues& card, const QString& downloadLink);

// The app's SMS and WhatsApp text.
QString App(const QString& downloadLink);
QString AppEmailSubject();
// HTML.
QString AppEmailBody(const QString& downloadLink);

// What a wall post says, by the wall-post screen's kind ("inviteState", "playbackState" or "menuShare"), read from
// the shared state when it is asked for; an unknown kind gives empty texts.
WallPostTexts WallPost(const QString& screenKind);

} // namespace share_texts
