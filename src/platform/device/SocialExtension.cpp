/*
 * Logs a person in to the people service and uses that login for Graph reads, permission requests
 * and feed posts. Init restores a stored login; otherwise Login lists the people, shows a sheet
 * and posts the choice, while LoginAs posts straight away, and both end in OnLoginAnswer. The
 * optional m_login is the shared state: requests need it, and it is checked again wherever a sheet
 * or a network answer lies in between. Results come back as signals, and those not already caused
 * by a network answer go through Later, so that they never fire inside the caller's own call.
 */
#include "platform/device/SocialExtension.h"

#include "platform/net/ImageLoader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcSocial, "vr.device.social")

namespace platform
{

namespace
{
// Serves as the field name in forms and queries sent out and as the key looked up in the answers.
const QString TOKEN = QStringLiteral("access_token");
const QString PERMISSION_SEPARATOR = QStringLiteral(",");

// Text that is not a JSON object gives an empty object, so callers need no separate parse check:
// each field then reads as missing and falls to its default.
QJsonObject ParseObject(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

qint64 NowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}
} // namespace

SocialExtension::SocialExtension(qint64 timeLimitMs) : m_http(timeLimitMs) {}

// The stage holds the views as children and would go on showing them, with buttons that call into
// sheet objects that are gone.
SocialExtension::~SocialExtension()
{
    if (m_loginSheet)
        m_loginSheet->View()->Close();
    if (m_feedSheet)
        m_feedSheet->View()->Close();
    if (m_consentSheet)
        m_consentSheet->View()->Close();
}

// Runs fn on a later turn of the event loop, and not at all if this object has been destroyed by
// then. Whatever fn has captured is kept until that turn, which the Close methods use to delay the
// release of a sheet.
void SocialExtension::Later(std::function<void()> fn)
{
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [alive = LifeToken(), fn = std::move(fn)]
                       {
                           if (!alive.expired())
                               fn();
                       });
}

void SocialExtension::Init(const QString& appId, const QUrl& service)
{
    m_appId = appId;
    m_service = service;
    m_login = HeldLogin::Load();
    // An expired login is dropped from storage as well as from memory, so the next start does not
    // find it again.
    if (m_login && m_login->IsExpired(NowSeconds()))
    {
        qCInfo(lcSocial) << "the held login has expired";
        HeldLogin::Clear();
        m_login.reset();
    }
    if (!m_login)
        return;
    qCInfo(lcSocial) << "a login is held for person" << m_login->personId;
    Later(
        [this]
        {
            // Checked again because a logout may have come between Init and this turn.
            if (m_login)
                m_loggedIn.Emit(m_login->token, m_login->expiry);
        });
}

bool SocialExtension::IsSessionAuthenticated() const
{
    return m_login && !m_login->IsExpired(NowSeconds());
}

// Gives the held token without looking at its expiry; IsSessionAuthenticated is the call that
// does.
QString SocialExtension::AccessToken() const
{
    return m_login ? m_login->token : QString();
}

qint64 SocialExtension::AccessExpiry() const
{
    return m_login ? m_login->expiry : -1;
}

QString SocialExtension::PersonId() const
{
    return m_login ? m_login->personId : QString();
}

QString SocialExtension::PersonName() const
{
    return m_login ? m_login->name : QString();
}

// Expects a path with a leading slash and drops one trailing slash of the base, so "/api/" and
// "/api" both give "/api/people" for "/people".
QUrl SocialExtension::ServiceUrl(const QString& path) const
{
    QUrl url = m_service;
    url.setPath(url.path().chopped(url.path().endsWith(QLatin1Char('/')) ? 1 : 0) + path);
    return url;
}

