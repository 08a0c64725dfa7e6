// The main flow over HTTP: registering, occasions, making a card, reaching it by code, the card list.
#include "ServerTest.h"

#include <QDateTime>
#include <QJsonDocument>

TEST_F(ServerTest, RegisterGivesAStableUserAndRepeatsItsFirstAnswerToAResend)
{
    // The order of the fields matters: the test changes the first name below by its index, 1.
    const Form form{{QStringLiteral("fbuid"), HOST}, {QStringLiteral("fname"), QStringLiteral("Ada")},
                    {QStringLiteral("lname"), QStringLiteral("Hart")}, {QStringLiteral("friends"), QString()},
                    {QStringLiteral("action"), QStringLiteral("register")}};
    const QJsonObject first = m_server.Post(QStringLiteral("/php/vemblo.php"), form).Json().object();
    EXPECT_TRUE(first.value(QStringLiteral("newUser")).toBool());
    EXPECT_GT(IdOf(first, "muid"), 0);
    EXPECT_EQ(first.value(QStringLiteral("charID")).toInt(), 101);
    // The same form again gets the whole first answer, with newUser still true, so a client that
    // lost the answer can repeat its request.
    EXPECT_EQ(m_server.Post(QStringLiteral("/php/vemblo.php"), form).Json().object(), first);

    Form later = form;
    // With one field changed the form is no longer a resend. The person is now known, so newUser
    // turns false while muid stays the same.
    later[1].second = QStringLiteral("Adaline");
    const QJsonObject again = m_server.Post(QStringLiteral("/php/vemblo.php"), later).Json().object();
    EXPECT_FALSE(again.value(QStringLiteral("newUser")).toBool());
    EXPECT_EQ(IdOf(again, "muid"), IdOf(first, "muid"));

    EXPECT_EQ(m_server.Action(QStringLiteral("register"), {{QStringLiteral("fbuid"), QStringLiteral("999999")}}).m_body,
              "false");
}

TEST_F(ServerTest, OccasionsAnswerHasTheFieldsTheRecordsRead)
{
    Register(HOST);
    const QJsonObject answer =
        m_server.Action(QStringLiteral("getmooddetails"), {{QStringLiteral("fbid"), HOST}}).Json().object();
    const QJsonArray events = answer.value(QStringLiteral("events")).toArray();
    // Stops the test on a short list, before events[0] is read further down.
    ASSERT_GE(events.size(), 8);
    EXPECT_TRUE(answer.value(QStringLiteral("sessions")).isArray());
    int featured = 0;
    QSet<QString> statuses;
    QSet<QString> planShapes;
    for (const QJsonValue& value : events)
    {
        const QJsonObject event = value.toObject();
        const QString featuredText = event.value(QStringLiteral("featured")).toString();
        // The flag is a text, not a JSON boolean. For a real boolean toString() would give an
        // empty string, and this would fail.
        ASSERT_TRUE(featuredText == QStringLiteral("true") || featuredText == QStringLiteral("false"));
        // The comparison adds 1 for "true" and 0 otherwise.
        featured += featuredText == QStringLiteral("true");
        statuses.insert(event.value(QStringLiteral("status")).toString());
        // The moods are a JSON text inside the JSON, with one mood of the recording package.
        const QJsonArray moods = QJsonDocument::fromJson(event.value(QStringLiteral("moods")).toString().toUtf8())
                                     .object()
                                     .value(QStringLiteral("moods"))
                                     .toArray();
        // Also catches a moods text that does not parse: it ends as an empty array, and the test
        // stops before moods[0] is read.
        ASSERT_EQ(moods.size(), 1);
        EXPECT_EQ(moods[0].toObject().value(QStringLiteral("packagename")).toString(), QStringLiteral("recordamessage"));
        planShapes.insert(moods[0].toObject().value(QStringLiteral("plancriteria")).toString());
        const QString icon = event.value(QStringLiteral("icon")).toString();
        ASSERT_TRUE(icon.endsWith(QStringLiteral(".png")));
        EXPECT_EQ(m_server.Get(icon).m_contentType, "image/png") << icon.toStdString();
        // The large icon lies beside the small one: chopped(4) takes off ".png", so "a.png"
        // becomes "a_l.png". The check of the ending above is what makes cutting four characters
        // right.
        EXPECT_EQ(m_server.Get(icon.chopped(4) + QStringLiteral("_l.png")).m_status, 200);
        EXPECT_EQ(m_server.Get(event.value(QStringLiteral("imgurl")).toString()).m_contentType, "image/jpeg");
    }
    EXPECT_EQ(events[0].toObject().value(QStringLiteral("id")).toInt(), 1);
    EXPECT_GE(featured, 3);
    // Sets are compared whole, so a status that no event has fails the test, and so does one not
    // named here.
    EXPECT_EQ(statuses, (QSet<QString>{QStringLiteral("active"), QStringLiteral("new"), QStringLiteral("inactive"),
                                       QStringLiteral("expired")}));
    EXPECT_TRUE(planShapes.contains(QStringLiteral("tlodetails,sessionname,enddate")));
    EXPECT_TRUE(planShapes.contains(QStringLiteral("sessionname")));
    // OTHER has not been registered in this test, and the answer is the bare word false instead of
    // an object with empty lists.
    EXPECT_EQ(m_server.Action(QStringLiteral("getmooddetails"), {{QStringLiteral("fbid"), OTHER}}).m_body, "false");
}

