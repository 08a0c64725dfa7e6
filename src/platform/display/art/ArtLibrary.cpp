#include "platform/display/art/ArtLibrary.h"

#include "platform/device/Heap.h"
#include "platform/display/art/ArtLoader.h"
#include "platform/display/art/FirstClaim.h"
#include "platform/display/art/PiecePreparation.h"
#include "platform/display/art/SvgReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace platform
{

namespace
{
// Enough to read the start road's clips while the UI thread does other work, few enough to leave a phone's
// cores to the rest; a reader that has nothing to do soon ends, and takes its fonts with it. The pictures of a
// screen come in a burst as it is built, so a reader idle for a few frames is not wanted until the next screen: held
// any longer, the readers' font caches still weighed on the memory of a screen at rest.
constexpr int MAX_READERS = 4;
constexpr int READER_EXPIRY_MS = 30;
// Pictures for a paint go before the clips still waiting to be read ahead, at the pool's default priority.
constexpr int PAINT_FIRST = 1;
} // namespace

// One clip being read ahead, by a thread of the pool or by the UI thread when it needs the clip before the pool has
// got to it.
struct ArtLibrary::Ahead : FirstClaim<Reading>
{
};

ArtLibrary& ArtLibrary::App()
{
    static ArtLibrary s_app(QStringLiteral(":/art"));
    return s_app;
}

ArtLibrary::ArtLibrary(QString folder) : m_folder(std::move(folder)), m_readers(std::make_unique<QThreadPool>())
{
    m_readers->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, MAX_READERS));
    m_readers->setExpiryTimeout(READER_EXPIRY_MS);
}

ArtLibrary::~ArtLibrary()
{
    CancelReadingAhead();
}

void ArtLibrary::CancelReadingAhead()
{
    m_readers->clear();
    m_readers->waitForDone();
}

ArtLibrary::Reading ArtLibrary::Read(const QString& clipName) const
{
    QFile file(m_folder + u'/' + clipName + QStringLiteral(".svg"));
    if (!file.open(QIODevice::ReadOnly))
        return {nullptr, QStringLiteral("no drawn clip named %1 in %2").arg(clipName, m_folder)};
    QElapsedTimer clock;
    clock.start();
    // Read at most one byte past the limit, so that a file too large is refused without being read whole; a file
    // that tells its size gets a buffer of that size, not one of the limit, since a clip is a few KB.
    qint64 reading = SvgReader::MAX_BYTES + 1;
    if (!file.isSequential())
        reading = std::min(reading, file.size());
    const auto parsed = ArtLoader::Parse(file.read(reading));
    if (!parsed.art)
        return {nullptr, QStringLiteral("drawn clip %1 cannot be read: %2").arg(clipName, parsed.error)};
    qCDebug(lcArt) << "read" << clipName << "in" << clock.nsecsElapsed() / 1e6 << "ms";
    return {parsed.art, {}};
}

void ArtLibrary::ReadAhead(const QStringList& clipNames)
{
    for (const QString& name : clipNames)
    {
        if (m_templates.contains(name) || m_ahead.contains(name))
            continue;
        ++m_atWork;
        auto ahead = std::make_shared<Ahead>();
        m_ahead.insert(name, ahead);
        m_readers->start(
            [this, name, ahead]
            {
                ahead->MakeIfFirst([this, &name] { return Read(name); });
                LetGoIfDone();
            });
    }
}

void ArtLibrary::LetGoIfDone()
{
    // The readers' working memory, pictures measured or made and fonts, is let go once the last piece of work is done.
    if (--m_atWork == 0)
        Heap::GiveBackFreed();
}

void ArtLibrary::PrepareToShow(const DisplayObject& root)
{
    if (const Stage* stage = root.GetStage())
        PiecePreparation::Instance().Prepare(root, stage->DeviceScale(),
                                             [this](std::function<void()> work)
                                             {
                                                 ++m_atWork;
                                                 m_readers->start(
                                                     [this, work = std::move(work)]
                                                     {
                                                         work();
                                                         LetGoIfDone();
                                                     },
                                                     PAINT_FIRST);
                                             });
}

ArtTemplate::Ptr ArtLibrary::Template(const QString& clipName)
{
    if (const auto found = m_templates.constFind(clipName); found != m_templates.constEnd())
        return found.value();
    Reading reading;
    if (const auto ahead = m_ahead.take(clipName))
        reading = ahead->Get([this, &clipName] { return Read(clipName); });
    else
        reading = Read(clipName);
    if (!reading.art)
    {
        qCWarning(lcArt).noquote() << reading.warning;
        return nullptr;
    }
    m_templates.insert(clipName, reading.art);
    return reading.art;
}

MovieClip::Ptr ArtLibrary::Create(const QString& clipName)
{
    const auto art = Template(clipName);
    if (!art)
        return nullptr;
    auto clip = art->Instantiate();
    clip->SetName(clipName);
    return clip;
}

} // namespace platform