// Starts the login by listing the people. The under-way flag stays set through the sheet and the
// post that follows, so a second Login or LoginAs is ignored until this one ends; each way out has
// to clear it, or no login could start again.
void SocialExtension::Login(const QString& readPermissions, Stage& stage)
{
    if (m_loginUnderWay)
        return;
    m_loginUnderWay = true;
    m_scope = readPermissions;
    // The stage is held weakly, since it may be gone when the list arrives. That case is reported
    // as a cancelled login.
    const std::weak_ptr<DisplayObject> stageRef = stage.weak_from_this();
    m_http.Download(
        ServiceUrl(QStringLiteral("/people")), *this,
        [this, stageRef](const QByteArray& bytes)
        {
            const auto stagePtr = std::static_pointer_cast<Stage>(stageRef.lock());
            if (!stagePtr)
            {
                m_loginUnderWay = false;
                m_loginCancelled.Emit();
                return;
            }
            ShowLoginSheet(bytes, *stagePtr);
        },
        [this](const QString& message)
        {
            m_loginUnderWay = false;
            qCWarning(lcSocial) << "the people of the service could not be listed:" << message;
            m_loginFailed.Emit(LoginError::ServiceUnreachable, message);
        });
}

void SocialExtension::ShowLoginSheet(const QByteArray& peopleJson, Stage& stage)
{
    QList<LoginSheet::Person> people;
    // An answer without a "data" array gives an empty list, and the sheet then offers only the
    // typed name.
    for (const auto& v : QJsonDocument::fromJson(peopleJson).object().value(QStringLiteral("data")).toArray())
    {
        const QJsonObject o = v.toObject();
        people.append({o.value(QStringLiteral("id")).toString(), o.value(QStringLiteral("name")).toString(),
                       QUrl(o.value(QStringLiteral("picture")).toString())});
    }
    m_loginSheet = std::make_shared<LoginSheet>(QSizeF(stage.Size()), people);
    m_loginSheet->m_picked.Connect(*this,
                                   [this](const QString& id)
                                   {
                                       // The flag is left set here, since the login goes on with
                                       // the post. Only the cancel branch below clears it.
                                       CloseLoginSheet();
                                       PostLogin({{QStringLiteral("id"), id}});
                                   });
    m_loginSheet->m_typed.Connect(*this,
                                  [this](const QString& name)
                                  {
                                      CloseLoginSheet();
                                      PostLogin({{QStringLiteral("name"), name}});
                                  });
    m_loginSheet->m_cancelled.Connect(*this,
                                      [this]
                                      {
                                          CloseLoginSheet();
                                          m_loginUnderWay = false;
                                          Later([this] { m_loginCancelled.Emit(); });
                                      });
    stage.AddChild(m_loginSheet->View());
    // The same limit as the sheet's own, because people beyond it have no row to show a picture
    // on.
    for (const auto& person : people.mid(0, LoginSheet::PEOPLE_SHOWN))
        LoadPicture(person);
}

void SocialExtension::LoadPicture(const LoginSheet::Person& person)
{
    QUrl url = person.picture;
    // Starts from the query the address already has, so its own parameters are kept beside the
    // size.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("width"), QString::number(PICTURE_REQUEST_SIDE));
    query.addQueryItem(QStringLiteral("height"), QString::number(PICTURE_REQUEST_SIDE));
    url.setQuery(query);
    // A weak reference, so that a slow download does not keep a closed sheet alive; a picture that
    // comes too late is dropped.
    const std::weak_ptr<LoginSheet> sheet = m_loginSheet;
    m_http.Download(
        url, *this,
        [sheet, id = person.id](const QByteArray& bytes)
        {
            if (const auto s = sheet.lock())
                s->SetPicture(id, ImageLoader::DecodePicture(bytes));
        },
        [id = person.id](const QString& message)
        { qCInfo(lcSocial) << "no picture for person" << id << ":" << message; });
}

void SocialExtension::CloseLoginSheet()
{
    if (!m_loginSheet)
        return;
    // The view leaves the stage at once and the member is emptied at once, so a repeated call does
    // nothing and a new sheet can take its place before the old one is released.
    m_loginSheet->View()->Close();
    // The sheet is let go of after the tap that closed it has been dispatched.
    Later([sheet = std::exchange(m_loginSheet, nullptr)] {});
}

// Logs in without a sheet: "1234" is posted as an id, "Fox12" as a name.
void SocialExtension::LoginAs(const QString& person, const QString& readPermissions)
{
    if (m_loginUnderWay)
        return;
    m_loginUnderWay = true;
    m_scope = readPermissions;
    // The service's people have ids of digits only, which no typed name is taken for.
    static const QRegularExpression s_id(QStringLiteral("^[0-9]+$"));
    PostLogin({{s_id.match(person).hasMatch() ? QStringLiteral("id") : QStringLiteral("name"), person}});
}

