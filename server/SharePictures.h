// The share pictures of character and background pairs: drawn at the rest pose on first request, then kept.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class Catalogue;

class SharePictures
{
public:
    SharePictures(const Catalogue& catalogue, QString cacheDir);

    // The JPEG for a name such as Character101Background201.jpg, or nothing for a pair that does not exist.
    std::optional<QByteArray> Picture(const QString& fileName);
    static QString FileName(const QString& characterName, const QString& backgroundName);

private:
    std::optional<QByteArray> Render(const QString& characterPath, const QString& backgroundPath) const;

    const Catalogue& m_catalogue;
    QString m_cacheDir;
};
