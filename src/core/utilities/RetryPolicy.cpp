/*
 * Decides after a failed transfer whether a request goes out again or waits for the user, using
 * one slot, one counter and one poll. Sent starts the poll and fills the slot; after that
 * Succeeded empties it when the names match, or CheckForProblem sends again or opens the dialog.
 * While a failure's dialog waits, later sends leave the slot alone, so Retry sends the request
 * that failed.
 */
#include "core/utilities/RetryPolicy.h"

#include "core/Main.h"
#include "platform/net/NetworkInformation.h"

RetryPolicy::Hooks RetryPolicy::HubHooks()
{
    return {[]
            {
                const auto& network = platform::NetworkInformation::Instance();
                return network.IsConnected() || network.IsConnectedByWifi();
            },
            [](const QString& title, const QString& message)
            {
                if (Main* hub = Main::GetInstance())
                    hub->ShowRetryUI(title, message);
            },
            []
            {
                if (Main* hub = Main::GetInstance())
                    hub->RemoveRetryUI();
            }};
}

void RetryPolicy::Sent(const Request& request)
{
    m_interval.Every(m_intervalTimer, [this] { CheckForInternetAtInterval(); });
    if (!m_bWaitingForRetry)
        m_fnPHPFailedCallback = request;
}

void RetryPolicy::Succeeded(const QString& name)
{
    StopPoll();
    // An answer to another request stops the poll but leaves the slot and the dialog as they are.
    if (m_fnPHPFailedCallback.name != name)
        return;
    // The dialog was for this request, and it got through after all: nothing is left to retry.
    m_fnPHPFailedCallback = {};
    if (m_bWaitingForRetry && m_hooks.removeRetry)
        m_hooks.removeRetry();
    m_bWaitingForRetry = false;
}

void RetryPolicy::CheckForProblem(const Request& request)
{
    if (!CheckForInternetConnection())
    {
        ShowDialog(PROBLEM_CONNECTING_TO_INTERNET_HEADER, PROBLEM_CONNECTING_TO_INTERNET, request);
        return;
    }
    // Counted before the test: with numOfRetries at 4, failures one to four send again, and the
    // fifth opens the dialog.
    ++numOfTimesRetried;
    if (numOfTimesRetried <= numOfRetries)
    {
        request.send();
        return;
    }
    ShowDialog(PROBLEM_CONNECTING_TO_SERVERS_HEADER, PROBLEM_CONNECTING_TO_SERVERS, request);
}

void RetryPolicy::ShowDialog(const QString& title, const QString& message, const Request& request)
{
    m_fnPHPFailedCallback = request;
    m_bWaitingForRetry = true;
    if (m_hooks.showRetry)
        m_hooks.showRetry(title, message);
}

void RetryPolicy::CheckForInternetAtInterval()
{
    if (CheckForInternetConnection())
        return;
    // Stopped first, so the dialog is asked for once and not at each tick.
    StopPoll();
    // The pending request is left alone: it may still answer, or fail and take the failure road.
    if (m_hooks.showRetry)
        m_hooks.showRetry(PROBLEM_CONNECTING_TO_INTERNET_HEADER, PROBLEM_CONNECTING_TO_INTERNET);
}

void RetryPolicy::Retry()
{
    // A copy, because the reset below empties the slot.
    const Request request = m_fnPHPFailedCallback;
    m_bWaitingForRetry = false;
    if (!request.IsEmpty())
        request.send();
    ResetNumOfTimesRetried();
}

void RetryPolicy::ResetNumOfTimesRetried()
{
    numOfTimesRetried = 0;
    m_fnPHPFailedCallback = {};
    m_bWaitingForRetry = false;
}
