#pragma once
// The app's private storage folder: whole-file reads and atomic writes, under one root. When the folder takes nothing
// (a full disk, a folder that cannot be written), what was to be written is kept in memory for the rest of the run,
// and the folder says once that it cannot be used.

#include "platform/motion/Signal.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace platform
{

class StorageFolder
{
public:
    static StorageFolder& Instance();

    // The folder itself; made when first set.
    const QString& Root() const { return m_root; }
    bool SetRoot(const QString& path);
    // The standard place for the user's data, used when no folder is given.
    static QString DefaultRoot();

    // Paths are relative to the root; none may leave it.
    QString PathOf(const QString& relative) const;
    std::optional<QByteArray> Read(const QString& relative) const;
    // False when the file could not be written; its bytes are then read back from memory for the rest of the run.
    bool Write(const QString& relative, const QByteArray& data);
    bool Exists(const QString& relative) const;

    // Something that had to be kept could not be: the storage cannot be used. Reported once a root.
    void ReportUnusable();
    bool IsUnusable() const { return m_bUnusable; }
    Signal<> m_unusable;

private:
    StorageFolder() = default;
    QString m_root;
    bool m_bUnusable = false;
    // What the folder did not take, by path within it.
    QHash<QString, QByteArray> m_memory;
};

} // namespace platform
