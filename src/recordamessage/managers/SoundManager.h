#pragma once
// The experience's sound player: it fetches a card's voices into memory, plays one at a time and reports the end
// of each; it also fetches the mood's background sounds and loops the one of the background in view.

#include "platform/audio/StreamedSound.h"
#include "platform/motion/Owner.h"
#include "platform/motion/Scheduler.h"
#include "platform/net/HttpClient.h"

#include <QString>
#include <QStringList>

#include <vector>

class AssetsWrapper;

namespace recordamessage
{

class SoundManager : public platform::Owner
{
public:
    inline static const QString LOADING_VOICES = QStringLiteral("Loading Voice Messages.. ");
    // What follows a background's asset id in the name of its sound.
    inline static const QString SOUND_SUFFIX = QStringLiteral("_Sound");
    // A batch in which no voice has arrived or failed for this long gives up on the ones still loading, so that
    // the loading overlay always ends; shorter than a request's own time limit, so that a batch where one voice
    // came late still ends soon after.
    static constexpr qint64 BATCH_STALL_MS = 20000;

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

    // What the player holds, for the screens' tests.
    int RequestedCount() const { return m_iRequestedCount; }
    int CompletedCount() const { return m_iCompletedCount; }
    // How many voices of the batch ended without a sound (failed, or given up on).
    int FailedCount() const { return m_iFailedCount; }
    // Whether voice `index` of the batch arrived and can be played.
    bool HasVoice(int index) const;
    int VoiceCount() const { return static_cast<int>(m_lstVoices.size()); }
    int BackgroundSoundCount() const { return static_cast<int>(m_lstBackgroundSounds.size()); }
    bool IsVoicePlaying() const { return m_voiceChannel && m_voiceChannel->IsPlaying(); }
    bool IsBGSoundPlaying() const { return m_bgChannel && m_bgChannel->IsPlaying(); }
    const platform::StreamedSound::Ptr& CurrentBGSound() const { return m_currentBGSound; }

private:
    struct BackgroundSound
    {
        int id = -1;
        QString name;
        platform::StreamedSound::Ptr sound;
    };
    // One voice of the batch ended, with its sound or without; a voice ends once.
    void OnVoiceEnded(size_t index, bool arrived);
    void OnBatchStalled();

    inline static SoundManager* s_instance = nullptr;
    // First, so that it goes last: every sound's load runs through it.
    platform::HttpClient m_client;
    std::vector<platform::StreamedSound::Ptr> m_lstVoices;
    // Per voice of the batch: whether its load has ended, one way or the other.
    std::vector<bool> m_lstVoiceEnded;
    int m_iRequestedCount = 0;
    int m_iCompletedCount = 0;
    int m_iFailedCount = 0;
    platform::Timer m_stallTimer;
    bool m_bAllSoundsHaveBeenDownloaded = false;
    platform::SoundChannel::Ptr m_voiceChannel;
    std::vector<BackgroundSound> m_lstBackgroundSounds;
    platform::StreamedSound::Ptr m_currentBGSound;
    platform::SoundChannel::Ptr m_bgChannel;
};

} // namespace recordamessage
