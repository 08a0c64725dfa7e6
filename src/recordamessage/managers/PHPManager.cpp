/*
 * Talks to the server for the experience: a method gathers form fields, PostAction sends them, and
 * the answer handler updates the store or the overlays and tells RecordAMessageMain. Loading a
 * card, loading assets and uploading a take are tracked by a RetryPolicy, which hears of sending,
 * success and failure under one name and can run the method again. Likes, unlikes and change
 * checks are not handed to it. A refusal arrives as an ordinary answer equal to ANSWER_REFUSED, so
 * handlers compare the text before using it.
 */
#include "recordamessage/managers/PHPManager.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/overlays/ConfirmationUI.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/wrappers/AssetsWrapper.h"
#include "managers/AnalyticsManager.h"
#include "managers/PHPManager.h"
#include "recordamessage/core/RecordAMessageMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace recordamessage
{

namespace
{
const QString KEY_ACTION = QStringLiteral("action");
const QString KEY_ASSETS = QStringLiteral("assets");

using Form = platform::HttpClient::Form;

QString Decimal(int number)
{
    return QString::number(number);
}

RecordAMessageMain* Experience()
{
    return RecordAMessageMain::GetInstance();
}

// With no controller alive the card counts as new, so GetInitialData then ends without sending
// anything.
int SSID()
{
    const RecordAMessageMain* experience = Experience();
    return experience ? experience->SSID() : Main::NEW_CARD;
}

void Log(const QString& message)
{
    if (Main* hub = Main::GetInstance())
        hub->AddToConsole(message);
}

// A like or unlike that did not go through: the card is as before the tap, and the controls hear of it.
void LikeNotDone(bool wasLike, const QString& why)
{
    Log(why);
    if (RecordAMessageMain* experience = Experience())
        experience->OnLikeRequestFailed(wasLike);
}

// Gives a value only when the top level is a JSON object: "{}" passes, while "[]", a bare number
// and broken text give none.
std::optional<QJsonObject> AsObject(const QString& text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}
} // namespace

PHPManager::PHPManager() : m_policy(std::make_unique<RetryPolicy>(RetryPolicy::HubHooks())) {}

PHPManager::~PHPManager() = default;

// Pairs a tracked operation with the name the policy knows it by. The name has to be the same when
// a request is sent, answered, held or failed, so all of those take it from here; an operation
// without a branch gets an empty name. The stored call runs the whole method again and therefore
// reads the store afresh.
RetryPolicy::Request PHPManager::Named(Operation operation)
{
    QString name;
    if (operation == &PHPManager::GetInitialData)
        name = QStringLiteral("GetInitialData");
    else if (operation == &PHPManager::GetAssetList)
        name = QStringLiteral("GetAssetList");
    else if (operation == &PHPManager::SendVoiceData)
        name = QStringLiteral("SendVoiceData");
    return {name, [this, operation] { (this->*operation)(); }};
}

void PHPManager::Answered(Operation operation)
{
    m_policy->Succeeded(Named(operation).name);
}

// The common way out for requests. `polled` is the operation the policy is to track, or null for a
// request it must not know of. The fields come by value because the action is added to this copy.
void PHPManager::PostAction(const QString& action, Form variables, Operation polled, AnswerFn onAnswer,
                            FailFn onFailure)
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    variables.append({KEY_ACTION, action});
    // The location can be null even when the store exists, so both are checked; either one missing
    // gives an empty URL.
    const QUrl endpoint(store && store->PHP_LOCATION() ? *store->PHP_LOCATION() : QString());
    m_client.PostForm(endpoint, variables, *this, std::move(onAnswer), std::move(onFailure));
    if (polled)
        m_policy->Sent(Named(polled));
}

