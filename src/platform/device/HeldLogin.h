#pragma once
// The login to the people service that is held between runs: one small file of the storage folder that only its
// owner can read or write, since the token in it acts for the person.

#include <QString>
#include <QStringList>

#include <optional>

namespace platform
{

struct HeldLogin
{
    // Relative to the storage folder.
    static inline const QString FILE_NAME = QStringLiteral("social/login.json");

    QString token;
    // Seconds since 1970, as the service gives it.
    qint64 expiry = -1;
    QString personId;
    QString name;
    QStringList granted;

    bool IsExpired(qint64 nowSeconds) const { return expiry <= nowSeconds; }

    // None when there is no file, it cannot be read as a login, or it holds a login ended in this run.
    static std::optional<HeldLogin> Load();
    // The file is made readable by its owner only before the token is written into it; after any login handed to
    // the writer.
    bool Save() const;
    // Hands a copy of the login to the writer, which saves it on a thread of its own, one login after another: the
    // disk's wait, which a busy disk can stretch to a second, is never the caller's. Load and Clear wait for it.
    void SaveInBackground() const;
    // Returns once every login handed to the writer has been saved, or has failed to be.
    static void WaitUntilWritten();
    // Ends the held login: its file is removed and, whether or not it can be, the login is not read again in this
    // run.
    static void Clear();

private:
    bool SaveAt(const QString& path) const;
};

} // namespace platform
