// Who may add a message or a like to a card, and what a message or a like changes.
#include "ServerTest.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMap>
#include <QSet>

// Drives a card through the server's actions and reads back what each one changed. The fixture
// registers three people and lets the host create a card, whose id is kept in m_ssid. The helpers
// that send a message, a like or an invitation read m_ssid when they are called, so giving it
// another id turns them all to another card. They hand back the raw answer, where "false" means
// refused, and the tests then compare the card's details with the card lists of the people
// concerned.
class Participation : public ServerTest
{
protected:
    // An override replaces the base class's SetUp, so that one has to be called by hand, and
    // first, before m_server is used. A failed assertion here makes GoogleTest skip the test's
    // body, so no test runs without a card.
    void SetUp() override
    {
        ServerTest::SetUp();
        m_host = Register(HOST);
        m_friend = Register(FRIEND);
        m_other = Register(OTHER);
        m_ssid = IdOf(CreateCard(HOST).Json().object(), "ssid");
        ASSERT_GT(m_ssid, 0);
    }

    // Builds a complete, valid message and then overwrites single fields, so a test names only
    // what it wants to spoil. The length is the number of characters in the encoded text, not of
    // the bytes it stands for. It is worked out from the take argument, so a test of a wrong
    // length has to pass recbytearraylength in the changes.
    HttpResult Message(qint64 muid, const QString& take, const Form& changes = {})
    {
        Form form{{QStringLiteral("ssid"), QString::number(m_ssid)}, {QStringLiteral("muid"), QString::number(muid)},
                  {QStringLiteral("char"), QStringLiteral("102")},    {QStringLiteral("bg"), QStringLiteral("202")},
                  {QStringLiteral("moodid"), QStringLiteral("101")},  {QStringLiteral("wavbytearray"), take},
                  {QStringLiteral("recbytearraylength"), QString::number(take.size())},
                  {QStringLiteral("recordingtype"), QStringLiteral("solo")}};
        for (const auto& [name, value] : changes)
        {
            // Only fields already in the form are replaced. A name that is not there is passed
            // over without a word, so a misspelt change sends the valid form.
            for (auto& field : form)
            {
                if (field.first == name)
                    field.second = value;
            }
        }
        return m_server.Action(QStringLiteral("handlevoicedata"), form);
    }

    // Serves both likesession and unlikesession. The names sent are false on purpose: the likes
    // test expects the stored like to say Ada all the same.
    HttpResult Like(const QString& action, const QString& fbid)
    {
        return m_server.Action(action, {{QStringLiteral("fbid"), fbid},
                                        {QStringLiteral("ssid"), QString::number(m_ssid)},
                                        {QStringLiteral("fname"), QStringLiteral("Mallory")},
                                        {QStringLiteral("lname"), QStringLiteral("Spoof")}});
    }

    // Invites by muid, where the like goes by fbid; both ids belong to the same registered person.
    HttpResult Join(qint64 muid)
    {
        return m_server.Action(QStringLiteral("addtoinviteelist"),
                               {{QStringLiteral("ssid"), QString::number(m_ssid)}, {QStringLiteral("muid"), QString::number(muid)}});
    }

    // GoogleTest builds a new fixture for each test, so these ids are not carried from one test to
    // the next.
    qint64 m_host = -1;
    qint64 m_friend = -1;
    qint64 m_other = -1;
    qint64 m_ssid = -1;
};

