#include "recordamessage/managers/FSMManager.h"

namespace recordamessage
{

FSMManager::FSMManager()
{
}

FSMManager::~FSMManager() = default;

void FSMManager::InitializeFSM()
{
}

void FSMManager::SwitchState(const QString& /*name*/)
{
}

QString FSMManager::CurrentState() const
{
    return {};
}

void FSMManager::DeInitialize()
{
}

} // namespace recordamessage