void SocialExtension::PostLogin(HttpClient::Form form)
{
    // The scope was kept in m_scope when the login started, because the sheet's signals carry only
    // the person.
    form.append({QStringLiteral("scope"), m_scope});
    m_http.PostForm(
        ServiceUrl(QStringLiteral("/people/login")), form, *this, [this](const QString& text) { OnLoginAnswer(text); },
        [this](const QString& message)
        {
            m_loginUnderWay = false;
            qCWarning(lcSocial) << "the login was refused:" << message;
            m_loginFailed.Emit(LoginError::Refused, message);
        });
}

// Clears the flag first, so that a handler of either signal can start a new login. Nothing held is
// touched until both token and person id are present, so a useless answer leaves an earlier login
// in place.
void SocialExtension::OnLoginAnswer(const QString& text)
{
    m_loginUnderWay = false;
    const QJsonObject o = ParseObject(text);
    HeldLogin login;
    login.token = o.value(TOKEN).toString();
    // A missing or non-numeric value becomes -1, which is also what AccessExpiry gives when nobody
    // is logged in.
    login.expiry = static_cast<qint64>(o.value(QStringLiteral("expires")).toDouble(-1));
    login.personId = o.value(QStringLiteral("id")).toString();
    login.name = o.value(QStringLiteral("name")).toString();
    login.granted = o.value(QStringLiteral("granted")).toString().split(PERMISSION_SEPARATOR, Qt::SkipEmptyParts);
    if (login.token.isEmpty() || login.personId.isEmpty())
    {
        qCWarning(lcSocial) << "the login answer holds no token";
        m_loginFailed.Emit(LoginError::Refused, QStringLiteral("The service's answer holds no login"));
        return;
    }
    m_login = login;
    m_login->SaveInBackground();
    qCInfo(lcSocial) << "logged in as person" << login.personId;
    // Emits from the local copy, which stays valid even if a handler logs out and empties m_login.
    m_loggedIn.Emit(login.token, login.expiry);
}

// Reads one Graph path with the held token and reports under the same path, so that callers can
// tell their answers apart. "me/friends" passes the check, while "", "/me" and "me/../x" are
// turned down without a request.
void SocialExtension::RequestGraph(const QString& path, const QMap<QString, QString>& params)
{
    // A path of plain segments only: nothing that a caller passes can reach beyond the Graph.
    static const QRegularExpression s_plainPath(QStringLiteral("^[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*$"));
    if (!m_login || !s_plainPath.match(path).hasMatch())
    {
        const QString message = m_login ? QStringLiteral("Not a Graph path") : QStringLiteral("Nobody is logged in");
        Later([this, path, message] { m_graphFailed.Emit(path, message); });
        return;
    }
    QUrl url = ServiceUrl(QStringLiteral("/graph/") + path);
    QUrlQuery query;
    // A token among the caller's parameters is left out, so the held one is the only one sent.
    // Keys and values are encoded by hand because QUrlQuery leaves a plus sign as it is, which
    // form decoding reads as a space: "a+b" goes out as "a%2Bb".
    for (auto it = params.begin(); it != params.end(); ++it)
        if (it.key() != TOKEN)
            query.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(it.key())),
                               QString::fromUtf8(QUrl::toPercentEncoding(it.value())));
    query.addQueryItem(TOKEN, QString::fromUtf8(QUrl::toPercentEncoding(m_login->token)));
    url.setQuery(query);
    m_http.Download(
        url, *this,
        [this, path](const QByteArray& bytes)
        {
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
            if (error.error != QJsonParseError::NoError || !doc.isObject())
            {
                m_graphFailed.Emit(path, QStringLiteral("The answer is not JSON"));
                return;
            }
            // Filled for two paths only: "me" gives a list of one and "me/friends" the entries of
            // "data". Other paths answer with an empty list, and their content is in the raw text.
            QJsonArray users;
            if (path == QStringLiteral("me"))
                users.append(doc.object());
            else if (path == QStringLiteral("me/friends"))
                users = doc.object().value(QStringLiteral("data")).toArray();
            m_graphAnswered.Emit(path, QString::fromUtf8(bytes), users);
        },
        [this, path](const QString& message)
        {
            qCWarning(lcSocial) << "Graph read of" << path << "failed:" << message;
            m_graphFailed.Emit(path, message);
        });
}

