#include "managers/PHPManager.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/entries/JsonField.h"
#include "core/ui/overlays/ConfirmationUI.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "managers/AnalyticsManager.h"
#include "managers/UtilitiesManager.h"
#include "platform/net/NetworkInformation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace
{
const QString KEY_MAINTENANCE = QStringLiteral("maintenance");
const QString KEY_MAJOR = QStringLiteral("major");
const QString KEY_MINOR = QStringLiteral("minor");
const QString KEY_URL = QStringLiteral("url");
const QString NOTICE_INFO = QStringLiteral("info");
const QString KEY_ACTION = QStringLiteral("action");
// The user's server id before the registration answer.
constexpr int NOT_REGISTERED = -1;
const QString LOGGED_IN_FROM_APP = QStringLiteral("app");
const QString NO_LIKES = QStringLiteral("[]");
const QString NO_CUSTOM_DATA = QStringLiteral("null");
const QString LIST_SEPARATOR = QStringLiteral(",");

using Form = platform::HttpClient::Form;

QString Decimal(int number)
{
    return QString::number(number);
}

// A value copied from an answer keeps its key even when the answer lacks it.
QJsonValue AsReceived(const QJsonObject& answer, const QString& key)
{
    const QJsonValue value = answer.value(key);
    return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

QJsonObject AsObject(const QString& text, bool& ok)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    ok = doc.isObject();
    return doc.object();
}

// The take as Base64 text: every whole sample of the buffer from its start, wherever its position was left.
QString VoiceAsBase64(QBuffer& voice)
{
    voice.seek(0);
    const QByteArray& bytes = voice.data();
    const qsizetype whole = bytes.size() - bytes.size() % SessionData::SAMPLE_BYTES;
    return QString::fromLatin1(QByteArray::fromRawData(bytes.constData(), whole).toBase64());
}

// The keys that every card-list record built by this manager shares: no recipient, no elapsed time.
QJsonObject CardListRecord(QJsonObject record)
{
    record.insert(QStringLiteral("tlofbid"), QJsonValue::Null);
    record.insert(QStringLiteral("tlofirstname"), QJsonValue::Null);
    record.insert(QStringLiteral("tlolastname"), QJsonValue::Null);
    record.insert(QStringLiteral("timeHasElapsed"), false);
    return record;
}

// The record of a card just created: the user is its host and its only author so far.
QJsonObject CreatedCardRecord(const QJsonObject& answer, const VozuRedaruv& store)
{
    const auto& user = *store.LocalUserFBEntry();
    const int muid = store.LocalUserQVEntry()->MUID();
    const QJsonValue startTime = AsReceived(answer, QStringLiteral("ssStartTime"));
    return CardListRecord(
        {{QStringLiteral("iSessionID"), AsReceived(answer, QStringLiteral("ssid"))},
         {QStringLiteral("iHostMUID"), muid},
         {QStringLiteral("strHostFBID"), user.FBID()},
         {QStringLiteral("strHostFirstName"), user.FirstName()},
         {QStringLiteral("strHostLastName"), user.LastName()},
         {QStringLiteral("strSessionName"), store.CreatingASessionDetails()->SessionName()},
         {QStringLiteral("iMoodID"), store.SelectedMoodEntry()->MoodID()},
         {QStringLiteral("strStartTime"), startTime},
         {QStringLiteral("strEndTime"), startTime},
         {QStringLiteral("strCustomSessionData"), AsReceived(answer, QStringLiteral("sessionCustomData"))},
         {QStringLiteral("sessionParticipantFNameList"), user.FirstName()},
         {QStringLiteral("sessionParticipantLNameList"), user.LastName()},
         {QStringLiteral("sessionParticipantMUIDList"), Decimal(muid)},
         {QStringLiteral("sessionCode"), AsReceived(answer, QStringLiteral("sscode"))},
         {QStringLiteral("status"), SessionDetailsData::SESSION_STATUS_PUBLISHED},
         {QStringLiteral("likes"), NO_LIKES}});
}

// One key of every message of a card, in message order, as a comma list.
QString JoinRecordings(const QJsonArray& recordings, const QString& key)
{
    QStringList items;
    for (const QJsonValue& recording : recordings)
        items << JsonField::Text(recording.toObject(), key);
    return items.join(LIST_SEPARATOR);
}

// The record of a card reached by its code, from the card details object.
QJsonObject CodeCardRecord(const QJsonObject& card)
{
    const QJsonArray recordings = card.value(QStringLiteral("sessionRecordings")).toArray();
    return CardListRecord(
        {{QStringLiteral("iSessionID"), AsReceived(card, QStringLiteral("sessionID"))},
         {QStringLiteral("iHostMUID"), AsReceived(card, QStringLiteral("hostMUID"))},
         {QStringLiteral("strHostFBID"), AsReceived(card, QStringLiteral("hostFBID"))},
         {QStringLiteral("strHostFirstName"), AsReceived(card, QStringLiteral("hostFirstName"))},
         {QStringLiteral("strHostLastName"), AsReceived(card, QStringLiteral("hostLastName"))},
         {QStringLiteral("strSessionName"), AsReceived(card, QStringLiteral("sessionName"))},
         {QStringLiteral("iMoodID"), AsReceived(card, QStringLiteral("moodID"))},
         {QStringLiteral("strStartTime"), AsReceived(card, QStringLiteral("startDate"))},
         {QStringLiteral("strEndTime"), AsReceived(card, QStringLiteral("endDate"))},
         {QStringLiteral("strCustomSessionData"), NO_CUSTOM_DATA},
         {QStringLiteral("likes"), AsReceived(card, QStringLiteral("likes"))},
         {QStringLiteral("sessionParticipantFNameList"), JoinRecordings(recordings, QStringLiteral("fname"))},
         {QStringLiteral("sessionParticipantLNameList"), JoinRecordings(recordings, QStringLiteral("lname"))},
         {QStringLiteral("sessionParticipantMUIDList"), JoinRecordings(recordings, QStringLiteral("muid"))},
         {QStringLiteral("sessionCode"), AsReceived(card, QStringLiteral("sessionCode"))},
         {QStringLiteral("status"), AsReceived(card, QStringLiteral("sessionStatus"))}});
}

// The joining answer: a number, white space around it ignored and a fraction cut off.
bool IsJoined(const QString& text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok && std::trunc(number) == PHPManager::ANSWER_JOINED;
}

bool IsPresent(const QJsonObject& answer, const QString& key)
{
    return answer.contains(key) && !answer.value(key).isNull() && !answer.value(key).isUndefined();
}

} // namespace

