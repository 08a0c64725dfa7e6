/*
 * Maps a percent-encoded request path to an existing file under a folder, and a file name to its
 * content type. Resolve decodes first, checks each segment, then compares canonical paths; a
 * refusal and a missing file both give nothing.
 */
#include "SafePath.h"

#include "FormBody.h"

#include <QDir>
#include <QFileInfo>

std::optional<QString> SafePath::Resolve(const QString& rootDir, const QString& encodedRest)
{
    const auto decoded = FormBody::PercentDecode(encodedRest.toUtf8(), false);
    if (!decoded || decoded->contains('\0') || decoded->contains('\\'))
        return std::nullopt;
    // Splitting comes after decoding, so "a%2F..%2Fb" is seen as "a", "..", "b" and refused; an
    // empty path gives one empty segment and is refused too.
    const QStringList segments = QString::fromUtf8(*decoded).split(QLatin1Char('/'));
    for (const QString& segment : segments)
    {
        if (segment.isEmpty() || segment.startsWith(QLatin1Char('.')))
            return std::nullopt;
    }
    const QString root = QFileInfo(rootDir).canonicalFilePath();
    if (root.isEmpty())
        return std::nullopt;
    // Symbolic links are followed first and the result must still lie inside the folder.
    const QFileInfo target(root + QLatin1Char('/') + segments.join(QLatin1Char('/')));
    const QString canonical = target.canonicalFilePath();
    // The added slash keeps a sibling such as "/srv/content-old" from passing as inside
    // "/srv/content".
    if (canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')) || !QFileInfo(canonical).isFile())
        return std::nullopt;
    return canonical;
}

QByteArray SafePath::ContentType(const QString& filePath)
{
    // Lower-cased, so "A.PNG" counts as png.
    const QString suffix = QFileInfo(filePath).suffix().toLower();
    if (suffix == QStringLiteral("svg"))
        return "image/svg+xml";
    if (suffix == QStringLiteral("png"))
        return "image/png";
    if (suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg"))
        return "image/jpeg";
    if (suffix == QStringLiteral("mp3"))
        return "audio/mpeg";
    if (suffix == QStringLiteral("html"))
        return "text/html; charset=utf-8";
    if (suffix == QStringLiteral("js"))
        return "text/javascript; charset=utf-8";
    if (suffix == QStringLiteral("css"))
        return "text/css; charset=utf-8";
    if (suffix == QStringLiteral("json"))
        return "application/json";
    return "application/octet-stream";
}
