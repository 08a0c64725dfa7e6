#include "platform/display/art/ArtLibrary.h"

#include "platform/device/Heap.h"
#include "platform/display/SvgPiece.h"
#include "platform/display/art/ArtLoader.h"
#include "platform/display/art/SvgReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <future>

namespace platform
{

namespace
{
// Enough to read the start road's clips while the UI thread does other work, few enough to leave a phone's
// cores to the rest; a reader that has nothing to do soon ends, and takes its fonts with it.
constexpr int MAX_READERS = 4;
constexpr int READER_EXPIRY_MS = 100;

// Makes the pictures of the clip's upright pieces at the scale the window shows the stage at, so that the first
// paint of a screen made of them only copies. A part turned or squeezed is drawn as its instance is placed, which
// the clip alone does not tell; it is left to the paint.
void PreparePieces(const ArtNode& node, double scale)
{
    const Placement& place = node.placement;
    if (place.rotation != 0 || place.scaleX != place.scaleY || place.scaleX <= 0)
        return;
    scale *= place.scaleX;
    if (node.kind == ArtNode::Kind::Piece)
        PieceCache::Instance().Prepare(node.piece, scale);
    for (const auto& child : node.children)
        PreparePieces(*child, scale);
}
} // namespace

// One clip being read ahead. Whoever claims it first reads it: a thread of the pool, or the UI thread when it
// needs the clip before the pool has got to it.
struct ArtLibrary::Ahead
{
    std::atomic<bool> claimed = false;
    std::promise<Reading> promise;
    std::shared_future<Reading> result = promise.get_future().share();

    bool Claim() { return !claimed.exchange(true); }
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

void ArtLibrary::FinishReadingAhead()
{
    m_readers->waitForDone();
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
    // The readers' working memory, pictures measured and fonts, is let go once the last job is done.
    const auto done = [this]
    {
        if (--m_readingAhead == 0)
            Heap::GiveBackFreed();
    };
    std::vector<std::pair<QString, std::shared_ptr<Ahead>>> started;
    for (const QString& name : clipNames)
    {
        if (m_templates.contains(name) || m_ahead.contains(name))
            continue;
        ++m_readingAhead;
        auto ahead = std::make_shared<Ahead>();
        m_ahead.insert(name, ahead);
        started.emplace_back(name, ahead);
        m_readers->start(
            [this, name, ahead, done]
            {
                if (ahead->Claim())
                    ahead->promise.set_value(Read(name));
                done();
            });
    }
    // Once every clip is read, their pictures are made at the scale the window shows the stage at, in the same
    // order: the reading that the screens wait for comes first, and a paint that comes before its pictures makes
    // them itself.
    for (auto& [name, ahead] : started)
    {
        ++m_readingAhead;
        m_readers->start(
            [ahead = std::move(ahead), done]
            {
                // Unclaimed, its reading was dropped: there is nothing to wait for.
                const double scale = PieceCache::Instance().ShownScale();
                if (ahead->claimed && scale > 0)
                    if (const Reading& reading = ahead->result.get(); reading.art)
                        PreparePieces(reading.art->Root(), scale);
                done();
            });
    }
}

ArtTemplate::Ptr ArtLibrary::Template(const QString& clipName)
{
    if (const auto found = m_templates.constFind(clipName); found != m_templates.constEnd())
        return found.value();
    Reading reading;
    if (const auto ahead = m_ahead.take(clipName))
        reading = ahead->Claim() ? Read(clipName) : ahead->result.get();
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
