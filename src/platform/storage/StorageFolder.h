#pragma once
// The app's private storage folder: whole-file reads and atomic writes, under one root.

#include <QByteArray>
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
    bool Write(const QString& relative, const QByteArray& data) const;
    bool Exists(const QString& relative) const;

private:
    StorageFolder() = default;
    QString m_root;
};

} // namespace platform