TEST_F(Participation, OnlySomeoneWhoMayTakePartAddsAMessage)
{
    const QString take = MakeTake(3.0);
    // The friend is registered but not yet invited, and registration alone does not let anyone add
    // a message.
    EXPECT_EQ(Message(m_friend, take).m_body, "false");
    EXPECT_EQ(Join(m_friend).m_body, "1");
    // Joining again is answered like the first time, yet the details further down must still show
    // a single invitee.
    EXPECT_EQ(Join(m_friend).m_body, "1");
    // Taken before the message, to show that the card's end date never moves backwards. The dates
    // are compared as text, which works because year, month and day come first. Equality is
    // allowed, since both may fall within the same second.
    const QString before = Details(m_ssid).value(QStringLiteral("endDate")).toString();
    EXPECT_EQ(Message(m_friend, take).m_body, "1");
    EXPECT_EQ(Message(m_friend, take).m_body, "1"); // the same form again: no second message

    const QJsonObject details = Details(m_ssid);
    const QJsonArray recordings = details.value(QStringLiteral("sessionRecordings")).toArray();
    // One recording came with the card when the host created it and one is the friend's. The
    // repeated form adds none, otherwise there would be three.
    ASSERT_EQ(recordings.size(), 2);
    EXPECT_EQ(recordings[1].toObject().value(QStringLiteral("fbid")).toString(), FRIEND);
    EXPECT_EQ(recordings[1].toObject().value(QStringLiteral("order")).toInt(), 2);
    EXPECT_GE(details.value(QStringLiteral("endDate")).toString(), before);
    EXPECT_EQ(details.value(QStringLiteral("invitees")).toArray().size(), 1);

    // The friend takes part in this one card only, so the first record is the right one. The names
    // follow the order of the messages, host first.
    const QJsonObject record =
        m_server.Action(QStringLiteral("sessions"), {{QStringLiteral("fbid"), FRIEND}}).Json().array()[0].toObject();
    EXPECT_EQ(record.value(QStringLiteral("sessionParticipantFNameList")).toString(), QStringLiteral("Ada,Ben"));

    EXPECT_EQ(Join(12345).m_body, "false");
    // The same form unchanged would be answered with "1" as a repeat, so these two refusals come
    // from the one altered field and not from a missing right to take part.
    EXPECT_EQ(Message(m_friend, take, {{QStringLiteral("char"), QStringLiteral("999")}}).m_body, "false");
    EXPECT_EQ(Message(m_friend, take, {{QStringLiteral("ssid"), QStringLiteral("1")}}).m_body, "false");
}

TEST_F(Participation, InvitingByFacebookIdTakesOnlyTheHostsFriends)
{
    // An id that is not among the host's friends is refused.
    EXPECT_EQ(m_server.Action(QStringLiteral("addfbidstoinviteelist"),
                              {{QStringLiteral("fbids"), QStringLiteral("555555")}, {QStringLiteral("ssid"), QString::number(m_ssid)}})
                  .m_body,
              "false");
    EXPECT_EQ(m_server.Action(QStringLiteral("addfbidstoinviteelist"),
                              {{QStringLiteral("fbids"), OTHER}, {QStringLiteral("ssid"), QString::number(m_ssid)}})
                  .m_body,
              "1");
    // No Join was made for this person, so the invitation by Facebook id must itself give the
    // right to add a message.
    EXPECT_EQ(Message(m_other, MakeTake(1.0)).m_body, "1");
}

TEST_F(Participation, LikesComeFromParticipantsOnceAndUnlikeRemovesThem)
{
    // This person has not been invited to the card. The host, just below, needs no invitation.
    EXPECT_EQ(Like(QStringLiteral("likesession"), OTHER).m_body, "false");
    const QByteArray first = Like(QStringLiteral("likesession"), QString(HOST)).m_body;
    EXPECT_EQ(first.size(), 19) << first.constData(); // YYYY-MM-DD HH:MM:SS
    // A second like returns the time of the first one, so it neither adds an entry nor renews the
    // old one.
    EXPECT_EQ(Like(QStringLiteral("likesession"), HOST).m_body, first);
    QJsonObject details = Details(m_ssid);
    // A like counts as a change of the card: its time becomes the end date.
    EXPECT_EQ(details.value(QStringLiteral("endDate")).toString().toUtf8(), first);
    // The likes are a JSON array carried as text inside the JSON answer, so they have to be parsed
    // a second time.
    const QJsonArray likes =
        QJsonDocument::fromJson(details.value(QStringLiteral("likes")).toString().toUtf8()).array();
    ASSERT_EQ(likes.size(), 1);
    // The names are the people service's, not what the like or the registration claimed.
    EXPECT_EQ(likes[0].toObject().value(QStringLiteral("fname")).toString(), QStringLiteral("Ada"));

    EXPECT_EQ(Like(QStringLiteral("unlikesession"), HOST).m_body, "1");
    // With no likes left the field is the text of an empty array, not an empty string.
    EXPECT_EQ(Details(m_ssid).value(QStringLiteral("likes")).toString(), QStringLiteral("[]"));
    // After the removal a new like is accepted. Its time is not compared, as it may fall in the
    // same second as the first.
    EXPECT_NE(Like(QStringLiteral("likesession"), HOST).m_body, "false");
}