void SocialExtension::AskForReadPermission(const QString& permission, Stage& stage)
{
    if (!m_login)
    {
        Later([this] { m_readPermissionFailed.Emit(QStringLiteral("Nobody is logged in")); });
        return;
    }
    // Takes down a question that is still open, so that one consent sheet at most is on the stage.
    CloseConsentSheet();
    const QString explanation = permission == QLatin1String("friends_birthday")
                                    ? QStringLiteral("Vemblo Rorir would like to see your friends' birthdays, so that "
                                                     "a card can be sent on the day.")
                                    : QStringLiteral("Vemblo Rorir would like the permission \"%1\".").arg(permission);
    m_consentSheet = std::make_shared<ConsentSheet>(QSizeF(stage.Size()), explanation);
    m_consentSheet->m_allowed.Connect(*this,
                                      [this, permission]
                                      {
                                          CloseConsentSheet();
                                          PostReadPermission(permission);
                                      });
    m_consentSheet->m_refused.Connect(*this,
                                      [this]
                                      {
                                          CloseConsentSheet();
                                          qCInfo(lcSocial) << "the person did not allow the permission";
                                          Later([this] { m_readPermissionFailed.Emit(QStringLiteral("Not allowed")); });
                                      });
    stage.AddChild(m_consentSheet->View());
}

void SocialExtension::CloseConsentSheet()
{
    if (!m_consentSheet)
        return;
    m_consentSheet->View()->Close();
    // The sheet is let go of after the tap that closed it has been dispatched.
    Later([sheet = std::exchange(m_consentSheet, nullptr)] {});
}

void SocialExtension::PostReadPermission(const QString& permission)
{
    // The login is checked again because it may have ended while the consent sheet was open.
    if (!m_login)
    {
        Later([this] { m_readPermissionFailed.Emit(QStringLiteral("Nobody is logged in")); });
        return;
    }
    m_http.PostForm(
        ServiceUrl(QStringLiteral("/graph/me/permissions")),
        {{TOKEN, m_login->token}, {QStringLiteral("permission"), permission}}, *this,
        [this](const QString& text)
        {
            const QJsonObject o = ParseObject(text);
            const QString granted = o.value(QStringLiteral("granted")).toString();
            const QString token = o.value(TOKEN).toString();
            // A logout can also come while the request is running, and writing the new token needs
            // a login to write to. An answer with only one of the two fields changes nothing.
            if (!m_login || granted.isEmpty() || token.isEmpty())
            {
                m_readPermissionFailed.Emit(QStringLiteral("The permission was not granted"));
                return;
            }
            // The answer brings a new token, which replaces the old one together with its expiry
            // before both are saved.
            m_login->token = token;
            m_login->expiry = static_cast<qint64>(o.value(QStringLiteral("expires")).toDouble(-1));
            if (!m_login->granted.contains(granted))
                m_login->granted.append(granted);
            m_login->SaveInBackground();
            qCInfo(lcSocial) << "permission granted:" << granted;
            // The event carries a list ending in the separator, such as "friends_birthday,".
            m_readPermissionUpdated.Emit(granted + PERMISSION_SEPARATOR);
        },
        [this](const QString& message)
        {
            qCWarning(lcSocial) << "the permission was refused:" << message;
            m_readPermissionFailed.Emit(message);
        });
}