PHPManager::PHPManager(QUrl maintenanceUrl) : PHP_LOCATION(std::move(maintenanceUrl)), m_policy(RetryPolicy::HubHooks())
{
}

PHPManager::~PHPManager() = default;

QString PHPManager::FormValue(const QJsonValue& value)
{
    switch (value.type())
    {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::String:
        return value.toString();
    default:
        return QStringLiteral("null");
    }
}

RetryPolicy::Request PHPManager::Named(const QString& name, void (PHPManager::*operation)())
{
    return {name, [this, operation] { (this->*operation)(); }};
}

void PHPManager::Post(const QUrl& url, const platform::HttpClient::Form& variables, const RetryPolicy::Request& request,
                      AnswerFn onAnswer, FailureFn onFailure)
{
    m_client.PostForm(url, variables, m_owner, std::move(onAnswer), std::move(onFailure));
    if (!request.IsEmpty())
        m_policy.Sent(request);
}

void PHPManager::PostAction(const QString& action, Form variables, const RetryPolicy::Request& request,
                            AnswerFn onAnswer, FailureFn onFailure)
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    variables.append({KEY_ACTION, action});
    Post(QUrl(store && store->PHP_LOCATION() ? *store->PHP_LOCATION() : QString()), variables, request,
         std::move(onAnswer), std::move(onFailure));
}

PHPManager::FailureFn PHPManager::Failing(const QString& name, void (PHPManager::*operation)(),
                                          std::function<void(const QString& message)> first)
{
    return [this, name, operation, first = std::move(first)](const QString& message)
    {
        if (first)
            first(message);
        m_policy.CheckForProblem(Named(name, operation));
    };
}

