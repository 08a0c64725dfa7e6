/*
 * Starts the server binary as a child process, sends it requests over loopback and kills it. The
 * constructor fills a temporary content folder, and Start launches the child and reads the address
 * it prints into m_url. Requests to a path are built on that address, so Start must have succeeded
 * first. Form requests pass from Action through Post to PostBody and wait in a local event loop,
 * while Raw and SendAndKill write to a socket directly. Kill leaves both folders in place, so the
 * next Start finds the same data.
 */
#include "ServerProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
constexpr int START_TIMEOUT_MS = 10000;
constexpr int REPLY_TIMEOUT_MS = 20000;

void CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString source = it.next();
        const QString relative = QDir(from).relativeFilePath(source);
        // For a file at the top level the path is ".", which creates the target folder itself. The
        // folder has to exist before the copy, as QFile::copy does not make one.
        QDir(to).mkpath(QFileInfo(relative).path());
        QFile::copy(source, to + QLatin1Char('/') + relative);
    }
}

HttpResult Wait(QNetworkReply* reply)
{
    // Turns the asynchronous reply into a blocking call. If the timer ends the loop first, no
    // status has arrived and m_status is 0, which no check for a real status matches.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(REPLY_TIMEOUT_MS, &loop, &QEventLoop::quit);
    loop.exec();
    HttpResult result;
    result.m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.m_body = reply->readAll();
    result.m_contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    reply->deleteLater();
    return result;
}

// Built at the first request and not before main, because networking in Qt needs the application
// object to exist.
QNetworkAccessManager& Network()
{
    static QNetworkAccessManager manager;
    return manager;
}
} // namespace

ServerProcess::ServerProcess()
{
    // The server's own content, with the test drawings in place of the characters and backgrounds.
    CopyTree(QStringLiteral(VR_SERVER_CONTENT), m_content.path());
    for (const char* folder : {"characters", "backgrounds"})
    {
        // The folder must go first: QFile::copy does not overwrite, so drawings of the same name
        // would stay and others would mix with the fixtures.
        QDir(m_content.path() + QLatin1Char('/') + QLatin1String(folder)).removeRecursively();
        CopyTree(QStringLiteral(VR_TEST_FIXTURES) + QLatin1Char('/') + QLatin1String(folder),
                 m_content.path() + QLatin1Char('/') + QLatin1String(folder));
    }
}

ServerProcess::~ServerProcess()
{
    Kill();
}

bool ServerProcess::Start(const QStringList& extraArguments)
{
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->setProcessEnvironment(m_environment);
    if (m_fileLimit > 0)
    {
        // Runs in the child between fork and exec, so the limit binds the server and not the test
        // program. The number is captured by value, leaving the child nothing to look up.
        m_process->setChildProcessModifier(
            [files = rlim_t(m_fileLimit)]
            {
                const rlimit limit{files, files};
                setrlimit(RLIMIT_NOFILE, &limit);
            });
    }
    // Port 0 lets the system pick a free port, so servers of tests that run side by side do not
    // collide.
    m_process->start(QStringLiteral(VR_SERVER_BINARY),
                     QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"),
                                 m_data.path(), QStringLiteral("--content"), m_content.path()} +
                         extraArguments);
    if (!m_process->waitForStarted(START_TIMEOUT_MS))
        return false;
    // Output may arrive in pieces, so this waits for a whole line. The address must be the first
    // line on standard output; the error channel is kept apart so that messages there cannot take
    // its place.
    while (!m_process->canReadLine())
    {
        if (!m_process->waitForReadyRead(START_TIMEOUT_MS))
            return false;
    }
    m_url = QString::fromUtf8(m_process->readLine()).trimmed();
    return m_url.startsWith(QStringLiteral("http://127.0.0.1:"));
}

