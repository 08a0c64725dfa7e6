#pragma once
// The experience's requests to the server: the card's details, the mood's assets, the voice upload, likes and the
// check for changes made meanwhile. Failures follow the app's retry policy, with a count and a slot of their own.

#include "core/utilities/RetryPolicy.h"
#include "platform/motion/Owner.h"
#include "platform/net/HttpClient.h"

#include <QString>

#include <functional>
#include <memory>

namespace recordamessage
{

class PHPManager : public platform::Owner
{
public:
    inline static const QString LOADING_FUN_STUFF = QStringLiteral("Downloading the fun stuff..");
    inline static const QString SAVING_MESSAGE = QStringLiteral("Saving your message..");
    inline static const QString MESSAGE_SAVED = QStringLiteral("Message saved!");
    inline static const QString UPLOAD_FAILED_TITLE = QStringLiteral("Retry Saving Card?");
    inline static const QString UPLOAD_FAILED_MESSAGE =
        QStringLiteral("Sorry! Your card could not be saved due to a problem with your internet connection. Would you "
                       "like to try saving again?");
    // Shown when the server knows no such card, so that the user is not left under the loading overlay.
    inline static const QString CARD_UNAVAILABLE =
        QStringLiteral("This card can't be opened right now. Please try again later.");
    inline static const QString ANSWER_REFUSED = QStringLiteral("false");

    PHPManager();
    ~PHPManager() override;

    void GetInitialData();
    void GetAssetList();
    void SendVoiceData();
    void OnLikedASession();
    void OnUnlikedASession();
    void GetCurrentSessionDataForSessionChanges();

    // Sends again what Retry should send, then the count starts over.
    void RetryPHPFailedFunction();
    void ResetNumOfTimesRetried();
    RetryPolicy& Policy() const { return *m_policy; }
    // True once the server has answered that it knows no card of this id.
    bool WasCardRefused() const { return m_bCardRefused; }

private:
    using AnswerFn = std::function<void(const QString& text)>;
    using FailFn = std::function<void(const QString& message)>;
    using Operation = void (PHPManager::*)();
    // Posts the variables with the action last; a polled request (one with an operation) restarts the poll and
    // fills the slot.
    void PostAction(const QString& action, platform::HttpClient::Form variables, Operation polled, AnswerFn onAnswer,
                    FailFn onFailure);
    // The failure road of a polled request: the retry check with the request's own operation.
    FailFn Failing(Operation operation, std::function<void()> first = {});
    // The request as the slot holds it, named after its operation.
    RetryPolicy::Request Named(Operation operation);
    // The poll stops last, after an answer's effects, as for every polled request.
    void Answered(Operation operation);
    void OnInitialDataAnswer(const QString& received);
    void OnAssetListAnswer(const QString& text);
    void OnVoiceDataAnswer(const QString& received);
    void OnLikeAnswer(const QString& text);
    void OnSessionChangesAnswer(const QString& received);

    platform::HttpClient m_client;
    std::unique_ptr<RetryPolicy> m_policy;
    bool m_bCardRefused = false;
};

} // namespace recordamessage
