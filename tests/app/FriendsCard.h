/*
 * Sends two requests to a running server, one that registers the friend and one that saves a solo
 * card with the friend as host, and reads the card's code from the second answer. The same friend
 * ID goes into both, which ties the card to the registered person. If the answer holds no code,
 * the result is an empty string, so a caller can check for that before using it.
 */
#pragma once
// A card of somebody else's, made straight on the server as that person: what a test enters by its code.

#include "ServerProcess.h"

#include <QJsonObject>
#include <QString>

// Registers the friend and makes their card for the recipient; returns the card's code.
inline QString MakeFriendsCard(const ServerProcess& server, const QString& friendID, const QString& recipientID,
                               double takeSeconds)
{
    // Comes first, so that the host is registered by the time the card names them. Details that
    // the test has no use for are sent as empty fields rather than left out.
    server.Action(QStringLiteral("register"), {{QStringLiteral("fbuid"), friendID},
                                               {QStringLiteral("fname"), QString()},
                                               {QStringLiteral("lname"), QString()},
                                               {QStringLiteral("email"), QString()},
                                               {QStringLiteral("thumbnail"), QString()},
                                               {QStringLiteral("gender"), QStringLiteral("undefined")},
                                               {QStringLiteral("birthday"), QStringLiteral("01/01/1901")},
                                               {QStringLiteral("loggedinfrom"), QStringLiteral("app")},
                                               {QStringLiteral("friends"), QString()},
                                               {QStringLiteral("devicetoken"), QString()}});
    // Kept in a variable because the request needs it twice: as the recording itself and for the
    // length sent beside it, and the two must agree.
    const QString take = MakeTake(takeSeconds);
    // The chain needs no checks of its own: an answer that is not a JSON object gives an empty
    // object, a missing key gives an undefined value, and that turns into an empty string.
    return server
        .Action(QStringLiteral("createsession"), {{QStringLiteral("zone"), QStringLiteral("GMT")},
                                                  {QStringLiteral("date"), QString()},
                                                  {QStringLiteral("time"), QStringLiteral("11:59")},
                                                  {QStringLiteral("message"), QString()},
                                                  {QStringLiteral("hostRequired"), QStringLiteral("true")},
                                                  {QStringLiteral("hostFBID"), friendID},
                                                  {QStringLiteral("moodID"), QStringLiteral("101")},
                                                  {QStringLiteral("tloFBID"), recipientID},
                                                  {QStringLiteral("tloEmail"), QString()},
                                                  {QStringLiteral("inviteeList"), QStringLiteral("null")},
                                                  {QStringLiteral("sessionName"), QStringLiteral("Ben's card")},
                                                  {QStringLiteral("recbytearray"), take},
                                                  {QStringLiteral("recbytearraylength"), QString::number(take.size())},
                                                  {QStringLiteral("recordingtype"), QStringLiteral("solo")},
                                                  {QStringLiteral("charselected"), QStringLiteral("101")},
                                                  {QStringLiteral("bgselected"), QStringLiteral("201")},
                                                  {QStringLiteral("whentosend"), QStringLiteral("later")}})
        .Json()
        .object()
        .value(QStringLiteral("sscode"))
        .toString();
}
