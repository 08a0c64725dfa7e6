#pragma once
// The experience's sound player: it fetches a card's voices into memory, plays one at a time and reports the end
// of each; it also fetches the mood's background sounds and loops the one of the background in view.

#include "platform/motion/Owner.h"

#include <QString>
#include <QStringList>

class AssetsWrapper;

namespace recordamessage
{

class SoundManager : public platform::Owner
{
public:
    SoundManager();
    ~SoundManager() override;
    static SoundManager* GetInstance();

    bool AllSoundsHaveBeenDownloaded() const { return m_bAllSoundsHaveBeenDownloaded; }
    void AddSoundURLForDownload(const QStringList& urls);
    void PlaySound(int index);
    void StopSoundPlayback();
    void StopAllSounds();
    void ExtractAndLoadSounds(AssetsWrapper& assets);
    void PlayBGSound(const QString& key);
    void ReplayBGSound();
    void StopCurrentBGSound();
    void ResetData();

private:
    inline static SoundManager* s_instance = nullptr;
    bool m_bAllSoundsHaveBeenDownloaded = false;
};

} // namespace recordamessage