TEST_F(Participation, TakesThatAreNotWholeCheckedFloatsAreRefused)
{
    // The friend joins first, so that the refusals below are due to the take and not to the
    // person.
    Join(m_friend);
    const QString take = MakeTake(1.0);
    QString withSpace = take;
    // The test needs a take with a plus sign in it. The assertion stops it here if there is none,
    // before a negative index is used.
    const int plus = int(withSpace.indexOf(QLatin1Char('+')));
    ASSERT_GE(plus, 0);
    // A form decoder reads a bare plus sign as a space, so this is what a take looks like when it
    // was sent without escaping. One character replaces another, so the length still agrees and
    // only the Base64 check can refuse it.
    withSpace[plus] = QLatin1Char(' ');
    // Six bytes make eight Base64 characters without padding, so the text is valid, but at four
    // bytes a float it holds one and a half floats.
    const QString notWhole = QString::fromLatin1(QByteArray(6, 'x').toBase64());
    const QString tooLong = MakeTake(8.5);
    struct Case
    {
        const char* m_why;
        QString m_take;
        QString m_length;
    };
    // Apart from the first case, the stated length is the true one, so each case has a single
    // fault. The first states four characters too few for a take that is otherwise good.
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
        // The same bad take is offered as the recording of a new card, where its field is called
        // recbytearray instead of wavbytearray. Both ways in must refuse it.
        EXPECT_EQ(CreateCard(HOST, {{QStringLiteral("recbytearray"), c.m_take},
                                    {QStringLiteral("recbytearraylength"), c.m_length}})
                      .m_body,
                  "false")
            << c.m_why;
    }
    // Exactly eight seconds is still allowed, while 8.5 was refused above. Its acceptance also
    // shows that the friend could add messages all along.
    const QString eight = MakeTake(8.0);
    EXPECT_EQ(Message(m_friend, eight).m_body, "1");
}

