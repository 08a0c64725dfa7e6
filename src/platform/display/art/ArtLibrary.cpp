#include "platform/display/art/ArtLibrary.h"

#include "platform/display/art/ArtLoader.h"
#include "platform/display/art/SvgReader.h"

#include <QElapsedTimer>
#include <QFile>

namespace platform
{

ArtLibrary& ArtLibrary::App()
{
    static ArtLibrary s_app(QStringLiteral(":/art"));
    return s_app;
}

ArtLibrary::ArtLibrary(QString folder) : m_folder(std::move(folder)) {}

ArtTemplate::Ptr ArtLibrary::Template(const QString& clipName)
{
    if (const auto found = m_templates.constFind(clipName); found != m_templates.constEnd())
        return found.value();
    QFile file(m_folder + u'/' + clipName + QStringLiteral(".svg"));
    if (!file.open(QIODevice::ReadOnly))
    {
        qCWarning(lcArt) << "no drawn clip named" << clipName << "in" << m_folder;
        return nullptr;
    }
    QElapsedTimer clock;
    clock.start();
    // Read at most one byte past the limit, so that a file too large is refused without being read whole.
    const auto parsed = ArtLoader::Parse(file.read(SvgReader::MAX_BYTES + 1));
    if (!parsed.art)
    {
        qCWarning(lcArt) << "drawn clip" << clipName << "cannot be read:" << parsed.error;
        return nullptr;
    }
    qCDebug(lcArt) << "read" << clipName << "in" << clock.nsecsElapsed() / 1e6 << "ms";
    m_templates.insert(clipName, parsed.art);
    return parsed.art;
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