// Builds the failure handler of a tracked operation. `first` runs before the policy is consulted,
// for work that belongs to each failed try. Answer handlers also call the result directly, so an
// unreadable answer takes the same route as a broken transfer.
PHPManager::FailFn PHPManager::Failing(Operation operation, std::function<void()> first)
{
    return [this, operation, first = std::move(first)](const QString& message)
    {
        Log(QStringLiteral("experience request failed: ") + message);
        if (first)
            first();
        m_policy->CheckForProblem(Named(operation));
    };
}

void PHPManager::GetInitialData()
{
    const int ssid = SSID();
    // No details are requested for a new card; the controller is sent straight on to the asset
    // list.
    if (ssid == Main::NEW_CARD)
    {
        if (RecordAMessageMain* experience = Experience())
            experience->GetAssetListData();
        return;
    }
    // The flag speaks for the request about to go out, so the refusal of an earlier one must not
    // outlast it.
    m_bCardRefused = false;
    PostAction(
        QStringLiteral("getsessiondetails"), {{QStringLiteral("sessionid"), Decimal(ssid)}},
        &PHPManager::GetInitialData, [this](const QString& text) { OnInitialDataAnswer(text); },
        Failing(&PHPManager::GetInitialData));
}

// Sorts the answer into a refusal, a card or something unreadable. The first two are reported to
// the policy as answered, since the server has given its reply; the third goes through Failing.
void PHPManager::OnInitialDataAnswer(const QString& received)
{
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    const QString text = received.trimmed();
    if (text == ANSWER_REFUSED)
    {
        // The server knows no such card: the loading overlay goes, so that the user can leave with the back key.
        m_bCardRefused = true;
        if (Main* hub = Main::GetInstance())
        {
            hub->RemoveLoadingUI();
            hub->ShowNotificationsUI(NotificationsUI::ERROR_ICON, CARD_UNAVAILABLE, true);
        }
        return Answered(&PHPManager::GetInitialData);
    }
    const auto details = AsObject(text);
    // Anything else that is no card is taken as a failed transfer: the overlay stays and the request goes again.
    if (!details || !store)
        return Failing(&PHPManager::GetInitialData)(QStringLiteral("card details that are not an object"));
    // Reached only with a readable object, so a bad answer leaves the stored card as it was. The
    // controller is told after the fill, so that it finds the new details in place.
    store->ResetCurrentSessionData();
    store->CurrentSessionData()->SetInitialSessionData(*details);
    if (RecordAMessageMain* experience = Experience())
        experience->OnInitialDataReceived();
    Answered(&PHPManager::GetInitialData);
}

void PHPManager::GetAssetList()
{
    Main* hub = Main::GetInstance();
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store)
        return;
    // A repeat by the policy comes through here too and shows the overlay again.
    hub->ShowLoadingUI(LOADING_FUN_STUFF);
    PostAction(
        QStringLiteral("getassetlist"), {{QStringLiteral("moodid"), Decimal(store->SelectedMoodEntry()->MoodID())}},
        &PHPManager::GetAssetList, [this](const QString& text) { OnAssetListAnswer(text); },
        Failing(&PHPManager::GetAssetList));
}

// An empty "assets" array passes. A missing key or a value of another type goes to Failing, before
// the assets already held are cleared.
void PHPManager::OnAssetListAnswer(const QString& text)
{
    Main* hub = Main::GetInstance();
    const auto answer = AsObject(text);
    // A list the experience cannot read would leave it waiting under the overlay: it is asked for again.
    if (!hub || !answer || !answer->value(KEY_ASSETS).isArray())
        return Failing(&PHPManager::GetAssetList)(QStringLiteral("an asset list without assets"));
    hub->ResetAssets();
    // The wrapper is asked for after ResetAssets, so the entries go into the one the hub holds
    // now.
    hub->AssetWrapper()->FillAndAddEntry(answer->value(KEY_ASSETS).toArray());
    if (RecordAMessageMain* experience = Experience())
        experience->OnRecievedAssetData();
    Answered(&PHPManager::GetAssetList);
}

