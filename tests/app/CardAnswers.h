/*
 * Builds one fixed card answer as a JSON object, made anew on each call, so a test may change its
 * copy without touching another's. The function is inline so that several test sources can include
 * the header.
 */
#pragma once
// A card details object as the server answers "validatecode" and "getsessiondetails", for the card record tests.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The value types are mixed on purpose of coverage: sessionID and tloMUID are text, eventID is a
// number and hostMUID has a fraction, while sessionName holds "<" and "&". Changing a type here
// changes which conversion the tests exercise.
inline QJsonObject CardDetailsAnswer()
{
    // These go into the answer as compact JSON text inside a string, unlike "invitees", which is a
    // real array, so a reader has to parse "likes" a second time.
    const QJsonArray likes{QJsonObject{{"fbid", "201"}, {"fname", "Ann"}, {"lname", "Lee"}},
                           QJsonObject{{"fbid", "202"}, {"fname", "Bob"}, {"lname", "Moss"}}};
    // Of the four recordings the first and third are "solo", with a "chorus" between them and a
    // "duet" at the end. Only the first has all its fields; the others carry just "rectype" and
    // "url".
    return {{"sessionID", "42"},
            {"sessionCode", "AB12CD"},
            {"sessionName", "Happy <3 & more"},
            {"sessionStatus", "active"},
            {"hostFBID", "100"},
            {"hostMUID", 17.9},
            {"hostFirstName", "Hana"},
            {"hostLastName", "Sato"},
            {"tloFBID", "300"},
            {"tloMUID", "31"},
            {"tloFirstName", "Tia"},
            {"tloLastName", "Ode"},
            {"eventID", 7},
            {"endDate", "2026-12-01 10:00:00"},
            {"startDate", "2026-11-30 09:00:00"},
            {"maxRecordings", 10},
            {"sessionRecordings", QJsonArray{QJsonObject{{"url", "http://cards.example/v/1.mp3"},
                                                         {"muid", "17"},
                                                         {"fbid", "100"},
                                                         {"fname", "Hana"},
                                                         {"lname", "Sato"},
                                                         {"charID", 12},
                                                         {"bgID", "34"},
                                                         {"order", 1},
                                                         {"rectype", "solo"}},
                                             QJsonObject{{"rectype", "chorus"}, {"url", "c"}},
                                             QJsonObject{{"rectype", "solo"}, {"url", "s2"}},
                                             QJsonObject{{"rectype", "duet"}, {"url", "d"}}}},
            {"invitees", QJsonArray{QJsonObject{{"fbid", "201"}, {"fname", "Ann"}, {"lname", "Lee"}}}},
            {"html5PlayerLink", "http://cards.example/play/AB12CD"},
            {"likes", QString::fromUtf8(QJsonDocument(likes).toJson(QJsonDocument::Compact))}};
}
