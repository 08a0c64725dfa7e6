// A fresh server for each test, and the few steps that most tests take: register someone, make a card.
#pragma once

#include "ServerProcess.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

// Googletest builds a new fixture for each test, so every test gets its own server with empty
// data. Data lasts across a Restart within a test but never from one test to the next.
class ServerTest : public testing::Test
{
protected:
    static constexpr double TAKE_SECONDS = 7.0;
    // The id 1003 is missing from this row because CardForm uses it as the card's tloFBID.
    static inline const QString HOST = QStringLiteral("1001");
    static inline const QString FRIEND = QStringLiteral("1002");
    static inline const QString OTHER = QStringLiteral("1004");

    // A failed assertion here keeps the test body from running. A derived fixture must set
    // environment variables or a file limit before it calls this, as they take effect only at the
    // start.
    void SetUp() override { ASSERT_TRUE(m_server.Start()); }

    qint64 Register(const QString& fbid)
    {
        const HttpResult result = m_server.Action(
            QStringLiteral("register"),
            {{QStringLiteral("fbuid"), fbid}, {QStringLiteral("fname"), QStringLiteral("F") + fbid},
             {QStringLiteral("lname"), QStringLiteral("L") + fbid}, {QStringLiteral("email"), QString()},
             {QStringLiteral("thumbnail"), QString()}, {QStringLiteral("gender"), QStringLiteral("undefined")},
             {QStringLiteral("birthday"), QStringLiteral("01/01/1901")}, {QStringLiteral("loggedinfrom"), QStringLiteral("app")},
             {QStringLiteral("friends"), QString()}, {QStringLiteral("devicetoken"), QString()}});
        // Gives -1 when the answer has no numeric muid, for instance when it is not a JSON object.
        return qint64(result.Json().object().value(QStringLiteral("muid")).toDouble(-1));
    }

    static Form CardForm(const QString& host, const QString& take, const Form& changes = {})
    {
        Form form{{QStringLiteral("zone"), QStringLiteral("GMT")},       {QStringLiteral("date"), QString()},
                  {QStringLiteral("time"), QStringLiteral("11:59")},     {QStringLiteral("message"), QString()},
                  {QStringLiteral("hostRequired"), QStringLiteral("true")}, {QStringLiteral("hostFBID"), host},
                  {QStringLiteral("moodID"), QStringLiteral("101")},     {QStringLiteral("tloFBID"), QStringLiteral("1003")},
                  {QStringLiteral("tloEmail"), QStringLiteral("chloe@people.example")},
                  {QStringLiteral("inviteeList"), QStringLiteral("null")},
                  {QStringLiteral("sessionName"), QStringLiteral("Chloe's party")},
                  {QStringLiteral("recbytearray"), take},
                  {QStringLiteral("recbytearraylength"), QString::number(take.size())},
                  {QStringLiteral("recordingtype"), QStringLiteral("solo")},
                  {QStringLiteral("charselected"), QStringLiteral("101")},
                  {QStringLiteral("bgselected"), QStringLiteral("201")},
                  {QStringLiteral("whentosend"), QStringLiteral("now")}};
        // Changes only replace fields that the form already has; a name not listed above is
        // dropped without notice. The recbytearraylength field is counted from the take argument,
        // so a change to recbytearray needs a matching change to it.
        for (const auto& [name, value] : changes)
        {
            for (auto& field : form)
            {
                if (field.first == name)
                    field.second = value;
            }
        }
        return form;
    }

    HttpResult CreateCard(const QString& host, const Form& changes = {})
    {
        // MakeTake gives the same text each time, so two calls with equal arguments send equal
        // forms, which the resend test expects to end in one card.
        return m_server.Action(QStringLiteral("createsession"), CardForm(host, MakeTake(TAKE_SECONDS), changes));
    }

    QJsonObject Details(qint64 ssid)
    {
        return m_server.Action(QStringLiteral("getsessiondetails"), {{QStringLiteral("sessionid"), QString::number(ssid)}})
            .Json()
            .object();
    }

    static qint64 IdOf(const QJsonObject& object, const char* key)
    {
        // A missing or non-numeric value becomes -1, which a check for an id above 0 then catches.
        return qint64(object.value(QLatin1String(key)).toDouble(-1));
    }

    // Destroyed with the fixture, which kills the server even after a failed assertion.
    ServerProcess m_server;
};
