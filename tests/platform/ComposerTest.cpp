/*
 * Checks how a mail or text message goes out as a link: how the link is encoded, what the caller
 * hears back, and how the desktop is asked whether a program takes a scheme. The fixture replaces
 * each composer's opener with one that records the URL and answers from a flag, and it turns the
 * composers' signals into words in one shared log. Tests of the desktop's answer put a shell
 * script named xdg-mime on PATH instead. PATH belongs to the whole process, so each of them
 * restores it before it ends.
 */
#include "NetTestSupport.h"
#include "SocialTestSupport.h"

#include "platform/device/MailComposer.h"
#include "platform/device/SmsComposer.h"
#include "platform/device/WhatsAppContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <optional>

using nettest::WaitUntil;
using platform::ComposerLink;
using platform::MailComposer;
using platform::SmsComposer;

namespace
{
// Decodes the value fully, so it can be compared with the text that went in. An absent field reads
// as an empty string, just as an empty one does.
QString Field(const QUrl& link, const QString& name)
{
    return QUrlQuery(link).queryItemValue(name, QUrl::FullyDecoded);
}

// A stand-in for the desktop's query, first on the path while it lives: it counts its runs and names a program only
// once the test opens its gate.
class GatedQuery
{
public:
    GatedQuery() : m_path(qgetenv("PATH"))
    {
        QFile query(m_bin.filePath(QStringLiteral("xdg-mime")));
        if (!m_bin.isValid() || !query.open(QIODevice::WriteOnly))
            ADD_FAILURE() << "no stand-in for the query";
        // The run is noted before the wait, so Started() is already true while the script still
        // blocks. Both paths go in through one arg() call, so a percent sign in the first cannot
        // be taken for the second placeholder.
        query.write(QStringLiteral("#!/bin/sh\necho run >> '%1'\nwhile [ ! -e '%2' ]; do sleep 0.01; done\n"
                                   "echo mail.desktop\n")
                        .arg(RunsFile(), Gate())
                        .toUtf8());
        query.close();
        query.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Its folder goes in front of the old PATH rather than replacing it, because the script
        // still has to find sleep there.
        qputenv("PATH", m_bin.path().toUtf8() + ':' + m_path);
    }
    // PATH is restored before the members go, so it no longer names the temporary folder when that
    // is deleted.
    ~GatedQuery() { qputenv("PATH", m_path); }
    GatedQuery(const GatedQuery&) = delete;
    GatedQuery& operator=(const GatedQuery&) = delete;

    bool Started() const { return QFile::exists(RunsFile()); }
    void Open() const
    {
        // An empty file is enough, since the script only tests that the gate exists.
        QFile gate(Gate());
        if (!gate.open(QIODevice::WriteOnly))
            ADD_FAILURE() << "the gate cannot be opened";
    }
    int Runs() const
    {
        QFile counted(RunsFile());
        // Each run appends one line, so two runs leave "run\nrun\n" and count as 2. No file yet
        // means no run, hence 0.
        return counted.open(QIODevice::ReadOnly) ? int(counted.readAll().count('\n')) : 0;
    }

private:
    QString Gate() const { return m_bin.filePath(QStringLiteral("gate")); }
    QString RunsFile() const { return m_bin.filePath(QStringLiteral("runs")); }

    QTemporaryDir m_bin;
    QByteArray m_path;
};

class ComposerTest : public SocialStageTest
{
protected:
    void SetUp() override
    {
        SocialStageTest::SetUp();
        // The flag is read when a link is opened, not here, so a test can still make the opener
        // refuse after SetUp.
        for (ComposerLink* link : {&m_mail.Link(), &m_sms.Link()})
            link->m_opener = [this](const QUrl& url)
            {
                m_opened.append(url);
                return m_handlerThere;
            };
        // With one log for all signals, a wrong or a second report shows up in a comparison too.
        // Both composers write "cancelled"; the other words each belong to one of them.
        m_mail.m_sent.Connect(m_owner, [this] { m_log << "sent"; });
        m_mail.m_cancelled.Connect(m_owner, [this] { m_log << "cancelled"; });
        m_mail.m_failed.Connect(m_owner, [this](const QString&) { m_log << "failed"; });
        m_mail.m_saved.Connect(m_owner, [this] { m_log << "saved"; });
        m_sms.m_finished.Connect(m_owner, [this] { m_log << "finished"; });
        m_sms.m_cancelled.Connect(m_owner, [this] { m_log << "cancelled"; });
    }

