/*
 * Maps relative names to paths under one root and reads or writes whole files there. PathOf guards
 * each access, and its result is also the key into m_memory, where Write puts bytes the disk
 * refused. Read and Exists consult that map before the disk. SetRoot must succeed first, since an
 * empty root makes PathOf refuse everything.
 */
#include "platform/storage/StorageFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

namespace
{
Q_LOGGING_CATEGORY(lcStorage, "vr.storage.folder")
}

namespace platform
{

StorageFolder& StorageFolder::Instance()
{
    static StorageFolder s_instance;
    return s_instance;
}

QString StorageFolder::DefaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool StorageFolder::SetRoot(const QString& path)
{
    m_memory.clear();
    m_bUnusable = false;
    QDir dir(path);
    if (!dir.exists() && !QDir().mkpath(path))
        return false;
    m_root = QDir(path).canonicalPath();
    return !m_root.isEmpty();
}

QString StorageFolder::PathOf(const QString& relative) const
{
    // An absolute path names a place of its own, never one inside the folder.
    if (m_root.isEmpty() || QDir::isAbsolutePath(relative))
        return {};
    // With root /a/b, "../bc/x" cleans to /a/bc/x; the slash in the prefix test below is what
    // rejects it.
    const QString clean = QDir::cleanPath(m_root + QLatin1Char('/') + relative);
    // A name from outside (an id, a file name) must not lead out of the folder.
    if (clean != m_root && !clean.startsWith(m_root + QLatin1Char('/')))
        return {};
    return clean;
}

std::optional<QByteArray> StorageFolder::Read(const QString& relative) const
{
    const QString path = PathOf(relative);
    if (path.isEmpty())
        return std::nullopt;
    // Kept bytes win because the disk may still hold an older version.
    if (const auto kept = m_memory.constFind(path); kept != m_memory.constEnd())
        return *kept;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

bool StorageFolder::Write(const QString& relative, const QByteArray& data)
{
    const QString path = PathOf(relative);
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit())
    {
        // An earlier kept copy would otherwise hide the file just written from Read.
        m_memory.remove(path);
        return true;
    }
    qCWarning(lcStorage) << "cannot write" << path << "; it is kept in memory for this run";
    m_memory.insert(path, data);
    ReportUnusable();
    return false;
}

bool StorageFolder::Exists(const QString& relative) const
{
    const QString path = PathOf(relative);
    return !path.isEmpty() && (m_memory.contains(path) || QFileInfo::exists(path));
}

void StorageFolder::ReportUnusable()
{
    // The flag is set before emitting, so repeated failures stay silent until SetRoot clears it.
    if (std::exchange(m_bUnusable, true))
        return;
    m_unusable.Emit();
}

} // namespace platform