// Every record of a person's card list says what the card's own details say, whoever made, joined, recorded in or
// liked the card, and the list holds exactly the person's cards, latest change first.
TEST_F(Participation, EachCardOfAPersonsListAgreesWithItsDetails)
{
    const QString take = MakeTake(1.0);
    // Kept apart because m_ssid is given the friend's card further down.
    const qint64 hosted = m_ssid;
    ASSERT_EQ(Join(m_friend).m_body, "1");
    ASSERT_EQ(Message(m_friend, take).m_body, "1");
    ASSERT_EQ(Join(m_other).m_body, "1");
    // A chorus recording is a message of the card, but the lists of participants leave it out, so
    // this person's name must not turn up there.
    ASSERT_EQ(Message(m_other, take, {{QStringLiteral("recordingtype"), QStringLiteral("chorus")}}).m_body, "1");
    ASSERT_NE(Like(QStringLiteral("likesession"), FRIEND).m_body, "false");
    // The friend's card, which the host joins and likes.
    const qint64 joined = m_ssid = IdOf(CreateCard(FRIEND).Json().object(), "ssid");
    ASSERT_EQ(Join(m_host).m_body, "1");
    ASSERT_NE(Like(QStringLiteral("likesession"), HOST).m_body, "false");
    // The host's card for a later day: its recipient does not see it yet.
    const QString later = QDateTime::currentDateTimeUtc().addDays(3).toString(QStringLiteral("dd-MM-yyyy"));
    // The id goes into its own variable only, so m_ssid stays on the friend's card.
    const qint64 waiting = IdOf(CreateCard(HOST, {{QStringLiteral("whentosend"), QStringLiteral("later")},
                                                  {QStringLiteral("date"), later},
                                                  {QStringLiteral("tloFBID"), OTHER}})
                                    .Json()
                                    .object(),
                                "ssid");

    // The cards each person must see, no more and no fewer. The third person is the recipient of
    // the waiting card but has only the hosted one here, because the waiting card is not due yet.
    const QMap<QString, QSet<qint64>> cardsOf{
        {HOST, {hosted, joined, waiting}}, {FRIEND, {hosted, joined}}, {OTHER, {hosted}}};
    // Keys of the record and of the details that hold the same thing.
    const std::pair<const char*, const char*> same[] = {{"strSessionName", "sessionName"},
                                                        {"sessionCode", "sessionCode"},
                                                        {"status", "sessionStatus"},
                                                        {"iHostMUID", "hostMUID"},
                                                        {"strHostFBID", "hostFBID"},
                                                        {"strHostFirstName", "hostFirstName"},
                                                        {"strHostLastName", "hostLastName"},
                                                        {"tlofbid", "tloFBID"},
                                                        {"tlofirstname", "tloFirstName"},
                                                        {"tlolastname", "tloLastName"},
                                                        {"iMoodID", "moodID"},
                                                        {"strStartTime", "startDate"},
                                                        {"strEndTime", "endDate"},
                                                        {"likes", "likes"}};
    for (const auto& [person, expected] : cardsOf.asKeyValueRange())
    {
        const QJsonArray list =
            m_server.Action(QStringLiteral("sessions"), {{QStringLiteral("fbid"), person}}).Json().array();
        // The other action wraps the same list in an object. Comparing the arrays covers the order
        // of the records as well as their contents.
        EXPECT_EQ(m_server.Action(QStringLiteral("getmooddetails"), {{QStringLiteral("fbid"), person}})
                      .Json()
                      .object()
                      .value(QStringLiteral("sessions"))
                      .toArray(),
                  list);
        QSet<qint64> listed;
        // Sorts after any real date as text, because such a date starts with a smaller digit, so
        // the first record passes.
        QString previousEnd = QStringLiteral("9999");
        for (const QJsonValue& value : list)
        {
            const QJsonObject record = value.toObject();
            const qint64 ssid = IdOf(record, "iSessionID");
            listed.insert(ssid);
            const QJsonObject details = Details(ssid);
            // Whole JSON values are compared, so a number on one side and the same number as text
            // on the other would differ.
            for (const auto& [recordKey, detailsKey] : same)
                EXPECT_EQ(record.value(QLatin1String(recordKey)), details.value(QLatin1String(detailsKey)))
                    << person.toStdString() << " " << ssid << " " << recordKey;
            // The record holds the invitees as one comma-separated text, in the order of the
            // details; with no invitees both sides are empty.
            QStringList invitees;
            for (const QJsonValue& invitee : details.value(QStringLiteral("invitees")).toArray())
                invitees << invitee.toObject().value(QStringLiteral("fbid")).toString();
            EXPECT_EQ(record.value(QStringLiteral("sessionInviteeList")).toString(), invitees.join(QLatin1Char(',')));
            // Rebuilds the four participant lists from the card's messages. They run in step: the
            // same position in each belongs to the same message.
            QStringList firsts, lasts, muids, fbids;
            for (const QJsonValue& message : details.value(QStringLiteral("sessionRecordings")).toArray())
            {
                const QJsonObject m = message.toObject();
                // Only solo messages count as participation; the chorus recording made above is
                // skipped here.
                if (m.value(QStringLiteral("rectype")).toString() != QStringLiteral("solo"))
                    continue;
                firsts << m.value(QStringLiteral("fname")).toString();
                lasts << m.value(QStringLiteral("lname")).toString();
                muids << QString::number(IdOf(m, "muid"));
                fbids << m.value(QStringLiteral("fbid")).toString();
            }
            EXPECT_EQ(record.value(QStringLiteral("sessionParticipantFNameList")).toString(),
                      firsts.join(QLatin1Char(',')));
            EXPECT_EQ(record.value(QStringLiteral("sessionParticipantLNameList")).toString(),
                      lasts.join(QLatin1Char(',')));
            EXPECT_EQ(record.value(QStringLiteral("sessionParticipantMUIDList")).toString(),
                      muids.join(QLatin1Char(',')));
            EXPECT_EQ(record.value(QStringLiteral("sessionParticipantFBIDList")).toString(),
                      fbids.join(QLatin1Char(',')));
            // Of the cards in these lists only the one for a later day is still waiting.
            EXPECT_EQ(record.value(QStringLiteral("timeHasElapsed")).toBool(), ssid != waiting);
            const QString end = record.value(QStringLiteral("strEndTime")).toString();
            // Two cards may have changed within the same second, so equal dates are allowed.
            EXPECT_LE(end, previousEnd);
            previousEnd = end;
        }
        // Comparing sets catches a missing card as well as one that belongs to somebody else.
        EXPECT_EQ(listed, expected) << person.toStdString();
    }
    // The host's card holds both the host's and the friend's message, the other's chorus left out.
    const QJsonArray hostList =
        m_server.Action(QStringLiteral("sessions"), {{QStringLiteral("fbid"), HOST}}).Json().array();
    // The host has three cards, so the wanted one is looked up by its id and not by its place in
    // the list.
    for (const QJsonValue& value : hostList)
    {
        if (IdOf(value.toObject(), "iSessionID") != hosted)
            continue;
        EXPECT_EQ(value.toObject().value(QStringLiteral("sessionParticipantFBIDList")).toString(),
                  HOST + QLatin1Char(',') + FRIEND);
    }
}