    platform::Owner m_owner;
    MailComposer m_mail;
    SmsComposer m_sms;
    QList<QUrl> m_opened;
    bool m_handlerThere = true;
    QStringList m_log;
};
} // namespace

TEST_F(ComposerTest, EveryFieldOfTheMailLinkIsEncodedSoThatNoneCanAddAnother)
{
    // The second address loses its leading space, and its "?bcc=" becomes "%3Fbcc%3D", so it stays
    // part of the path instead of starting a field. The line feed in the body goes out as
    // "%0D%0A".
    const QUrl link = MailComposer::MailLink(
        QStringLiteral("Tom & Jerry? =100%"),
        {QStringLiteral("ann@example.com"), QStringLiteral(" bob@example.com?bcc=eve@example.com")},
        QStringLiteral("Hi there,\nsee #1 + more"), false);
    EXPECT_EQ(link.toEncoded(),
              "mailto:ann@example.com,bob@example.com%3Fbcc%3Deve@example.com"
              "?subject=Tom%20%26%20Jerry%3F%20%3D100%25&body=Hi%20there%2C%0D%0Asee%20%231%20%2B%20more");
    // Only subject and body: a bare "&" in the subject would have made a third item.
    EXPECT_EQ(QUrlQuery(link).queryItems().size(), 2);
    EXPECT_EQ(Field(link, QStringLiteral("subject")), "Tom & Jerry? =100%");

    // As HTML, the body loses its tags, "<br>" turns into a line break and "&amp;" into "&". An
    // empty list of recipients leaves the path empty.
    const QUrl html = MailComposer::MailLink(QStringLiteral("Hi"), {},
                                             QStringLiteral("<p>Hi <b>Ann</b><br>Tap &amp; hear</p>"), true);
    EXPECT_EQ(Field(html, QStringLiteral("body")), "Hi Ann\r\nTap & hear");
    EXPECT_EQ(html.path(), "");

    // Left bare, "&k=2" would become a second item and "#now" the link's fragment, and the message
    // would lose both.
    const QUrl sms = SmsComposer::SmsLink(QStringLiteral("Hear it: https://x.example/c?id=1&k=2 #now"));
    EXPECT_EQ(sms.scheme(), "sms");
    EXPECT_EQ(QUrlQuery(sms).queryItems().size(), 1);
    EXPECT_EQ(Field(sms, QStringLiteral("body")), "Hear it: https://x.example/c?id=1&k=2 #now");
}

