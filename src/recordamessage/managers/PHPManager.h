#pragma once
// The experience's requests to the server: the card's details, the mood's assets, the voice upload, likes and the
// check for changes made meanwhile. Failures follow the app's retry policy, with a count and a slot of their own.

#include "platform/motion/Owner.h"

#include <QString>

#include <memory>

class RetryPolicy;

namespace recordamessage
{

class PHPManager : public platform::Owner
{
public:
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

private:
    std::unique_ptr<RetryPolicy> m_policy;
};

} // namespace recordamessage