void PHPManager::PingMaintenancePHP()
{
    Main* hub = Main::GetInstance();
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    const UtilitiesManager* utilities = UtilitiesManager::GetInstance();
    if (!hub || !store)
        return;
    hub->ShowLoadingUI(LOADING_CONNECTING);
    const QString os = utilities ? utilities->GetOSName().toLower() : QString();
    Post(
        PHP_LOCATION, {{QStringLiteral("os"), os}, {QStringLiteral("version"), store->AppXMLVersionNum()}},
        Named(QStringLiteral("PingMaintenancePHP"), &PHPManager::PingMaintenancePHP),
        [this](const QString& text) { OnMaintenanceAnswer(text); }, [this](const QString&) { OnMaintenanceFailed(); });
}

void PHPManager::OnMaintenanceAnswer(const QString& text)
{
    Main* hub = Main::GetInstance();
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store)
        return;
    hub->RemoveLoadingUI();
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    const QJsonObject answer = doc.object();
    // An answer that gives neither a verdict nor a usable endpoint would leave the app waiting without a word:
    // it is treated like a failed transfer, and Retry asks again.
    const auto giveUp = [this] { OnMaintenanceFailed(); };
    if (!doc.isObject())
        return giveUp();
    if (IsPresent(answer, KEY_MAINTENANCE))
    {
        m_policy.Succeeded(QStringLiteral("PingMaintenancePHP"));
        hub->ShowMaintenanceUI();
        return;
    }
    if (IsPresent(answer, KEY_MAJOR))
    {
        m_policy.Succeeded(QStringLiteral("PingMaintenancePHP"));
        store->SetMajorChangeText(answer.value(KEY_MAJOR).toVariant().toString());
        hub->ShowAppUpdateUI();
        return;
    }
    const QString endpoint = answer.value(KEY_URL).toString();
    if (!platform::HttpClient::IsWebAddress(QUrl(endpoint)))
        return giveUp();
    m_policy.Succeeded(QStringLiteral("PingMaintenancePHP"));
    if (IsPresent(answer, KEY_MINOR))
    {
        store->SetMinorChangeText(answer.value(KEY_MINOR).toVariant().toString());
        hub->SetPHPLocation(endpoint);
        hub->ShowNotificationsUI(NOTICE_INFO, store->MinorChangeText(), true);
        return;
    }
    hub->SetPHPLocation(endpoint);
}

void PHPManager::OnMaintenanceFailed()
{
    if (Main* hub = Main::GetInstance())
        hub->RemoveLoadingUI();
    m_policy.CheckForProblem(Named(QStringLiteral("PingMaintenancePHP"), &PHPManager::PingMaintenancePHP));
}

void PHPManager::RegisterUser()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store)
        return;
    const auto& user = *store->LocalUserFBEntry();
    const QString name = QStringLiteral("RegisterUser");
    PostAction(
        QStringLiteral("register"),
        {{QStringLiteral("fbuid"), user.FBID()},
         {QStringLiteral("fname"), user.FirstName()},
         {QStringLiteral("lname"), user.LastName()},
         {QStringLiteral("email"), user.EmailID()},
         {QStringLiteral("thumbnail"), user.ImageURL()},
         {QStringLiteral("gender"), user.Gender()},
         {QStringLiteral("birthday"), user.Birthdate()},
         {QStringLiteral("loggedinfrom"), LOGGED_IN_FROM_APP},
         {QStringLiteral("friends"), store->FriendsDataJsonString()},
         {QStringLiteral("devicetoken"), store->DeviceToken()}},
        Named(name, &PHPManager::RegisterUser),
        [this, name](const QString& text)
        {
            bool ok = false;
            const QJsonObject answer = AsObject(text, ok);
            if (!ok)
                return m_policy.CheckForProblem(Named(name, &PHPManager::RegisterUser));
            if (Main* hub = Main::GetInstance())
                hub->OnLocalPlayerDataReceived(answer);
            m_policy.Succeeded(name);
        },
        // The login's loading overlay and its changing messages stay up through the retries.
        Failing(name, &PHPManager::RegisterUser,
                [](const QString& message)
                {
                    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance())
                        analytics->OnRegistrationFailed(message);
                }));
}

