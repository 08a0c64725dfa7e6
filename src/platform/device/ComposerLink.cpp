/*
 * Finds out whether the desktop has a program for a link scheme, hands links to it and asks the
 * user how it went. Answers are held per scheme in one static map for the whole run; callers that
 * come before the first answer queue there and are all served by one process. Opening a link does
 * not consult that map: it depends only on the scheme matching and the opener's result. The
 * asynchronous query needs a running event loop, and the map has no lock, so the checks belong on
 * that loop's thread.
 */
#include "platform/device/ComposerLink.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <map>
#include <optional>
#include <vector>

Q_LOGGING_CATEGORY(lcComposer, "vr.device.composer")

namespace platform
{

namespace
{
const QString HANDLER_QUERY = QStringLiteral("xdg-mime");

QStringList HandlerQueryArguments(const QString& scheme)
{
    // Fixed arguments, the program started directly: nothing is read by a shell.
    return {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme};
}

// Call it once, after the query has ended, since reading takes the output away. Exit code 0 is not
// enough: empty output also means that no handler is set.
bool NamesAHandler(const QString& scheme, QProcess& query)
{
    const QByteArray handler = query.readAllStandardOutput().trimmed();
    const bool found = query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 && !handler.isEmpty();
    qCInfo(lcComposer) << scheme << "links are handled by" << (found ? handler : QByteArrayLiteral("nothing"));
    return found;
}

// What the desktop has said of a scheme in this run, shared by every composer of that scheme.
struct HandlerAnswer
{
    // Empty until the first answer, and kept while a "no" is being asked again.
    std::optional<bool> known;
    // Not null while a query is under way; QPointer clears itself if the process object is
    // deleted.
    QPointer<QProcess> query;
    std::vector<std::function<void(bool)>> waiting;
};

// References into a std::map stay valid when other schemes are added, so an entry can be held
// across such calls.
std::map<QString, HandlerAnswer>& Answers()
{
    static std::map<QString, HandlerAnswer> s_answers;
    return s_answers;
}

// The entry is brought up to date and its list emptied before any callback runs. A callback that
// checks the scheme again is therefore answered from `known` and cannot alter the list being
// walked.
void Settle(const QString& scheme, bool found)
{
    HandlerAnswer& answer = Answers()[scheme];
    answer.known = found;
    answer.query = nullptr;
    for (const auto& answered : std::exchange(answer.waiting, {}))
        answered(found);
}

// Starts the desktop's query unless one is under way; its answer comes as an event, so the screen never waits.
void AskTheDesktop(const QString& scheme)
{
    HandlerAnswer& answer = Answers()[scheme];
    if (answer.query)
        return;
    auto* query = new QProcess(QCoreApplication::instance());
    answer.query = query;
    QObject::connect(query, &QProcess::finished, query,
                     [scheme, query]
                     {
                         // Deleted later, because this runs inside a signal of that very process.
                         query->deleteLater();
                         Settle(scheme, NamesAHandler(scheme, *query));
                     });
    QObject::connect(query, &QProcess::errorOccurred, query,
                     [scheme, query](QProcess::ProcessError error)
                     {
                         // Other errors are left alone: a crash or a kill also raises `finished`,
                         // and would otherwise settle the scheme twice.
                         if (error != QProcess::FailedToStart)
                             return;
                         qCInfo(lcComposer) << "the desktop's handler query is not there";
                         query->deleteLater();
                         Settle(scheme, false);
                     });
    // A query that hangs counts as no handler; killing it ends it through `finished`.
    QTimer::singleShot(ComposerLink::HANDLER_QUERY_LIMIT_MS, query, [query] { query->kill(); });
    // Started once both handlers are connected, so that a failure reported during the start is
    // heard too.
    query->start(HANDLER_QUERY, HandlerQueryArguments(scheme));
}
} // namespace

ComposerLink::ComposerLink(QString scheme) : m_scheme(std::move(scheme)) {}

ComposerLink::~ComposerLink()
{
    // The sheet's buttons call back through `this`, so it must not stay open after the composer.
    if (m_sheet)
        m_sheet->Close();
}

void ComposerLink::CheckAvailable(std::function<void(bool available)> answered)
{
    if (m_availability)
    {
        answered(m_availability());
        return;
    }
    CheckScheme(m_scheme, *this, std::move(answered));
}

void ComposerLink::CheckScheme(const QString& scheme, const Owner& owner, std::function<void(bool available)> answered)
{
    HandlerAnswer& answer = Answers()[scheme];
    if (answer.known)
    {
        // Copied before asking again, which may change `known`; this caller hears the answer held
        // until now, and the new one serves later checks.
        const bool found = *answer.known;
        if (!found)
            AskTheDesktop(scheme);
        answered(found);
        return;
    }
    // Queued before the query starts, since one that fails at once may settle the scheme within
    // the call below. If a query is already running, the caller simply joins its list.
    answer.waiting.push_back(
        [alive = owner.LifeToken(), answered = std::move(answered)](bool found)
        {
            if (!alive.expired())
                answered(found);
        });
    AskTheDesktop(scheme);
}

// Uses find, so that looking does not create an entry. The result is also empty while the first
// query is still running.
std::optional<bool> ComposerLink::KnownAnswer(const QString& scheme)
{
    const auto it = Answers().find(scheme);
    return it == Answers().end() ? std::nullopt : it->second.known;
}

// Blocks the caller for up to two limits, 3000 ms to start and 3000 ms to finish, and neither
// reads nor updates the shared answers.
bool ComposerLink::HandlerRegistered(const QString& scheme)
{
    QProcess query;
    query.start(HANDLER_QUERY, HandlerQueryArguments(scheme));
    if (!query.waitForStarted(HANDLER_QUERY_LIMIT_MS))
    {
        qCInfo(lcComposer) << "the desktop's handler query is not there";
        return false;
    }
    if (!query.waitForFinished(HANDLER_QUERY_LIMIT_MS))
    {
        query.kill();
        query.waitForFinished();
        qCInfo(lcComposer) << "no answer on the handler of" << scheme << "links";
        return false;
    }
    return NamesAHandler(scheme, query);
}

// With nothing else kept, "a b&c" becomes "a%20b%26c"; "a@b" becomes "a%40b", or stays as it is
// when `alsoKept` holds "@".
QByteArray ComposerLink::Encode(const QString& text, const QByteArray& alsoKept)
{
    return QUrl::toPercentEncoding(text, alsoKept);
}

void ComposerLink::OpenAndAsk(const QUrl& link, Stage& stage, const QString& explanation,
                              std::function<void(bool)> answered, std::function<void()> notOpened)
{
    // A link of another scheme counts as not opened and never reaches the opener. A sheet still
    // open from an earlier link is then left as it is, with its callback.
    const bool opened = link.scheme() == m_scheme && (m_opener ? m_opener(link) : QDesktopServices::openUrl(link));
    if (!opened)
    {
        qCWarning(lcComposer) << "no program took the" << m_scheme << "link";
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [alive = LifeToken(), notOpened = std::move(notOpened)]
                           {
                               if (!alive.expired())
                                   notOpened();
                           });
        return;
    }
    if (m_sheet)
        m_sheet->Close();
    // Replaces the callback of any earlier question, which then gets no answer.
    m_answered = std::move(answered);
    m_sheet = Sheet::Create(QSizeF(stage.Size()), QStringLiteral("Was it sent?"));
    m_sheet->SetName(QStringLiteral("sentSheet"));
    auto text = m_sheet->AddParagraph(explanation, 0);
    const double y = text->Box().height() + Sheet::GAP * 2;
    // Two equal buttons with one gap between them: if the body were 500 wide and the gap 20, each
    // would be 240 wide and the right one would start at 260.
    const double half = (m_sheet->BodyWidth() - Sheet::GAP) / 2;
    auto no = m_sheet->MakeButton(QStringLiteral("No"), Sheet::Role::Back, half, [this] { Answer(false); });
    no->SetY(y);
    m_sheet->Body().AddChild(no);
    auto yes = m_sheet->MakeButton(QStringLiteral("Yes, sent"), Sheet::Role::Forward, half, [this] { Answer(true); });
    yes->SetPosition(half + Sheet::GAP, y);
    m_sheet->Body().AddChild(yes);
    m_sheet->Finish();
    stage.AddChild(m_sheet);
}

void ComposerLink::Answer(bool sent)
{
    // The sheet stays alive until this tap's dispatch is over: the stage holds its path for the dispatch.
    if (m_sheet)
        m_sheet->Close();
    m_sheet = nullptr;
    // Taken out before it is called, so that it runs once at most and may itself open another link
    // and set a new callback.
    if (auto answered = std::exchange(m_answered, nullptr))
        answered(sent);
}

} // namespace platform
