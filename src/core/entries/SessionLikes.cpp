/*
 * Turns a card's likes text into shared records and writes such records back as JSON. The keys
 * differ by direction: `fbid` is read but `FBID` is written, so FillData does not find its keys in
 * ToJson's output.
 */
#include "core/entries/SessionLikes.h"

#include "core/entries/JsonField.h"

SessionLikes::List SessionLikes::ListFromText(const QJsonValue& likes)
{
    List list;
    for (const QJsonValue& like : JsonField::EmbeddedArray(likes))
    {
        auto entry = std::make_shared<SessionLikes>();
        // An element that is no object still adds a like, filled from an empty object.
        entry->FillData(like.toObject());
        list.push_back(std::move(entry));
    }
    return list;
}

QJsonObject SessionLikes::ToJson() const
{
    return {{"FBID", FBID()}, {"FirstName", FirstName()}, {"LastName", LastName()}};
}

QJsonArray SessionLikes::ToJson(const List& likes)
{
    QJsonArray array;
    for (const auto& like : likes)
        array.append(like->ToJson());
    return array;
}
