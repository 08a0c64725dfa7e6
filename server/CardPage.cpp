/*
 * Turns one card into a complete HTML answer with its security headers. Render takes the card's
 * details from CardRecords and walks the recordings once, filling two results side by side: the
 * JSON that the page carries as data, and a visible list of names. Drawings and sounds are looked
 * up in the catalogue, and one that is not found becomes an empty address. Texts are escaped for
 * the place they land in, HTML or the JSON block, before the template is filled.
 */
#include "CardPage.h"

#include "CardRecords.h"
#include "Catalogue.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace
{
// Nothing from outside reaches the page unescaped: HTML text is escaped, and the JSON block cannot close itself.
QByteArray ScriptSafeJson(const QJsonObject& object)
{
    QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    json.replace("<", "\\u003c").replace(">", "\\u003e").replace("&", "\\u0026");
    return json;
}

QString AssetUrl(const Catalogue& catalogue, const QString& type, const QString& id, const QString& publicUrl)
{
    const auto asset = catalogue.FindAsset(type, id);
    return asset ? Catalogue::AssetUrl(*asset, publicUrl) : QString();
}
} // namespace

QString CardPage::Escape(const QString& text)
{
    // The apostrophe is replaced last: done first, the ampersand of its entity would itself be
    // escaped and the reader would see the entity's text. With it, the result also fits inside a
    // single-quoted attribute.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

HttpReply CardPage::Render(const CardRow& card, const CardRecords& records, const Catalogue& catalogue,
                           const QString& publicUrl)
{
    const QJsonObject details = records.Details(card);
    QJsonArray messages;
    QString list;
    for (const QJsonValue& value : details.value(QStringLiteral("sessionRecordings")).toArray())
    {
        const QJsonObject recording = value.toObject();
        // Other kinds are left out of both the JSON and the list, so the nth list item always
        // belongs to the nth message.
        if (recording.value(QStringLiteral("rectype")).toString() != QStringLiteral("solo"))
            continue;
        const QString name = recording.value(QStringLiteral("fname")).toString() + QLatin1Char(' ') +
                             recording.value(QStringLiteral("lname")).toString();
        const QString bgId = recording.value(QStringLiteral("bgID")).toString();
        QString sound;
        // A sound belongs to a background by its name: background "b1" takes "b1_Sound2" but not
        // "b10_Sound". Where several match, the last in catalogue order is used.
        if (const auto background = catalogue.FindAsset(Catalogue::BACKGROUND_SPRITE, bgId))
        {
            for (const Asset& asset : catalogue.Assets())
            {
                if (asset.m_type == Catalogue::SOUND && asset.m_name.startsWith(bgId + QStringLiteral("_Sound")))
                    sound = Catalogue::AssetUrl(asset, publicUrl);
            }
        }
        // The name goes in unescaped, because ScriptSafeJson treats the whole block later; HTML
        // escaping here would leave entities in the parsed text.
        messages.append(QJsonObject{
            {QStringLiteral("name"), name},
            {QStringLiteral("voice"), recording.value(QStringLiteral("url"))},
            {QStringLiteral("character"),
             AssetUrl(catalogue, Catalogue::CHARACTER_SPRITE, recording.value(QStringLiteral("charID")).toString(),
                      publicUrl)},
            {QStringLiteral("background"), AssetUrl(catalogue, Catalogue::BACKGROUND_SPRITE, bgId, publicUrl)},
            {QStringLiteral("sound"), sound},
        });
        list += QStringLiteral("<li>") + Escape(name) + QStringLiteral("</li>");
    }
    const QString title = Escape(card.m_name.isEmpty() ? QStringLiteral("A card for you") : card.m_name);
    const QString host = Escape(details.value(QStringLiteral("hostFirstName")).toString() + QLatin1Char(' ') +
                                details.value(QStringLiteral("hostLastName")).toString());
    // All four values go into one arg call, which fills the places in a single pass. With chained
    // calls, a card named "%2" would have the host's name put into its title.
    const QString page =
        QStringLiteral("<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "<title>%1 - Vemblo Rorir</title><link rel=\"stylesheet\" href=\"/assets/web/card.css\">"
                       "</head><body><main class=\"card\"><h1 id=\"card-name\">%1</h1>"
                       "<p class=\"from\">A card from <span id=\"host\">%2</span></p>"
                       "<div id=\"stage\" class=\"stage\"><img id=\"background\" alt=\"\"><img id=\"character\" alt=\"\">"
                       "</div><p id=\"speaker\" class=\"speaker\"></p>"
                       "<button id=\"play\" type=\"button\">Play the card</button>"
                       "<ol id=\"messages\" class=\"messages\">%3</ol></main>"
                       "<script type=\"application/json\" id=\"card-data\">%4</script>"
                       "<script src=\"/assets/web/card.js\"></script></body></html>\n")
            .arg(title, host, list, QString::fromUtf8(ScriptSafeJson(QJsonObject{{QStringLiteral("messages"), messages}})));
    HttpReply reply = HttpReply::Bytes(page.toUtf8(), "text/html; charset=utf-8");
    // Inline scripts and styles are refused, so behaviour and looks must stay in the two linked
    // files; the JSON block is data and is not run. Images and sounds load only from the page's
    // own origin, which publicUrl must therefore match.
    reply.AddHeader("Content-Security-Policy",
                            "default-src 'none'; img-src 'self'; media-src 'self'; script-src 'self'; "
                            "style-src 'self'; base-uri 'none'; form-action 'none'");
    reply.AddHeader("X-Content-Type-Options", "nosniff");
    return reply;
}
