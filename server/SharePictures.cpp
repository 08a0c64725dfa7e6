/*
 * Draws a JPEG of a character in front of a background and keeps it in a cache folder. Picture
 * looks for the catalogue pair whose joined names equal the requested name, returns the cached
 * file if it opens, and otherwise has Render make one. Render reads both drawings through ReadSvg
 * and paints them with Draw; a failure in either gives no picture.
 */
#include "SharePictures.h"

#include "Catalogue.h"
#include "Palette.h"
#include "SvgSafety.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

namespace
{
// The scene as the card shows it: a background 640 x 960 from its top centre, the character standing on it.
constexpr int SCENE_WIDTH = 640;
constexpr int SCENE_HEIGHT = 960;
const QRectF BACKGROUND_BOX(-320, 0, 640, 960);
// In the drawing's own units, with y = 0 at the feet, so 20 units lie below them.
const QRectF CHARACTER_BOX(-240, -500, 480, 520);
constexpr qreal CHARACTER_FEET_Y = 900;
constexpr int JPEG_QUALITY = 88;
constexpr qint64 MAX_SVG_BYTES = 2 * 1024 * 1024;

std::optional<QByteArray> ReadSvg(const QString& path)
{
    QFile file(path);
    // The size is checked before readAll, so a file over the limit is not loaded.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MAX_SVG_BYTES)
        return std::nullopt;
    const QByteArray svg = file.readAll();
    if (!SvgSafety::IsSelfContained(svg))
        return std::nullopt;
    return svg;
}

bool Draw(QPainter& painter, const QByteArray& svg, const QRectF& viewBox, const QRectF& target)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return false;
    renderer.setCurrentFrame(0); // the rest pose
    renderer.setViewBox(viewBox);
    renderer.render(&painter, target);
    return true;
}
} // namespace

SharePictures::SharePictures(const Catalogue& catalogue, QString cacheDir)
    : m_catalogue(catalogue), m_cacheDir(std::move(cacheDir))
{
}

QString SharePictures::FileName(const QString& characterName, const QString& backgroundName)
{
    return characterName + backgroundName + QStringLiteral(".jpg");
}

// Names are joined without a separator, so the requested name cannot be split reliably; it is
// compared with the catalogue's pairs instead, and the first match wins.
std::optional<QByteArray> SharePictures::Picture(const QString& fileName)
{
    for (const Asset& character : m_catalogue.Assets())
    {
        if (character.m_type != Catalogue::CHARACTER_SPRITE)
            continue;
        for (const Asset& background : m_catalogue.Assets())
        {
            if (background.m_type != Catalogue::BACKGROUND_SPRITE ||
                FileName(character.m_name, background.m_name) != fileName)
                continue;
            // The cached file is named by both drawings' checksums, so a changed drawing is drawn again.
            const QString cached = QStringLiteral("%1/%2-%3-%4.jpg")
                                       .arg(m_cacheDir, fileName.chopped(4),
                                            m_catalogue.Checksum(character).left(12),
                                            m_catalogue.Checksum(background).left(12));
            QFile file(cached);
            if (file.open(QIODevice::ReadOnly))
                return file.readAll();
            const auto jpeg = Render(m_catalogue.AbsolutePath(character), m_catalogue.AbsolutePath(background));
            if (!jpeg)
                return std::nullopt;
            // QSaveFile puts the file in place only on commit, so a reader never finds half a
            // picture. A failed write is dropped: the picture is still returned, and drawn again
            // next time.
            QSaveFile out(cached);
            if (out.open(QIODevice::WriteOnly) && out.write(*jpeg) == jpeg->size())
                out.commit();
            return jpeg;
        }
    }
    return std::nullopt;
}

std::optional<QByteArray> SharePictures::Render(const QString& characterPath, const QString& backgroundPath) const
{
    const auto character = ReadSvg(characterPath);
    const auto background = ReadSvg(backgroundPath);
    if (!character || !background)
        return std::nullopt;
    QImage image(SCENE_WIDTH, SCENE_HEIGHT, QImage::Format_RGB32);
    image.fill(Palette::CREAM);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Left is 320 - 240 = 80 and top is 900 - 500 = 400; the size equals the view box, so the
    // drawing is not scaled and its feet land at y = 900.
    const QRectF characterTarget(SCENE_WIDTH / 2.0 + CHARACTER_BOX.left(), CHARACTER_FEET_Y + CHARACTER_BOX.top(),
                                 CHARACTER_BOX.width(), CHARACTER_BOX.height());
    // The background goes first because the character is painted over it.
    const bool drawn = Draw(painter, *background, BACKGROUND_BOX, QRectF(0, 0, SCENE_WIDTH, SCENE_HEIGHT)) &&
                       Draw(painter, *character, CHARACTER_BOX, characterTarget);
    painter.end();
    if (!drawn)
        return std::nullopt;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", JPEG_QUALITY))
        return std::nullopt;
    return jpeg;
}
