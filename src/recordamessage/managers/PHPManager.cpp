#include "recordamessage/managers/PHPManager.h"
#include "core/utilities/RetryPolicy.h"

namespace recordamessage
{

PHPManager::PHPManager()
{
}

PHPManager::~PHPManager() = default;

void PHPManager::GetInitialData()
{
}

void PHPManager::GetAssetList()
{
}

void PHPManager::SendVoiceData()
{
}

void PHPManager::OnLikedASession()
{
}

void PHPManager::OnUnlikedASession()
{
}

void PHPManager::GetCurrentSessionDataForSessionChanges()
{
}

void PHPManager::RetryPHPFailedFunction()
{
}

void PHPManager::ResetNumOfTimesRetried()
{
}

} // namespace recordamessage
