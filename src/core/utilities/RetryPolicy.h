#pragma once
// What happens when a server request fails: while the device is online a failed request is sent again at once, up
// to four times between two presses of Retry, then the retry dialog offers to send it again; offline, the dialog
// comes at once. While a request is pending the network is polled every two seconds. Both request managers, the
// hub's and the experience's, use one of these each.

#include "platform/motion/Scheduler.h"

#include <QString>

#include <functional>

class RetryPolicy
{
public:
    inline static const QString PROBLEM_CONNECTING_TO_SERVERS_HEADER = QStringLiteral("ERROR IN CONNECTION");
    inline static const QString PROBLEM_CONNECTING_TO_SERVERS =
        QStringLiteral("There is a problem connecting to our servers. Please try again later.");
    inline static const QString PROBLEM_CONNECTING_TO_INTERNET_HEADER = QStringLiteral("ERROR IN CONNECTION");
    inline static const QString PROBLEM_CONNECTING_TO_INTERNET =
        QStringLiteral("Please check if your device is connected to the internet.");
    static constexpr int numOfRetries = 4;
    static constexpr int m_intervalTimer = 2000;

    // A request that Retry can send again: its name tells two requests apart, its operation sends it.
    struct Request
    {
        QString name;
        std::function<void()> send;
        bool IsEmpty() const { return !send; }
    };

    struct Hooks
    {
        std::function<bool()> isOnline;
        std::function<void(const QString& title, const QString& message)> showRetry;
        std::function<void()> removeRetry;
    };

    explicit RetryPolicy(Hooks hooks) : m_hooks(std::move(hooks)) {}
    // The app's hooks: the device's network state, and the hub's retry dialog.
    static Hooks HubHooks();

    // Right after a request is handed to the client: the poll starts again and the request fills the slot.
    void Sent(const Request& request);
    // An answer arrived: the poll stops. A request that has succeeded is never sent again by a later Retry.
    void Succeeded(const QString& name);
    void StopPoll() { m_interval.Stop(); }
    // The request goes into the slot without a poll, for an answer that asks the user whether to send it again.
    void Hold(const Request& request) { m_fnPHPFailedCallback = request; }
    // A transfer failed: sent again at once while the budget lasts, else the dialog.
    void CheckForProblem(const Request& request);
    // The dialog's Retry: the request in the slot goes again, then the count starts over.
    void Retry();
    void ResetNumOfTimesRetried();

    const Request& PHPFailedCallback() const { return m_fnPHPFailedCallback; }
    int NumOfTimesRetried() const { return numOfTimesRetried; }
    bool IsPolling() const { return m_interval.IsActive(); }

private:
    bool CheckForInternetConnection() const { return !m_hooks.isOnline || m_hooks.isOnline(); }
    void CheckForInternetAtInterval();
    void ShowDialog(const QString& title, const QString& message, const Request& request);

    Hooks m_hooks;
    int numOfTimesRetried = 0;
    platform::Timer m_interval;
    Request m_fnPHPFailedCallback;
    // True from a failure's dialog until Retry: the slot then belongs to that failure, not to later sends.
    bool m_bWaitingForRetry = false;
};
