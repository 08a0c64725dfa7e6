#pragma once
// One like of a card: who liked it.

#include "core/entries/PersonNames.h"

#include <QJsonArray>
#include <QJsonValue>

#include <memory>
#include <vector>

class SessionLikes : public PersonNames
{
public:
    using Ptr = std::shared_ptr<SessionLikes>;
    using List = std::vector<Ptr>;

    // The likes held in a likes text (JSON inside JSON), in order; none when the text is absent, empty or not an
    // array.
    static List ListFromText(const QJsonValue& likes);
    // The like as the card-list snapshot stores it: `FBID`, `FirstName`, `LastName`.
    QJsonObject ToJson() const;
    static QJsonArray ToJson(const List& likes);
};
