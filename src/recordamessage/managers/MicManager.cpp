#include "recordamessage/managers/MicManager.h"
#include "recordingcontrol/MediaControl.h"

namespace recordamessage
{

MicManager::MicManager()
{
}

MicManager::~MicManager() = default;

void MicManager::StartRecording_ANE()
{
}

void MicManager::StopRecording_ANE()
{
}

void MicManager::PlaybackLastMessage()
{
}

void MicManager::StopPlayback()
{
}

void MicManager::DeInitialize()
{
}

void MicManager::AppMinimizedHandler()
{
}

void MicManager::AppMaximizedHandler()
{
}

void MicManager::StopRecordingWithoutFetching()
{
}

QBuffer& MicManager::SoundByteArray()
{
    return m_baMessageInput;
}

} // namespace recordamessage
