// The web page at a card's link: plays the card's messages in any browser, from the same drawings and voices.
#pragma once

#include "HttpReply.h"

class Catalogue;
class CardRecords;
struct CardRow;

class CardPage
{
public:
    static HttpReply Render(const CardRow& card, const CardRecords& records, const Catalogue& catalogue,
                            const QString& publicUrl);
    static QString Escape(const QString& text);
};