TEST_F(ComposerTest, TheSheetAsksWhetherItWasSentAndReportsTheAnswer)
{
    struct Case
    {
        bool mail;
        QString button;
        QString report;
    };
    const QList<Case> cases{{true, "Yes, sent", "sent"},
                            {true, "No", "cancelled"},
                            {false, "Yes, sent", "finished"},
                            {false, "No", "cancelled"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE((c.button + ' ' + c.report).toStdString());
        // All four cases share one fixture, so what the last one logged and opened must go first.
        m_log.clear();
        m_opened.clear();
        if (c.mail)
            m_mail.Compose(*m_stage, QStringLiteral("A note"), {QStringLiteral("ann@example.com")},
                           QStringLiteral("Hi"), false);
        else
            m_sms.Compose(*m_stage, QStringLiteral("Hear my note"));
        ASSERT_EQ(m_opened.size(), 1);
        EXPECT_EQ(m_opened[0], c.mail ? MailComposer::MailLink("A note", {"ann@example.com"}, "Hi", false)
                                      : SmsComposer::SmsLink("Hear my note"));
        ASSERT_TRUE(Find(QStringLiteral("sentSheet")));
        // Opening the link is not yet an answer: nothing is reported until a button on the sheet
        // is tapped.
        EXPECT_TRUE(m_log.isEmpty());
        Tap(c.button);
        EXPECT_EQ(m_log, QStringList{c.report});
        EXPECT_FALSE(Find(QStringLiteral("sentSheet")));
    }
}

TEST_F(ComposerTest, WhenNothingTakesTheLinkThereIsNoSheetAndTheMessageWasNotSent)
{
    m_handlerThere = false;
    m_mail.Compose(*m_stage, QStringLiteral("A note"), {}, QStringLiteral("Hi"), false);
    // The report may come on a later turn. Waiting for the mail's before the text message is
    // composed fixes the order of the log. The text message has no failure to report here, so its
    // refusal counts as "cancelled".
    ASSERT_TRUE(WaitUntil([&] { return !m_log.isEmpty(); }));
    m_sms.Compose(*m_stage, QStringLiteral("Hear my note"));
    ASSERT_TRUE(WaitUntil([&] { return m_log.size() == 2; }));
    EXPECT_EQ(m_log, (QStringList{"failed", "cancelled"}));
    EXPECT_FALSE(Find(QStringLiteral("sentSheet")));
}

TEST_F(ComposerTest, AComposerIsThereOnlyWhereTheDesktopNamesAHandlerOfItsScheme)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    // A stand-in for the desktop's query that names a mail program only when asked exactly as a desktop expects.
    QFile query(bin.filePath(QStringLiteral("xdg-mime")));
    ASSERT_TRUE(query.open(QIODevice::WriteOnly));
    // The count of arguments rejects a fourth one, which the comparison of the first three would
    // miss. Since the script exits with 0 either way, the "no" for sms has to come from the empty
    // output.
    query.write("#!/bin/sh\n"
                "[ \"$1 $2 $3\" = 'query default x-scheme-handler/mailto' ] && [ $# -eq 3 ] && echo mail.desktop\n"
                "exit 0\n");
    query.close();
    query.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QByteArray path = qgetenv("PATH");
    // This folder alone is on PATH, so a real xdg-mime cannot answer. The script gets by on what
    // the shell has built in.
    qputenv("PATH", bin.path().toUtf8());
    EXPECT_TRUE(ComposerLink::HandlerRegistered(QStringLiteral("mailto")));
    EXPECT_FALSE(ComposerLink::HandlerRegistered(QStringLiteral("sms")));
    // With no query to run, the answer is no, even for the scheme that had a handler a moment ago.
    QFile::remove(query.fileName());
    EXPECT_FALSE(ComposerLink::HandlerRegistered(QStringLiteral("mailto")));
    qputenv("PATH", path);

    m_mail.Link().m_availability = [] { return false; };
    // Starts out empty so that an answer of false can be told from no answer at all.
    std::optional<bool> available;
    m_mail.CheckAvailable([&](bool there) { available = there; });
    EXPECT_EQ(available, false);
}

TEST_F(ComposerTest, TheDesktopIsAskedOnceARunAndTheScreenNeverWaitsForIt)
{
    GatedQuery query;
    // A scheme of this test alone, since what the desktop said is kept for the whole run.
    ComposerLink link(QStringLiteral("vrtestmail"));
    QList<bool> answers;
    // All three ask while the gate is shut, so they have to share the one run that is under way.
    for (int tap = 0; tap < 3; ++tap)
        link.CheckAvailable([&](bool there) { answers << there; });
    EXPECT_TRUE(answers.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return query.Started(); }));
    query.Open();
    ASSERT_TRUE(WaitUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, QList<bool>({true, true, true}));

    // Later taps have the answer at once, with no query of their own.
    link.CheckAvailable([&](bool there) { answers << there; });
    // Checked without a wait: the fourth answer must come inside the call itself.
    EXPECT_EQ(answers.size(), 4);
    EXPECT_TRUE(answers.back());
    EXPECT_EQ(query.Runs(), 1);
}

TEST_F(ComposerTest, TheFirstWhatsAppShareWaitsForTheDesktopAsAnEventAndIsNotAskedAgain)
{
    GatedQuery query;
    platform::Owner owner;
    bool ready = false;
    platform::WhatsAppContext::WhenKnown(owner, [&] { ready = true; });
    // The gate is still shut, so the callback cannot have come from a finished query.
    EXPECT_FALSE(ready);
    ASSERT_TRUE(WaitUntil([&] { return query.Started(); }));
    query.Open();
    ASSERT_TRUE(WaitUntil([&] { return ready; }));
    // The extension is made from what the desktop said, without a query that would hold up the tap.
    EXPECT_TRUE(platform::WhatsAppContext::Create());
    EXPECT_EQ(query.Runs(), 1);
}