// A person's card list is kept between asks; every kind of change to what it shows must reach the next answer.
TEST_F(Participation, EveryChangeToAPersonsCardsIsInTheirNextList)
{
    // Both actions show the cards, and each answer could go stale on its own, so every step checks
    // the two.
    const QStringList listActions{QStringLiteral("sessions"), QStringLiteral("getmooddetails")};
    const auto recordsOf = [this](const QString& action)
    {
        const QJsonDocument answer = m_server.Action(action, {{QStringLiteral("fbid"), FRIEND}}).Json();
        // One action answers with a bare array and the other with an object that holds it; both
        // are brought to the same form.
        return answer.isArray() ? answer.array() : answer.object().value(QStringLiteral("sessions")).toArray();
    };
    const auto cardOf = [](const QJsonArray& records, qint64 ssid)
    {
        for (const QJsonValue& record : records)
        {
            if (IdOf(record.toObject(), "iSessionID") == ssid)
                return record.toObject();
        }
        // A card that is not listed gives an empty object, whose fields read as empty text, so the
        // checks below need no special case.
        return QJsonObject();
    };
    // Returns a reader for one field of the current card. It holds its own copy of cardOf and the
    // key, and looks at m_ssid only when it is called.
    const auto field = [this, cardOf](const char* key)
    {
        return [this, cardOf, key](const QJsonArray& records)
        { return cardOf(records, m_ssid).value(QLatin1String(key)).toString(); };
    };
    const QString take = MakeTake(1.0);
    // A change, and a test of the list that must be false before it and true after it.
    struct Step
    {
        const char* m_change;
        std::function<QByteArray()> m_make;
        std::function<bool(const QJsonArray&)> m_shown;
    };
    // The order matters, because each step builds on the ones before. The friend must be invited
    // before sending a message or a like, and the unlike shows nothing unless the like is there.
    // The last step counts two cards: the host's and the friend's own.
    const Step steps[] = {
        {"invited to a card", [this] { return Join(m_friend).m_body; },
         [&](const QJsonArray& records) { return !cardOf(records, m_ssid).isEmpty(); }},
        {"someone else invited to it",
         [this]
         {
             return m_server
                 .Action(QStringLiteral("addfbidstoinviteelist"),
                         {{QStringLiteral("fbids"), OTHER}, {QStringLiteral("ssid"), QString::number(m_ssid)}})
                 .m_body;
         },
         [&](const QJsonArray& records) { return field("sessionInviteeList")(records).contains(OTHER); }},
        {"a message", [&] { return Message(m_friend, take).m_body; },
         [&](const QJsonArray& records) { return field("sessionParticipantFBIDList")(records).contains(FRIEND); }},
        {"a like", [this] { return Like(QStringLiteral("likesession"), FRIEND).m_body; },
         [&](const QJsonArray& records) { return field("likes")(records).contains(FRIEND); }},
        {"an unlike", [this] { return Like(QStringLiteral("unlikesession"), FRIEND).m_body; },
         [&](const QJsonArray& records) { return !field("likes")(records).contains(FRIEND); }},
        {"a card of one's own", [this] { return CreateCard(FRIEND).m_body; },
         [](const QJsonArray& records) { return records.size() == 2; }},
    };
    for (const Step& step : steps)
    {
        for (const QString& action : listActions)
        {
            // Asked twice, so that the second answer is the one kept.
            recordsOf(action);
            // The change must not show yet, or its appearance afterwards would prove nothing.
            ASSERT_FALSE(step.m_shown(recordsOf(action))) << step.m_change << " " << action.toStdString();
        }
        // The change is made once, after both lists have been asked for, so neither of them may go
        // on giving its earlier answer.
        ASSERT_NE(step.m_make(), "false") << step.m_change;
        for (const QString& action : listActions)
            EXPECT_TRUE(step.m_shown(recordsOf(action))) << step.m_change << " " << action.toStdString();
    }

    // A kept answer is byte for byte what a server that has kept nothing answers.
    const auto answers = [&]
    {
        QList<QByteArray> bodies;
        for (const QString& action : listActions)
            bodies << m_server.Action(action, {{QStringLiteral("fbid"), FRIEND}}).m_body;
        return bodies;
    };
    QList<QByteArray> kept = answers();
    // Read before the restart, since afterwards Url() gives the new address.
    const QByteArray keptUrl = m_server.Url().toUtf8();
    ASSERT_TRUE(m_server.Restart());
    // The restarted server listens on another port, which its links name.
    for (QByteArray& answer : kept)
        answer.replace(keptUrl, m_server.Url().toUtf8());
    // The comparison also needs the cards, messages and invitations to outlast the restart.
    EXPECT_EQ(answers(), kept);
}
