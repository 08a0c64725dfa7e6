#include "recordamessage/managers/SoundManager.h"

namespace recordamessage
{

SoundManager::SoundManager()
{
}

SoundManager::~SoundManager() = default;

SoundManager* SoundManager::GetInstance()
{
    return s_instance;
}

void SoundManager::AddSoundURLForDownload(const QStringList& /*urls*/)
{
}

void SoundManager::PlaySound(int /*index*/)
{
}

void SoundManager::StopSoundPlayback()
{
}

void SoundManager::StopAllSounds()
{
}

void SoundManager::ExtractAndLoadSounds(AssetsWrapper& /*assets*/)
{
}

void SoundManager::PlayBGSound(const QString& /*key*/)
{
}

void SoundManager::ReplayBGSound()
{
}

void SoundManager::StopCurrentBGSound()
{
}

void SoundManager::ResetData()
{
}

} // namespace recordamessage