void PHPManager::SendVoiceData()
{
    Main* hub = Main::GetInstance();
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store)
        return;
    hub->ShowSavingUI(SAVING_MESSAGE);
    SessionData& card = *store->CurrentSessionData();
    // Encoded as text for the form field. The length sent below is that of this text and not of
    // the raw take: 10 bytes become 16 characters. An empty take stays empty, which the next check
    // relies on.
    const QByteArray voice = card.SoundByteArray().data().toBase64();
    if (voice.isEmpty())
    {
        // Nothing to send, and nothing waits for a retry.
        hub->RemoveSavingUI();
        if (AnalyticsManager* analytics = AnalyticsManager::GetInstance())
            analytics->MicError(::PHPManager::NO_VOICE_ERROR);
        hub->ShowNotificationsUI(NotificationsUI::ERROR_ICON, ::PHPManager::NO_VOICE_NOTICE, true);
        return;
    }
    PostAction(
        QStringLiteral("handlevoicedata"),
        {{QStringLiteral("ssid"), Decimal(card.SessionID())},
         {QStringLiteral("muid"), Decimal(store->LocalUserQVEntry()->MUID())},
         {QStringLiteral("char"), card.CharacterName()},
         {QStringLiteral("bg"), card.BackgroundName()},
         {QStringLiteral("moodid"), Decimal(store->SelectedMoodEntry()->MoodID())},
         {QStringLiteral("wavbytearray"), QString::fromLatin1(voice)},
         {QStringLiteral("recbytearraylength"), Decimal(static_cast<int>(voice.size()))},
         {QStringLiteral("recordingtype"), card.RecordingType()}},
        &PHPManager::SendVoiceData, [this](const QString& text) { OnVoiceDataAnswer(text); },
        Failing(&PHPManager::SendVoiceData,
                []
                {
                    // Runs for each failed transfer, so a take that fails twice before it gets
                    // through is reported twice.
                    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance())
                        analytics->MessageUploadFailed();
                }));
}

// Anything but ANSWER_REFUSED is taken as saved, and the text is not read further. The saving
// overlay goes in both cases, before a dialog or notice is shown.
void PHPManager::OnVoiceDataAnswer(const QString& received)
{
    Main* hub = Main::GetInstance();
    AnalyticsManager* analytics = AnalyticsManager::GetInstance();
    if (hub)
        hub->RemoveSavingUI();
    if (received.trimmed() == ANSWER_REFUSED)
    {
        // Not a transfer failure: the count stays, and the user's Yes sends the same take again.
        m_policy->StopPoll();
        // Handed to the policy with its call, so that the upload can be run again on request.
        // Answered is left out on this path, since it would report the refused upload as a
        // success.
        m_policy->Hold(Named(&PHPManager::SendVoiceData));
        if (hub)
            hub->ShowConfirmationUI(ConfirmationUI::VOICE_UPLOAD_FAILED, UPLOAD_FAILED_TITLE, UPLOAD_FAILED_MESSAGE);
        if (analytics)
            analytics->MessageUploadFailed();
        return;
    }
    if (analytics)
        analytics->MessageSuccessfullyUploaded();
    if (hub)
        hub->ShowNotificationsUI(NotificationsUI::SUCCESS_ICON, MESSAGE_SAVED, true);
    if (RecordAMessageMain* experience = Experience())
        experience->SwitchToInitialState();
    Answered(&PHPManager::SendVoiceData);
}

// The card is not touched here: the like is added in OnLikeAnswer, once the server has accepted
// it. No operation is passed to PostAction, so a failure goes to the controls and is not repeated
// by the policy.
void PHPManager::OnLikedASession()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store)
        return;
    const auto& user = *store->LocalUserFBEntry();
    PostAction(
        QStringLiteral("likesession"),
        {{QStringLiteral("fbid"), user.FBID()},
         {QStringLiteral("ssid"), Decimal(store->CurrentSessionData()->SessionID())},
         {QStringLiteral("fname"), user.FirstName()},
         {QStringLiteral("lname"), user.LastName()}},
        nullptr, [this](const QString& text) { OnLikeAnswer(text); },
        [](const QString& message) { LikeNotDone(true, QStringLiteral("like failed: ") + message); });
}

