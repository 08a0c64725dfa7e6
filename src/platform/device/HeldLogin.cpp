#include "platform/device/HeldLogin.h"

#include "platform/storage/StorageFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSet>
#include <QThreadPool>

Q_LOGGING_CATEGORY(lcHeldLogin, "vr.device.login")

namespace platform
{

namespace
{
constexpr QFileDevice::Permissions OWNER_ONLY = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions OWNER_ONLY_FOLDER = OWNER_ONLY | QFileDevice::ExeOwner;

// The tokens of the logins cleared in this run. A file that could not be removed (storage read-only or full) must
// not bring an ended login back: the service would refuse it, the app log it out again, and so on for ever.
QSet<QString>& EndedTokens()
{
    static QSet<QString> s_ended;
    return s_ended;
}

// One thread, so that logins are saved in the order they were handed over; it ends as soon as it has nothing to do.
struct LoginWriter : QThreadPool
{
    LoginWriter()
    {
        // The category the saving logs in is made first, so that it outlives the writer, which may still be saving
        // a login as the program ends.
        lcHeldLogin();
        setMaxThreadCount(1);
        setExpiryTimeout(0);
    }
};

QThreadPool& Writer()
{
    static LoginWriter s_writer;
    return s_writer;
}
} // namespace

std::optional<HeldLogin> HeldLogin::Load()
{
    WaitUntilWritten();
    const auto bytes = StorageFolder::Instance().Read(FILE_NAME);
    if (!bytes)
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(*bytes).object();
    HeldLogin login;
    login.token = o.value(QStringLiteral("token")).toString();
    login.expiry = static_cast<qint64>(o.value(QStringLiteral("expiry")).toDouble(-1));
    login.personId = o.value(QStringLiteral("id")).toString();
    login.name = o.value(QStringLiteral("name")).toString();
    for (const auto& v : o.value(QStringLiteral("granted")).toArray())
        login.granted.append(v.toString());
    if (login.token.isEmpty())
    {
        qCWarning(lcHeldLogin) << "the held login cannot be read; it is ignored";
        return std::nullopt;
    }
    if (EndedTokens().contains(login.token))
        return std::nullopt;
    return login;
}

bool HeldLogin::Save() const
{
    // After the logins handed to the writer, which would otherwise overwrite this one.
    WaitUntilWritten();
    return SaveAt(StorageFolder::Instance().PathOf(FILE_NAME));
}

void HeldLogin::SaveInBackground() const
{
    // The path is the one of this moment's storage folder, whenever the writer gets to it.
    Writer().start([login = *this, path = StorageFolder::Instance().PathOf(FILE_NAME)] { login.SaveAt(path); });
}

void HeldLogin::WaitUntilWritten()
{
    Writer().waitForDone();
}

bool HeldLogin::SaveAt(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    QFile::setPermissions(folder, OWNER_ONLY_FOLDER);
    const QJsonObject o{{QStringLiteral("token"), token},
                        {QStringLiteral("expiry"), static_cast<double>(expiry)},
                        {QStringLiteral("id"), personId},
                        {QStringLiteral("name"), name},
                        {QStringLiteral("granted"), QJsonArray::fromStringList(granted)}};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(OWNER_ONLY))
        return false;
    file.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    if (!file.commit() || !QFile::setPermissions(path, OWNER_ONLY))
    {
        qCWarning(lcHeldLogin) << "the login could not be held for the next run";
        return false;
    }
    qCInfo(lcHeldLogin) << "login held for person" << personId;
    return true;
}

void HeldLogin::Clear()
{
    if (const auto held = Load())
        EndedTokens().insert(held->token);
    const QString path = StorageFolder::Instance().PathOf(FILE_NAME);
    if (!path.isEmpty() && QFile::exists(path) && !QFile::remove(path))
        qCWarning(lcHeldLogin) << "the ended login cannot be removed from storage; it stays ended in this run";
}

} // namespace platform