TEST_F(ServerTest, NewCardCanBeReachedByIdCodeAndListWithTheRecordShapes)
{
    const qint64 muid = Register(HOST);
    const QJsonObject created = CreateCard(HOST).Json().object();
    const qint64 ssid = IdOf(created, "ssid");
    ASSERT_GT(ssid, 0);
    const QString code = created.value(QStringLiteral("sscode")).toString();
    EXPECT_EQ(code.size(), 6);
    // This is the four-letter text "null". A JSON null would read as an empty string here and
    // fail.
    EXPECT_EQ(created.value(QStringLiteral("sessionCustomData")).toString(), QStringLiteral("null"));
    // fromString() gives an invalid date for text that does not fit the pattern, an empty one
    // included, so this checks presence and format together.
    EXPECT_TRUE(QDateTime::fromString(created.value(QStringLiteral("ssStartTime")).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
    EXPECT_EQ(created.value(QStringLiteral("html5PlayerLink")).toString(), m_server.Url() + QStringLiteral("/card/") + code);

    const QJsonObject details = Details(ssid);
    EXPECT_EQ(details.value(QStringLiteral("sessionStatus")).toString(), QStringLiteral("published"));
    EXPECT_EQ(IdOf(details, "hostMUID"), muid);
    EXPECT_EQ(details.value(QStringLiteral("tloFirstName")).toString(), QStringLiteral("Chloe"));
    EXPECT_EQ(details.value(QStringLiteral("eventID")).toInt(), 1);
    // The likes are a JSON text inside the JSON, so no likes is the string "[]" and not an empty
    // array.
    EXPECT_EQ(details.value(QStringLiteral("likes")).toString(), QStringLiteral("[]"));
    const QJsonArray recordings = details.value(QStringLiteral("sessionRecordings")).toArray();
    ASSERT_EQ(recordings.size(), 1);
    const QJsonObject recording = recordings[0].toObject();
    // The numbers in a recording are texts, whereas the charID in the answer to a registration is
    // read as a JSON number. toString() would return an empty string for a number.
    EXPECT_EQ(recording.value(QStringLiteral("charID")).toString(), QStringLiteral("101"));
    EXPECT_EQ(recording.value(QStringLiteral("bgID")).toString(), QStringLiteral("201"));
    EXPECT_EQ(recording.value(QStringLiteral("rectype")).toString(), QStringLiteral("solo"));
    const HttpResult voice = m_server.Get(recording.value(QStringLiteral("url")).toString());
    EXPECT_EQ(voice.m_contentType, "audio/mpeg");
    EXPECT_GT(voice.m_body.size(), 1000);

    // Codes are found whatever the case of their letters, and the answer equals that of the
    // look-up by id, field for field.
    EXPECT_EQ(m_server.Action(QStringLiteral("validatecode"), {{QStringLiteral("code"), code.toLower()}}).Json().object(),
              details);
    // Six characters long like a real code, so it is not refused for its length.
    EXPECT_EQ(m_server.Action(QStringLiteral("validatecode"), {{QStringLiteral("code"), QStringLiteral("NOPE12")}}).m_body,
              "false");

    const QJsonArray list =
        m_server.Action(QStringLiteral("sessions"), {{QStringLiteral("fbid"), HOST}}).Json().array();
    ASSERT_EQ(list.size(), 1);
    const QJsonObject record = list[0].toObject();
    // The card's number, called ssid when the card is made, appears in the list as iSessionID.
    EXPECT_EQ(IdOf(record, "iSessionID"), ssid);
    // The host is the only participant of a new card: each of the three lists holds a single
    // entry, with no separator.
    EXPECT_EQ(record.value(QStringLiteral("sessionParticipantMUIDList")).toString(), QString::number(muid));
    EXPECT_EQ(record.value(QStringLiteral("sessionParticipantFNameList")).toString(), QStringLiteral("Ada"));
    EXPECT_EQ(record.value(QStringLiteral("sessionParticipantFBIDList")).toString(), HOST);
    EXPECT_EQ(record.value(QStringLiteral("strCustomSessionData")).toString(), QStringLiteral("null"));
    EXPECT_TRUE(record.value(QStringLiteral("likes")).isString());
    EXPECT_EQ(record.value(QStringLiteral("status")).toString(), QStringLiteral("published"));
}

TEST_F(ServerTest, ACardForALaterDayStaysActiveUntilThen)
{
    Register(HOST);
    // Three days ahead is still a later day in every time zone, so the offset cannot make the card
    // due at once.
    const QString later = QDateTime::currentDateTimeUtc().addDays(3).toString(QStringLiteral("dd-MM-yyyy"));
    const qint64 ssid =
        IdOf(CreateCard(HOST, {{QStringLiteral("whentosend"), QStringLiteral("later")}, {QStringLiteral("date"), later}})
                 .Json()
                 .object(),
             "ssid");
    EXPECT_EQ(Details(ssid).value(QStringLiteral("sessionStatus")).toString(), QStringLiteral("active"));
    // The recipient does not see it, nor take part, before it is sent.
    Register(QStringLiteral("1003"));
    // Asks the server anew on each call, because the list is compared before and after the second
    // card is made.
    const auto recipientCards = [&] {
        return m_server.Action(QStringLiteral("sessions"), {{QStringLiteral("fbid"), QStringLiteral("1003")}}).Json().array();
    };
    EXPECT_TRUE(recipientCards().isEmpty());
    // Knowing the card's number is not enough: the recipient's like is refused while the card
    // waits.
    EXPECT_EQ(m_server.Action(QStringLiteral("likesession"),
                              {{QStringLiteral("fbid"), QStringLiteral("1003")}, {QStringLiteral("ssid"), QString::number(ssid)}})
                  .m_body,
              "false");

    // With "today" the card is published at once, even though the date sent with it is
    // yesterday's.
    const QString past = QDateTime::currentDateTimeUtc().addDays(-1).toString(QStringLiteral("dd-MM-yyyy"));
    const qint64 sent =
        IdOf(CreateCard(HOST, {{QStringLiteral("whentosend"), QStringLiteral("today")}, {QStringLiteral("date"), past},
                               {QStringLiteral("zone"), QStringLiteral("5:30")}})
                 .Json()
                 .object(),
             "ssid");
    EXPECT_EQ(Details(sent).value(QStringLiteral("sessionStatus")).toString(), QStringLiteral("published"));
    // One card, not two: the waiting card stays hidden beside the published one. The next check
    // tells which of them is shown.
    ASSERT_EQ(recipientCards().size(), 1);
    EXPECT_EQ(IdOf(recipientCards()[0].toObject(), "iSessionID"), sent);
}

TEST_F(ServerTest, CardRequestsNamingWhatDoesNotExistAreRefused)
{
    Register(HOST);
    // Each row holds the changes to one card request and has a single fault, so a refusal can be
    // traced to it. Asset 201 exists but is a background, not a character; 31-02-2027 has the
    // right form but is no real day. The date and zone rows also set whentosend to "later".
    const Form bad[] = {
        {{QStringLiteral("hostFBID"), OTHER}},          {{QStringLiteral("moodID"), QStringLiteral("999")}},
        {{QStringLiteral("tloFBID"), QStringLiteral("424242")}}, {{QStringLiteral("charselected"), QStringLiteral("201")}},
        {{QStringLiteral("bgselected"), QStringLiteral("299")}}, {{QStringLiteral("whentosend"), QStringLiteral("soon")}},
        {{QStringLiteral("date"), QStringLiteral("31-02-2027")}, {QStringLiteral("whentosend"), QStringLiteral("later")}},
        {{QStringLiteral("zone"), QStringLiteral("Mars")}, {QStringLiteral("date"), QStringLiteral("01-01-2030")},
         {QStringLiteral("whentosend"), QStringLiteral("later")}},
    };
    // A failure is labelled with the first field of its row, so a new row should put its faulty
    // field first.
    for (const Form& changes : bad)
        EXPECT_EQ(CreateCard(HOST, changes).m_body, "false") << changes[0].first.toStdString();
    EXPECT_EQ(m_server.Action(QStringLiteral("getsessiondetails"), {{QStringLiteral("sessionid"), QStringLiteral("12345")}})
                  .m_body,
              "false");
    EXPECT_EQ(m_server.Action(QStringLiteral("getassetlist"), {{QStringLiteral("moodid"), QStringLiteral("7")}}).m_body,
              "false");
    EXPECT_EQ(m_server.Action(QStringLiteral("nosuchaction"), {}).m_body, "false");
    // Sent as a raw body, since encoding it as a form would turn the percent sign into a valid
    // escape. "%zz" is not one, as z is no hexadecimal digit.
    EXPECT_EQ(m_server.PostBody(QStringLiteral("/php/vemblo.php"), "action=sessions&fbid=%zz").m_body, "false");
}

TEST_F(ServerTest, AResentCardFormMakesNoSecondCard)
{
    Register(HOST);
    // The form is built once and sent twice, so both requests carry the same fields and the same
    // recording.
    const Form form = CardForm(HOST, MakeTake(2.0));
    const HttpResult first = m_server.Action(QStringLiteral("createsession"), form);
    const HttpResult again = m_server.Action(QStringLiteral("createsession"), form);
    EXPECT_EQ(again.m_body, first.m_body);
    // Equal answers alone could hide a second card, so the host's list is counted too.
    EXPECT_EQ(m_server.Action(QStringLiteral("sessions"), {{QStringLiteral("fbid"), HOST}}).Json().array().size(), 1);
}

TEST_F(ServerTest, FriendsListsAreStoredAndUpdatedByTheirOwner)
{
    const qint64 muid = Register(HOST);
    // The list travels as JSON text within one form field. The birthdate in it is the value that
    // the update below replaces.
    const QString friends =
        QStringLiteral(R"({"data":[{"FBID":"1002","FirstName":"Ben","LastName":"Okafor","EmailID":"","Gender":"male",)"
                       R"("HasInstalled":false,"Birthdate":"01/01/1901","ImageURL":"","UsrImgBitmapData":null}]})");
    EXPECT_EQ(m_server.Action(QStringLiteral("registeruserfriends"),
                              {{QStringLiteral("muid"), QString::number(muid)}, {QStringLiteral("friends"), friends}})
                  .m_body,
              "1");
    QString updated = friends;
    updated.replace(QStringLiteral("01/01/1901"), QStringLiteral("07/02/1988"));
    EXPECT_EQ(m_server.Action(QStringLiteral("updatefriendsdetails"), {{QStringLiteral("friends"), updated}}).m_body, "1");
    // The stored list holds only 1002, so an update for 1011 finds no friend to change and is
    // refused.
    EXPECT_EQ(m_server.Action(QStringLiteral("updatefriendsdetails"),
                              {{QStringLiteral("friends"), QStringLiteral(R"({"data":[{"FBID":"1011"}]})")}})
                  .m_body,
              "false");
    EXPECT_EQ(m_server.Action(QStringLiteral("registeruseractivity"), {{QStringLiteral("muid"), QString::number(muid)}})
                  .m_body,
              "1");
    // The same request as above with a muid that was not handed out here, which shows that the "1"
    // depends on the user.
    EXPECT_EQ(m_server.Action(QStringLiteral("registeruseractivity"), {{QStringLiteral("muid"), QStringLiteral("77")}})
                  .m_body,
              "false");
}