void PHPManager::GetEventDetails()
{
    Main* hub = Main::GetInstance();
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store)
        return;
    hub->ShowLoadingUI(LOADING_EVENTS);
    const QString name = QStringLiteral("GetEventDetails");
    PostAction(
        QStringLiteral("getmooddetails"), {{QStringLiteral("fbid"), store->LocalUserFBEntry()->FBID()}},
        Named(name, &PHPManager::GetEventDetails),
        [this, name](const QString& text)
        {
            bool ok = false;
            const QJsonObject answer = AsObject(text, ok);
            Main* hub = Main::GetInstance();
            if (!ok || !hub)
                return Failing(name, &PHPManager::GetEventDetails, RemoveLoading())(text);
            // The home screen removes the loading overlay once it has built its list.
            const QJsonArray cards = answer.value(QStringLiteral("sessions")).toArray();
            hub->OnEventsAndMoodsReceived(answer.value(QStringLiteral("events")).toArray(), cards);
            hub->CheckForDashboardNotification(cards);
            m_policy.Succeeded(name);
        },
        Failing(name, &PHPManager::GetEventDetails, RemoveLoading()));
}

void PHPManager::SendFacebookFriendsData()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store)
        return;
    const QString name = QStringLiteral("SendFacebookFriendsData");
    PostAction(
        QStringLiteral("registeruserfriends"),
        {{QStringLiteral("muid"), Decimal(store->LocalUserQVEntry()->MUID())},
         {QStringLiteral("friends"), store->FriendsDataJsonString()}},
        Named(name, &PHPManager::SendFacebookFriendsData), [this, name](const QString&) { m_policy.Succeeded(name); },
        Failing(name, &PHPManager::SendFacebookFriendsData));
}

void PHPManager::ModifyFriendsData()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store)
        return;
    const QString name = QStringLiteral("ModifyFriendsData");
    // The hub's saving overlay goes only with the answer: a failure is sent again behind it, and the retry dialog,
    // when it comes, lies above it.
    PostAction(
        QStringLiteral("updatefriendsdetails"), {{QStringLiteral("friends"), store->FriendsDataJsonString()}},
        Named(name, &PHPManager::ModifyFriendsData),
        [this, name](const QString&)
        {
            if (Main* hub = Main::GetInstance())
                hub->OnFriendsDataUpdatedSuccessfully();
            m_policy.Succeeded(name);
        },
        Failing(name, &PHPManager::ModifyFriendsData));
}

void PHPManager::SendTimeStamp()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store || store->LocalUserQVEntry()->MUID() == NOT_REGISTERED)
        return;
    // Not polled and never in the slot: its outcome must not stop another request's poll or empty its slot.
    PostAction(
        QStringLiteral("registeruseractivity"), {{QStringLiteral("muid"), Decimal(store->LocalUserQVEntry()->MUID())}},
        {}, [](const QString&) {}, [](const QString&) {});
}

