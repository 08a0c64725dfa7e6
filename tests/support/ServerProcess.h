// Runs the real vemblo-server as a child on a free loopback port, with its own content and data folders.
#pragma once

#include <QByteArray>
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

    // Starts the server; false when it did not print its address.
    bool Start(const QStringList& extraArguments = {});
    void Kill();
    bool Restart(const QStringList& extraArguments = {});

    QString Url() const { return m_url; }
    QString DataDir() const { return m_data.path(); }
    QString ContentDir() const { return m_content.path(); }
    // The server's content as it stands in the source tree, for a test that reads a drawing without a server.
    static QString ShippedContentDir();

    HttpResult Post(const QString& path, const Form& form) const;
    HttpResult Action(const QString& action, Form form) const;
    HttpResult PostBody(const QString& path, const QByteArray& body) const;
    HttpResult Get(const QString& pathOrUrl) const;
    HttpResult Put(const QString& path, const QString& user, const QString& password) const;
    // Starts sending the body and kills the server while it is on its way or being handled.
    void SendAndKill(const QString& path, const QByteArray& body);
    // Sends bytes as they are and returns what came back before the server closed or went quiet.
    QByteArray Raw(const QByteArray& request) const;

    static QByteArray EncodeForm(const Form& form);

private:
    QTemporaryDir m_content;
    QTemporaryDir m_data;
    std::unique_ptr<QProcess> m_process;
    QString m_url;
};

// Standard Base64 of a sine take of this length, as the app's recorder makes it: big-endian 32-bit floats.
QString MakeTake(double seconds, int sampleRate = 22050);