int ServerProcess::OpenFiles() const
{
    // A descriptor inherited from this process may lie above the limit; the server can open none there.
    const QStringList open =
        QDir(QStringLiteral("/proc/%1/fd").arg(ProcessId())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    // With a limit of 64, descriptor 63 counts and 70 does not. Without a limit every listed one
    // counts.
    return int(std::count_if(open.begin(), open.end(),
                             [this](const QString& fd) { return m_fileLimit <= 0 || fd.toInt() < m_fileLimit; }));
}

double ServerProcess::CpuSeconds() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(ProcessId()));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the name, which ends in the last ')': user time is the 12th of them, system time the 13th.
    const QByteArray line = stat.readAll();
    // The process name may itself hold spaces or brackets, so the split starts after the last ')'
    // and the space behind it.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int userField = 11;
    constexpr int systemField = 12;
    if (fields.size() <= systemField)
        return 0;
    // Both fields count clock ticks: 150 and 50 of them at 100 a second make 2.0 seconds.
    return double(fields[userField].toLongLong() + fields[systemField].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

void ServerProcess::Kill()
{
    // Makes a second call harmless, such as the destructor's after SendAndKill.
    if (!m_process)
        return;
    m_process->kill(); // SIGKILL: nothing gets a chance to flush
    // Waiting for the end means the old process has let go of its files before Restart opens them
    // anew.
    m_process->waitForFinished();
    m_process.reset();
}

bool ServerProcess::Restart(const QStringList& extraArguments)
{
    Kill();
    return Start(extraArguments);
}

QString ServerProcess::SourceContentDir()
{
    return QStringLiteral(VR_SERVER_CONTENT);
}

QByteArray ServerProcess::EncodeForm(const Form& form)
{
    QByteArray body;
    for (const auto& [name, value] : form)
    {
        if (!body.isEmpty())
            body += '&';
        // Base64 takes hold '+', '/' and '='. Unescaped, a '+' would be read as a space in a form,
        // so it is sent as %2B.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

HttpResult ServerProcess::PostBody(const QString& path, const QByteArray& body) const
{
    QNetworkRequest request(QUrl(m_url + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return Wait(Network().post(request, body));
}

HttpResult ServerProcess::Post(const QString& path, const Form& form) const
{
    return PostBody(path, EncodeForm(form));
}

HttpResult ServerProcess::Action(const QString& action, Form form) const
{
    // The form is a copy, so the caller's own stays without the action and can be sent again.
    form.append({QStringLiteral("action"), action});
    return Post(QStringLiteral("/php/vemblo.php"), form);
}

HttpResult ServerProcess::Get(const QString& pathOrUrl) const
{
    const QUrl url(pathOrUrl.startsWith(QStringLiteral("http")) ? pathOrUrl : m_url + pathOrUrl);
    return Wait(Network().get(QNetworkRequest(url)));
}

HttpResult ServerProcess::Put(const QString& path, const QString& user, const QString& password) const
{
    QNetworkRequest request(QUrl(m_url + path));
    request.setRawHeader("Authorization", "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64());
    return Wait(Network().put(request, QByteArray()));
}

void ServerProcess::SendAndKill(const QString& path, const QByteArray& body)
{
    const QUrl url(m_url);
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port()));
    if (socket.waitForConnected(START_TIMEOUT_MS))
    {
        socket.write("POST " + path.toUtf8() + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                     "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Returns once some of the bytes have gone out, not necessarily all, so a large body may
        // be cut at any point by the kill.
        socket.waitForBytesWritten(START_TIMEOUT_MS);
    }
    // Also runs when the connection failed, so the caller must Start again in either case.
    Kill();
}

QByteArray ServerProcess::Raw(const QByteArray& request, const QHostAddress& from) const
{
    const QUrl url(m_url);
    QTcpSocket socket;
    if (!from.isNull() && !socket.bind(from))
        return {};
    socket.connectToHost(url.host(), quint16(url.port()));
    if (!socket.waitForConnected(START_TIMEOUT_MS))
        return {};
    socket.write(request);
    // Reads one whole answer: its head, then as many bytes as its Content-Length says.
    QByteArray answer;
    // Five seconds without new bytes, or a closed connection, end the reading, and whatever has
    // come so far is returned.
    while (socket.waitForReadyRead(REPLY_TIMEOUT_MS / 4))
    {
        answer += socket.readAll();
        const qsizetype end = answer.indexOf("\r\n\r\n");
        if (end < 0)
            continue;
        // Header names may come in any case, so the head is searched in lower case. It stops
        // before the blank line, which means that a last header has no line end after it.
        const QByteArray head = answer.left(end).toLower();
        const qsizetype at = head.indexOf("content-length:");
        if (at < 0)
            break;
        const qsizetype lineEnd = head.indexOf("\r\n", at);
        // The name with its colon is 15 characters long. A final "content-length: 5" gives lineEnd
        // -1, so the rest of the head is taken and trimmed to 5.
        const qint64 length = head.mid(at + 15, lineEnd < 0 ? -1 : lineEnd - at - 15).trimmed().toLongLong();
        if (answer.size() >= end + 4 + length)
            break;
    }
    return answer;
}

QString MakeTake(double seconds, int sampleRate)
{
    constexpr double tone = 440.0;
    constexpr double loudness = 0.3;
    // The default rate and 7 seconds give 154350 samples, which is 617400 bytes before Base64.
    const int count = int(std::lround(seconds * sampleRate));
    QByteArray bytes(count * 4, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
    {
        const float sample = float(loudness * std::sin(2 * M_PI * tone * i / sampleRate));
        quint32 bits = 0;
        // The bits are copied into an integer so that the byte order can be swapped without
        // treating the swapped bytes as a float. A sample of 0.3 is stored as 3E 99 99 9A.
        std::memcpy(&bits, &sample, sizeof(bits));
        qToBigEndian(bits, bytes.data() + i * 4);
    }
    return QString::fromLatin1(bytes.toBase64());
}