void PHPManager::CreateSession()
{
    Main* hub = Main::GetInstance();
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store)
        return;
    hub->ShowSavingUI(SAVING_CARD);
    SessionData& card = *store->CurrentSessionData();
    const QString voice = VoiceAsBase64(card.SoundByteArray());
    if (voice.isEmpty())
    {
        // Nothing to send: the user stays on the planning page, and no request waits for a retry.
        hub->RemoveSavingUI();
        if (AnalyticsManager* analytics = AnalyticsManager::GetInstance())
            analytics->MicError(NO_VOICE_ERROR);
        hub->ShowNotificationsUI(NotificationsUI::ERROR_ICON, NO_VOICE_NOTICE, true);
        return;
    }
    const Creating_SessionDetails& plan = *store->CreatingASessionDetails();
    const QString name = QStringLiteral("CreateSession");
    PostAction(
        QStringLiteral("createsession"),
        {{QStringLiteral("zone"), plan.TimeZone()},
         {QStringLiteral("date"), plan.EndDate()},
         {QStringLiteral("time"), plan.Time()},
         {QStringLiteral("message"), QString()},
         {QStringLiteral("hostRequired"), FormValue(plan.IsHostRequired())},
         {QStringLiteral("hostFBID"), store->LocalUserFBEntry()->FBID()},
         {QStringLiteral("moodID"), Decimal(store->SelectedMoodEntry()->MoodID())},
         {QStringLiteral("tloFBID"), plan.SelectedTLO()->FBID()},
         {QStringLiteral("tloEmail"), plan.TLOEmail()},
         {QStringLiteral("inviteeList"), FormValue(QJsonValue::Null)},
         {QStringLiteral("sessionName"), plan.SessionName()},
         {QStringLiteral("recbytearray"), voice},
         {QStringLiteral("recbytearraylength"), Decimal(int(voice.size()))},
         {QStringLiteral("recordingtype"), card.RecordingType()},
         {QStringLiteral("charselected"), card.CharacterName()},
         {QStringLiteral("bgselected"), card.BackgroundName()},
         {QStringLiteral("whentosend"), store->WhenToSend()}},
        Named(name, &PHPManager::CreateSession), [this](const QString& text) { OnCreateSessionAnswer(text); },
        Failing(name, &PHPManager::CreateSession,
                [](const QString&)
                {
                    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance())
                        analytics->OnSessionCreatedFailed();
                    if (Main* hub = Main::GetInstance())
                        hub->RemoveSavingUI();
                }));
    m_strImageURL = store->FB_SHARE_PICS_LOCATION() + hub->GetAssetNameFromAssetID(card.CharacterName()) +
                    hub->GetAssetNameFromAssetID(card.BackgroundName()) + QStringLiteral(".jpg");
}

void PHPManager::OnCreateSessionAnswer(const QString& received)
{
    Main* hub = Main::GetInstance();
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store)
        return;
    const QString name = QStringLiteral("CreateSession");
    hub->RemoveSavingUI();
    AnalyticsManager* analytics = AnalyticsManager::GetInstance();
    const QString text = received.trimmed();
    if (text == ANSWER_REFUSED)
    {
        // Not a transfer failure: the counter stays, and the user's Yes sends the same card again.
        m_policy.StopPoll();
        m_policy.Hold(Named(name, &PHPManager::CreateSession));
        hub->ShowConfirmationUI(ConfirmationUI::CREATE_SESSION_FAILED, CREATE_FAILED_TITLE, CREATE_FAILED_MESSAGE);
        if (analytics)
            analytics->OnSessionCreatedFailed();
        return;
    }
    bool ok = false;
    const QJsonObject answer = AsObject(text, ok);
    if (!ok)
        return Failing(name, &PHPManager::CreateSession)(text);
    store->ResetSessionDetailsData();
    store->SessionDetails()->SetSessionID(JsonField::Int(answer, QStringLiteral("ssid")));
    const QJsonObject record = CreatedCardRecord(answer, *store);
    store->SetCreatedSessionCode(JsonField::Text(answer, QStringLiteral("sscode")));
    store->SetCreatedSessionLink(JsonField::Text(answer, QStringLiteral("html5PlayerLink")));
    store->SetCreatedSessionImageURL(m_strImageURL);
    if (analytics)
        analytics->OnSessionCreatedSuccessfully();
    hub->AddSessionToPreviousDashboardData(record);
    hub->SaveCardCreatingPreference();
    hub->ChangeStateToInvite();
    m_policy.Succeeded(name);
}

void PHPManager::CheckForInviteeCode()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store)
        return;
    const QString name = QStringLiteral("CheckForInviteeCode");
    // A re-send after a failure sends the same code: it is cleared only once an answer has come.
    PostAction(
        QStringLiteral("validatecode"), {{QStringLiteral("code"), store->CodeToCheck()}},
        Named(name, &PHPManager::CheckForInviteeCode),
        [this](const QString& text) { OnCheckForInviteeCodeAnswer(text); },
        Failing(name, &PHPManager::CheckForInviteeCode, RemoveLoading()));
}