// Shows the post for approval and sends it to the service on either button, with the choice as its
// outcome. The post and the recipient are copied into both handlers because they are needed long
// after this call has returned.
void SocialExtension::OpenFeedDialog(const FeedSheet::Post& post, const QString& to, Stage& stage)
{
    if (!m_login)
    {
        Later([this] { m_dialogFailed.Emit(QStringLiteral("Nobody is logged in")); });
        return;
    }
    CloseFeedSheet();
    m_feedSheet = std::make_shared<FeedSheet>(QSizeF(stage.Size()), post, to.isEmpty());
    m_feedSheet->m_post.Connect(*this,
                                [this, post, to]
                                {
                                    CloseFeedSheet();
                                    SendFeed(post, to, true);
                                });
    m_feedSheet->m_cancel.Connect(*this,
                                  [this, post, to]
                                  {
                                      CloseFeedSheet();
                                      SendFeed(post, to, false);
                                  });
    stage.AddChild(m_feedSheet->View());
    const QUrl picture(post.picture);
    // A post without a usable picture address makes no request, and a failed download is only
    // logged, so the sheet can be answered either way.
    if (!post.picture.isEmpty() && picture.isValid())
    {
        const std::weak_ptr<FeedSheet> sheet = m_feedSheet;
        m_http.Download(
            picture, *this,
            [sheet](const QByteArray& bytes)
            {
                if (const auto s = sheet.lock())
                    s->SetPicture(ImageLoader::DecodePicture(bytes));
            },
            [](const QString& message) { qCInfo(lcSocial) << "the post's picture did not come:" << message; });
    }
}

void SocialExtension::CloseFeedSheet()
{
    if (!m_feedSheet)
        return;
    m_feedSheet->View()->Close();
    Later([sheet = std::exchange(m_feedSheet, nullptr)] {});
}

// Used for both outcomes, so even a cancelled dialog is reported only once the service has
// answered, and as failed if the request does not get through.
void SocialExtension::SendFeed(const FeedSheet::Post& post, const QString& to, bool posted)
{
    if (!m_login)
    {
        Later([this] { m_dialogFailed.Emit(QStringLiteral("Nobody is logged in")); });
        return;
    }
    // The service records every post with its outcome, a cancelled one too, and answers for it.
    const HttpClient::Form form{
        {TOKEN, m_login->token},
        {QStringLiteral("to"), to},
        {QStringLiteral("name"), post.name},
        {QStringLiteral("caption"), post.caption},
        {QStringLiteral("message"), post.message},
        {QStringLiteral("description"), post.description},
        {QStringLiteral("link"), post.link},
        {QStringLiteral("picture"), post.picture},
        {QStringLiteral("outcome"), posted ? QStringLiteral("post") : QStringLiteral("cancel")}};
    m_http.PostForm(
        ServiceUrl(QStringLiteral("/graph/me/feed")), form, *this, [this](const QString& text) { OnFeedAnswer(text); },
        [this](const QString& message)
        {
            qCWarning(lcSocial) << "the post failed:" << message;
            m_dialogFailed.Emit(message);
        });
}

void SocialExtension::OnFeedAnswer(const QString& text)
{
    const QJsonObject o = ParseObject(text);
    const QString result = o.value(QStringLiteral("result")).toString();
    // Going through a variant takes the id as a number or as text: 42 and "42" both give "42".
    const QString id = o.value(QStringLiteral("id")).toVariant().toString();
    qCInfo(lcSocial) << "feed post" << id << result;
    // The service's word decides, not the button that was tapped. An unknown or missing result
    // counts as failed, with the service's error text if it gave one.
    if (result == QStringLiteral("posted"))
        m_dialogFinished.Emit(id);
    else if (result == QStringLiteral("cancelled"))
        m_dialogCancelled.Emit();
    else
        m_dialogFailed.Emit(o.value(QStringLiteral("error")).toString(QStringLiteral("The service did not post it")));
}

void SocialExtension::Logout()
{
    // Takes the login out before anything else, so that every later check finds nobody logged in,
    // and keeps a copy whose token the request still needs.
    const std::optional<HeldLogin> login = std::exchange(m_login, std::nullopt);
    HeldLogin::Clear();
    if (!login)
    {
        // With nobody logged in the event comes all the same, so a caller waiting for it is not
        // left hanging.
        Later([this] { m_loggedOut.Emit(); });
        return;
    }
    qCInfo(lcSocial) << "logging out person" << login->personId;
    // The login is gone here whatever the service answers; the report waits for the answer so that a new login
    // does not race the old token's end.
    m_http.PostForm(
        ServiceUrl(QStringLiteral("/people/logout")), {{TOKEN, login->token}}, *this,
        [this](const QString&) { m_loggedOut.Emit(); },
        [this](const QString& message)
        {
            qCInfo(lcSocial) << "the service did not hear the logout:" << message;
            m_loggedOut.Emit();
        });
}

} // namespace platform
