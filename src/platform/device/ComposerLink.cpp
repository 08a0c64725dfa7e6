#include "platform/device/ComposerLink.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>

Q_LOGGING_CATEGORY(lcComposer, "vr.device.composer")

namespace platform
{

ComposerLink::ComposerLink(QString scheme) : m_scheme(std::move(scheme)) {}

ComposerLink::~ComposerLink()
{
    if (m_sheet)
        m_sheet->Close();
}

bool ComposerLink::IsAvailable() const
{
    return m_availability ? m_availability() : HandlerRegistered(m_scheme);
}

bool ComposerLink::HandlerRegistered(const QString& scheme)
{
    QProcess query;
    // Fixed arguments, the program started directly: nothing is read by a shell.
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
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
    const QByteArray handler = query.readAllStandardOutput().trimmed();
    const bool found = query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 && !handler.isEmpty();
    qCInfo(lcComposer) << scheme << "links are handled by" << (found ? handler : QByteArrayLiteral("nothing"));
    return found;
}

QByteArray ComposerLink::Encode(const QString& text, const QByteArray& alsoKept)
{
    return QUrl::toPercentEncoding(text, alsoKept);
}

void ComposerLink::OpenAndAsk(const QUrl& link, Stage& stage, const QString& explanation,
                              std::function<void(bool)> answered, std::function<void()> notOpened)
{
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
    m_answered = std::move(answered);
    m_sheet = Sheet::Create(QSizeF(stage.Size()), QStringLiteral("Was it sent?"));
    m_sheet->SetName(QStringLiteral("sentSheet"));
    auto text = m_sheet->AddParagraph(explanation, 0);
    const double y = text->Box().height() + Sheet::GAP * 2;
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
    if (auto answered = std::exchange(m_answered, nullptr))
        answered(sent);
}

} // namespace platform