void PHPManager::OnCheckForInviteeCodeAnswer(const QString& received)
{
    Main* hub = Main::GetInstance();
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store)
        return;
    const QString name = QStringLiteral("CheckForInviteeCode");
    const QString text = received.trimmed();
    hub->RemoveLoadingUI();
    AnalyticsManager* analytics = AnalyticsManager::GetInstance();
    if (text == ANSWER_REFUSED)
    {
        if (analytics)
            analytics->OnSessionCodeIncorrect();
        hub->ShowNotificationsUI(NotificationsUI::ERROR_ICON, WRONG_CODE_NOTICE, true);
    }
    else
    {
        bool ok = false;
        const QJsonObject card = AsObject(text, ok);
        if (!ok)
            return Failing(name, &PHPManager::CheckForInviteeCode)(text);
        hub->AddSessionToPreviousDashboardData(CodeCardRecord(card));
        store->ResetSessionDetailsData();
        store->SessionDetails()->FillData(card);
        hub->RemoveEnterCodeUI();
        AddLocalPlayerToInviteeList();
        if (analytics)
            analytics->OnSessionCodeCorrect();
    }
    store->SetCodeToCheck(QString());
    m_policy.Succeeded(name);
}

void PHPManager::GetDashboardData()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store)
        return;
    const QString name = QStringLiteral("GetDashboardData");
    // The hub's loading overlay, or the card list's mask on a refresh, stays up through the retries.
    PostAction(
        QStringLiteral("sessions"), {{QStringLiteral("fbid"), store->LocalUserFBEntry()->FBID()}},
        Named(name, &PHPManager::GetDashboardData),
        [this, name](const QString& text)
        {
            Main* hub = Main::GetInstance();
            VozuRedaruv* store = VozuRedaruv::GetInstance();
            if (!hub || !store)
                return;
            store->ResetDashboardData();
            const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
            if (!doc.isArray())
                return Failing(name, &PHPManager::GetDashboardData)(text);
            hub->OnDashboardDataReceived(doc.array());
            m_policy.Succeeded(name);
        },
        Failing(name, &PHPManager::GetDashboardData));
}

void PHPManager::AddLocalPlayerToInviteeList()
{
    Main* hub = Main::GetInstance();
    if (!hub)
        return;
    hub->ShowLoadingUI(LOADING_VALIDATING);
    const QString name = QStringLiteral("AddLocalPlayerToInviteeList");
    // The overlay stays up through the retries.
    PostAction(
        QStringLiteral("addtoinviteelist"), CardAndUser(), Named(name, &PHPManager::AddLocalPlayerToInviteeList),
        [this, name](const QString& text)
        {
            Main* hub = Main::GetInstance();
            if (!hub)
                return;
            hub->RemoveLoadingUI();
            // Any other answer leaves the user where they were, without a word.
            if (IsJoined(text))
                hub->ChangeStateToExperience();
            m_policy.Succeeded(name);
        },
        Failing(name, &PHPManager::AddLocalPlayerToInviteeList));
}

void PHPManager::AddUserToMailingList()
{
    const QString name = QStringLiteral("AddUserToMailingList");
    PostAction(
        QStringLiteral("addtoinviteelist"), CardAndUser(), Named(name, &PHPManager::AddUserToMailingList),
        [this, name](const QString&) { m_policy.Succeeded(name); }, Failing(name, &PHPManager::AddUserToMailingList));
}

void PHPManager::AddToInviteeList()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store)
        return;
    const QString name = QStringLiteral("AddToInviteeList");
    PostAction(
        QStringLiteral("addfbidstoinviteelist"),
        {{QStringLiteral("fbids"), store->UserToAddToInviteeList()->FBID()},
         {QStringLiteral("ssid"), Decimal(store->SessionDetails()->SessionID())}},
        Named(name, &PHPManager::AddToInviteeList),
        [this, name](const QString&)
        {
            m_policy.Succeeded(name);
            if (Main* hub = Main::GetInstance())
                hub->AddingFBIDsToInviteeListComplete();
        },
        Failing(name, &PHPManager::AddToInviteeList));
}

platform::HttpClient::Form PHPManager::CardAndUser()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store)
        return {};
    return {{QStringLiteral("ssid"), Decimal(store->SessionDetails()->SessionID())},
            {QStringLiteral("muid"), Decimal(store->LocalUserQVEntry()->MUID())}};
}

PHPManager::FailureFn PHPManager::RemoveLoading()
{
    return [](const QString&)
    {
        if (Main* hub = Main::GetInstance())
            hub->RemoveLoadingUI();
    };
}
