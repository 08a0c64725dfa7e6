// Who may add a message or a like to a card, and what a message or a like changes.
#include "ServerTest.h"

#include <QJsonDocument>

class Participation : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        m_host = Register(HOST);
        m_friend = Register(FRIEND);
        m_other = Register(OTHER);
        m_ssid = IdOf(CreateCard(HOST).Json().object(), "ssid");
        ASSERT_GT(m_ssid, 0);
    }

    HttpResult Message(qint64 muid, const QString& take, const Form& changes = {})
    {
        Form form{{QStringLiteral("ssid"), QString::number(m_ssid)}, {QStringLiteral("muid"), QString::number(muid)},
                  {QStringLiteral("char"), QStringLiteral("102")},    {QStringLiteral("bg"), QStringLiteral("202")},
                  {QStringLiteral("moodid"), QStringLiteral("101")},  {QStringLiteral("wavbytearray"), take},
                  {QStringLiteral("recbytearraylength"), QString::number(take.size())},
                  {QStringLiteral("recordingtype"), QStringLiteral("solo")}};
        for (const auto& [name, value] : changes)
        {
            for (auto& field : form)
            {
                if (field.first == name)
                    field.second = value;
            }
        }
        return m_server.Action(QStringLiteral("handlevoicedata"), form);
    }

    HttpResult Like(const QString& action, const QString& fbid)
    {
        return m_server.Action(action, {{QStringLiteral("fbid"), fbid},
                                        {QStringLiteral("ssid"), QString::number(m_ssid)},
                                        {QStringLiteral("fname"), QStringLiteral("Mallory")},
                                        {QStringLiteral("lname"), QStringLiteral("Spoof")}});
    }

    HttpResult Join(qint64 muid)
    {
        return m_server.Action(QStringLiteral("addtoinviteelist"),
                               {{QStringLiteral("ssid"), QString::number(m_ssid)}, {QStringLiteral("muid"), QString::number(muid)}});
    }

    qint64 m_host = -1;
    qint64 m_friend = -1;
    qint64 m_other = -1;
    qint64 m_ssid = -1;
};

TEST_F(Participation, OnlySomeoneWhoMayTakePartAddsAMessage)
{
    const QString take = MakeTake(3.0);
    EXPECT_EQ(Message(m_friend, take).m_body, "false");
    EXPECT_EQ(Join(m_friend).m_body, "1");
    EXPECT_EQ(Join(m_friend).m_body, "1");
    const QString before = Details(m_ssid).value(QStringLiteral("endDate")).toString();
    EXPECT_EQ(Message(m_friend, take).m_body, "1");
    EXPECT_EQ(Message(m_friend, take).m_body, "1"); // the same form again: no second message

    const QJsonObject details = Details(m_ssid);
    const QJsonArray recordings = details.value(QStringLiteral("sessionRecordings")).toArray();
    ASSERT_EQ(recordings.size(), 2);
    EXPECT_EQ(recordings[1].toObject().value(QStringLiteral("fbid")).toString(), FRIEND);
    EXPECT_EQ(recordings[1].toObject().value(QStringLiteral("order")).toInt(), 2);
    EXPECT_GE(details.value(QStringLiteral("endDate")).toString(), before);
    EXPECT_EQ(details.value(QStringLiteral("invitees")).toArray().size(), 1);

    const QJsonObject record =
        m_server.Action(QStringLiteral("sessions"), {{QStringLiteral("fbid"), FRIEND}}).Json().array()[0].toObject();
    EXPECT_EQ(record.value(QStringLiteral("sessionParticipantFNameList")).toString(), QStringLiteral("Ada,Ben"));

    EXPECT_EQ(Join(12345).m_body, "false");
    EXPECT_EQ(Message(m_friend, take, {{QStringLiteral("char"), QStringLiteral("999")}}).m_body, "false");
    EXPECT_EQ(Message(m_friend, take, {{QStringLiteral("ssid"), QStringLiteral("1")}}).m_body, "false");
}

TEST_F(Participation, InvitingByFacebookIdTakesOnlyTheHostsFriends)
{
    EXPECT_EQ(m_server.Action(QStringLiteral("addfbidstoinviteelist"),
                              {{QStringLiteral("fbids"), QStringLiteral("555555")}, {QStringLiteral("ssid"), QString::number(m_ssid)}})
                  .m_body,
              "false");
    EXPECT_EQ(m_server.Action(QStringLiteral("addfbidstoinviteelist"),
                              {{QStringLiteral("fbids"), OTHER}, {QStringLiteral("ssid"), QString::number(m_ssid)}})
                  .m_body,
              "1");
    EXPECT_EQ(Message(m_other, MakeTake(1.0)).m_body, "1");
}

TEST_F(Participation, LikesComeFromParticipantsOnceAndUnlikeRemovesThem)
{
    EXPECT_EQ(Like(QStringLiteral("likesession"), OTHER).m_body, "false");
    const QByteArray first = Like(QStringLiteral("likesession"), QString(HOST)).m_body;
    EXPECT_EQ(first.size(), 19) << first.constData(); // YYYY-MM-DD HH:MM:SS
    EXPECT_EQ(Like(QStringLiteral("likesession"), HOST).m_body, first);
    QJsonObject details = Details(m_ssid);
    EXPECT_EQ(details.value(QStringLiteral("endDate")).toString().toUtf8(), first);
    const QJsonArray likes =
        QJsonDocument::fromJson(details.value(QStringLiteral("likes")).toString().toUtf8()).array();
    ASSERT_EQ(likes.size(), 1);
    // The names are the people service's, not what the like or the registration claimed.
    EXPECT_EQ(likes[0].toObject().value(QStringLiteral("fname")).toString(), QStringLiteral("Ada"));

    EXPECT_EQ(Like(QStringLiteral("unlikesession"), HOST).m_body, "1");
    EXPECT_EQ(Details(m_ssid).value(QStringLiteral("likes")).toString(), QStringLiteral("[]"));
    EXPECT_NE(Like(QStringLiteral("likesession"), HOST).m_body, "false");
}

TEST_F(Participation, TakesThatAreNotWholeCheckedFloatsAreRefused)
{
    Join(m_friend);
    const QString take = MakeTake(1.0);
    QString withSpace = take;
    const int plus = int(withSpace.indexOf(QLatin1Char('+')));
    ASSERT_GE(plus, 0);
    withSpace[plus] = QLatin1Char(' ');
    const QString notWhole = QString::fromLatin1(QByteArray(6, 'x').toBase64());
    const QString tooLong = MakeTake(8.5);
    struct Case
    {
        const char* m_why;
        QString m_take;
        QString m_length;
    };
    const Case cases[] = {
        {"length differs", take, QString::number(take.size() - 4)},
        {"not Base64", withSpace, QString::number(withSpace.size())},
        {"not whole floats", notWhole, QString::number(notWhole.size())},
        {"over 8 seconds", tooLong, QString::number(tooLong.size())},
        {"empty", QString(), QStringLiteral("0")},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Message(m_friend, c.m_take, {{QStringLiteral("recbytearraylength"), c.m_length}}).m_body, "false")
            << c.m_why;
        EXPECT_EQ(CreateCard(HOST, {{QStringLiteral("recbytearray"), c.m_take},
                                    {QStringLiteral("recbytearraylength"), c.m_length}})
                      .m_body,
                  "false")
            << c.m_why;
    }
    const QString eight = MakeTake(8.0);
    EXPECT_EQ(Message(m_friend, eight).m_body, "1");
}