void PHPManager::OnLikeAnswer(const QString& text)
{
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    // A refused like is no end date: the card stays as the server has it.
    if (!store)
        return;
    if (text.trimmed() == ANSWER_REFUSED)
        return LikeNotDone(true, QStringLiteral("like refused"));
    const auto& user = *store->LocalUserFBEntry();
    // Held by shared pointer, so that the card changed here is also the one passed to
    // UpdateSessionStatusInPrevDBData, even if the controller's call in between replaces the
    // store's current card.
    const SessionData::Ptr card = store->CurrentSessionData();
    auto like = std::make_shared<SessionLikes>();
    like->FillData({{QStringLiteral("fbid"), user.FBID()},
                    {QStringLiteral("fname"), user.FirstName()},
                    {QStringLiteral("lname"), user.LastName()}});
    card->SessionLikeData().push_back(like);
    // Whatever is not a refusal is taken whole as the end date.
    card->SetEndDate(text);
    if (RecordAMessageMain* experience = Experience())
        experience->OnLikingSessionDone();
    if (Main* hub = Main::GetInstance())
        hub->UpdateSessionStatusInPrevDBData(card->SessionID(), *card);
}

// As with a like, the card changes only after the server's answer. The store is looked up again at
// that point, because the answer arrives after this method has returned.
void PHPManager::OnUnlikedASession()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store)
        return;
    PostAction(
        QStringLiteral("unlikesession"),
        {{QStringLiteral("fbid"), store->LocalUserFBEntry()->FBID()},
         {QStringLiteral("ssid"), Decimal(store->CurrentSessionData()->SessionID())}},
        nullptr,
        [](const QString& text)
        {
            // A refusal leaves the like on the server, so the card keeps it too.
            if (text.trimmed() == ANSWER_REFUSED)
                return LikeNotDone(false, QStringLiteral("unlike refused"));
            if (const VozuRedaruv* store = VozuRedaruv::GetInstance())
                store->CurrentSessionData()->RemoveLocalUsersLike();
            if (RecordAMessageMain* experience = Experience())
                experience->OnUnlikingSessionDone();
        },
        [](const QString& message) { LikeNotDone(false, QStringLiteral("unlike failed: ") + message); });
}

// Sends the same action as GetInitialData but as a side check: it is not tracked by the policy,
// and a failed transfer is only logged.
void PHPManager::GetCurrentSessionDataForSessionChanges()
{
    PostAction(
        QStringLiteral("getsessiondetails"), {{QStringLiteral("sessionid"), Decimal(SSID())}}, nullptr,
        [this](const QString& text) { OnSessionChangesAnswer(text); },
        [](const QString& message) { Log(QStringLiteral("change check failed: ") + message); });
}

// Fills the copy to check against and leaves the current card alone, so that
// CheckForSessionChanges has both to compare. A refused or unreadable answer is dropped and the
// earlier copy stays.
void PHPManager::OnSessionChangesAnswer(const QString& received)
{
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    const QString text = received.trimmed();
    const auto details = AsObject(text);
    if (!store || text == ANSWER_REFUSED || !details)
        return;
    store->ResetCurrentSessionDataToCheckAgainst();
    store->CurrentSessionDataToCheckAgainst()->SetInitialSessionData(*details);
    if (RecordAMessageMain* experience = Experience())
        experience->CheckForSessionChanges();
}

// Which request runs again is the policy's choice; it was given the call along with the name by
// Named.
void PHPManager::RetryPHPFailedFunction()
{
    m_policy->Retry();
}

void PHPManager::ResetNumOfTimesRetried()
{
    m_policy->ResetNumOfTimesRetried();
}

} // namespace recordamessage
