// Runs the real vemblo-server as a child on a free loopback port, with its own content and data folders.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

struct HttpResult
{
    int m_status = 0;
    QByteArray m_body;
    QByteArray m_contentType;

    QJsonDocument Json() const { return QJsonDocument::fromJson(m_body); }
};

using Form = QList<QPair<QString, QString>>;

class ServerProcess
{
public:
    ServerProcess();
    ~ServerProcess();

    // A variable of the server's environment from the next start on.
    void SetEnvironment(const QString& name, const QString& value) { m_environment.insert(name, value); }
    // Starts the server; false when it did not print its address.
    bool Start(const QStringList& extraArguments = {});
    void Kill();
    bool Restart(const QStringList& extraArguments = {});

    // The server's limit of open files, set before Start; 0 leaves the one it inherits.
    void SetFileLimit(int files) { m_fileLimit = files; }
    qint64 ProcessId() const { return m_process ? m_process->processId() : 0; }
    // The descriptors that the running server holds open below its file limit, and the processor time it has
    // used, from /proc.
    int OpenFiles() const;
    double CpuSeconds() const;

    QString Url() const { return m_url; }
    QString DataDir() const { return m_data.path(); }
    QString ContentDir() const { return m_content.path(); }

    HttpResult Post(const QString& path, const Form& form) const;
    HttpResult Action(const QString& action, Form form) const;
    HttpResult PostBody(const QString& path, const QByteArray& body) const;
    HttpResult Get(const QString& pathOrUrl) const;
    HttpResult Put(const QString& path, const QString& user, const QString& password) const;
    // Starts sending the body and kills the server while it is on its way or being handled.
    void SendAndKill(const QString& path, const QByteArray& body);
    // Sends bytes as they are, from the given loopback address if any, and returns what came back before the
    // server closed or went quiet.
    QByteArray Raw(const QByteArray& request, const QHostAddress& from = QHostAddress()) const;

    static QByteArray EncodeForm(const Form& form);
    // The server's own content in the source tree, as it serves it.
    static QString SourceContentDir();

private:
    QTemporaryDir m_content;
    QTemporaryDir m_data;
    std::unique_ptr<QProcess> m_process;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    QString m_url;
    int m_fileLimit = 0;
};

// Standard Base64 of a sine take of this length, as the app's recorder makes it: big-endian 32-bit floats.
QString MakeTake(double seconds, int sampleRate = 22050);
