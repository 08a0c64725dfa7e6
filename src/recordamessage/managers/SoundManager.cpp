/*
 * Loads the voices of a card as one numbered batch and plays voices and background sounds on a
 * channel each. A finished and a failed load both come to OnVoiceEnded, which counts them, moves
 * the loading overlay on and takes it away after the last. A timer, restarted while voices remain,
 * gives up on stalled ones through that same path. The end of a played voice goes to
 * RecordAMessageMain, whereas a background sound starts itself again. Background sounds are kept
 * apart from the batch, and ResetData leaves them alone.
 */
#include "recordamessage/managers/SoundManager.h"

#include "core/Main.h"
#include "core/entries/AssetEntry.h"
#include "core/wrappers/AssetsWrapper.h"
#include "recordamessage/core/RecordAMessageMain.h"

#include <QLoggingCategory>
#include <QUrl>

#include <algorithm>

#include <cmath>

Q_LOGGING_CATEGORY(lcSounds, "vr.experience.sounds")

namespace recordamessage
{

namespace
{
const QString SOUND_ASSET = QStringLiteral("Sound");
const QString PERCENT = QStringLiteral("%");
constexpr double WHOLE = 100.0;

// The part of a sound asset's name before "_Sound": the decimal id of the background it belongs to. A name
// without it belongs to no background.
QString KeyOf(const QString& assetName)
{
    // "12_Sound" has the suffix at 2 and gives "12"; "Sound" has none, so indexOf gives -1 and the
    // key is empty.
    const qsizetype at = assetName.indexOf(SoundManager::SOUND_SUFFIX);
    return at < 0 ? QString() : assetName.left(at);
}
} // namespace

SoundManager::SoundManager()
{
    s_instance = this;
}

SoundManager::~SoundManager()
{
    // A later instance may have taken the slot over, so only the registered one clears it.
    if (s_instance == this)
        s_instance = nullptr;
}

SoundManager* SoundManager::GetInstance()
{
    return s_instance;
}

void SoundManager::AddSoundURLForDownload(const QStringList& urls)
{
    // The sounds of an earlier batch go with their loads, which then fall silent.
    m_lstVoices.clear();
    // Runs parallel to m_lstVoices: the same index names a voice in both, and the listeners below
    // carry that index.
    m_lstVoiceEnded.assign(static_cast<size_t>(urls.size()), false);
    m_iRequestedCount = static_cast<int>(urls.size());
    if (!urls.isEmpty())
        m_stallTimer.Once(BATCH_STALL_MS, [this] { OnBatchStalled(); });
    for (const QString& url : urls)
    {
        const size_t index = m_lstVoices.size();
        auto voice = std::make_shared<platform::StreamedSound>(m_client);
        // Both listeners are in place before Load, so an end reported during that call is counted
        // too.
        voice->m_onComplete.Connect(*this, [this, index] { OnVoiceEnded(index, true); });
        // A voice that cannot be had (an error answer, a cut-off file, no server) ends the same way, without a
        // sound, so that the card plays what did arrive.
        voice->m_onIOError.Connect(*this, [this, index](const QString&) { OnVoiceEnded(index, false); });
        m_lstVoices.push_back(voice);
        voice->Load(QUrl(url));
    }
}

bool SoundManager::HasVoice(int index) const
{
    return index >= 0 && index < VoiceCount() && m_lstVoices[static_cast<size_t>(index)]->IsLoaded();
}

void SoundManager::OnVoiceEnded(size_t index, bool arrived)
{
    // Keeps the counts right when an end is reported twice, or for an index that the present
    // batch, perhaps emptied by ResetData, does not have.
    if (index >= m_lstVoiceEnded.size() || m_lstVoiceEnded[index])
        return;
    m_lstVoiceEnded[index] = true;
    ++m_iCompletedCount;
    if (!arrived)
        ++m_iFailedCount;
    Main* hub = Main::GetInstance();
    // Failed voices count as completed, so the flag set here means that every voice has ended, not
    // that every voice can be played; HasVoice tells that for a single one.
    if (m_iCompletedCount == m_iRequestedCount)
    {
        m_stallTimer.Stop();
        if (hub)
            hub->RemoveLoadingUI();
        m_bAllSoundsHaveBeenDownloaded = true;
        return;
    }
    // The limit is on the gap between two ends, not on the whole batch: with ends at 15 s and 30 s
    // the batch may run until 50 s.
    m_stallTimer.Once(BATCH_STALL_MS, [this] { OnBatchStalled(); });
    // Adding 0.5 before floor rounds to the nearest whole: 1 of 3 gives 33.8 and shows 33, 2 of 3
    // gives 67.2 and shows 67.
    const auto percent = static_cast<int>(std::floor(m_iCompletedCount * WHOLE / m_iRequestedCount + 0.5));
    if (hub)
        hub->ShowLoadingUI(LOADING_VOICES + QString::number(percent) + PERCENT);
    m_bAllSoundsHaveBeenDownloaded = false;
}

void SoundManager::OnBatchStalled()
{
    qCWarning(lcSounds) << "voices still loading after" << BATCH_STALL_MS << "ms are given up on";
    for (size_t index = 0; index < m_lstVoiceEnded.size(); ++index)
        if (!m_lstVoiceEnded[index])
        {
            // Its load goes on to nobody: the sound is let go of with its listeners.
            m_lstVoices[index] = std::make_shared<platform::StreamedSound>(m_client);
            // Goes the way of a failed load, so the call that completes the count also stops the
            // timer restarted by the ones before it and removes the overlay.
            OnVoiceEnded(index, false);
        }
}

void SoundManager::PlaySound(int index)
{
    // Comes before the range check, so an index outside the batch still silences the voice that is
    // playing.
    StopSoundPlayback();
    if (index < 0 || index >= VoiceCount())
        return;
    m_voiceChannel = m_lstVoices[static_cast<size_t>(index)]->Play();
    m_voiceChannel->m_onSoundComplete.Connect(*this,
                                              []
                                              {
                                                  if (auto* experience = RecordAMessageMain::GetInstance())
                                                      experience->DonePlayingCurrentSound();
                                              });
}

void SoundManager::StopSoundPlayback()
{
    if (m_voiceChannel)
        m_voiceChannel->Stop();
}

void SoundManager::StopAllSounds()
{
    platform::SoundChannel::StopAllSounds();
}

void SoundManager::ExtractAndLoadSounds(AssetsWrapper& assets)
{
    for (const auto& asset : assets.AssetsList())
    {
        if (asset->AssetType() != SOUND_ASSET)
            continue;
        auto sound = std::make_shared<platform::StreamedSound>(m_client);
        m_lstBackgroundSounds.push_back({asset->AssetID(), KeyOf(asset->AssetName()), sound});
        sound->Load(QUrl(asset->AssetURL()));
    }
}

void SoundManager::PlayBGSound(const QString& key)
{
    const auto found = std::find_if(m_lstBackgroundSounds.begin(), m_lstBackgroundSounds.end(),
                                    [&key](const BackgroundSound& entry) { return entry.name == key; });
    // An unknown key leaves the present background sound running. Of several sounds with the same
    // key, the first in the list is taken.
    if (found == m_lstBackgroundSounds.end())
        return;
    StopCurrentBGSound();
    m_currentBGSound = found->sound;
    ReplayBGSound();
}

void SoundManager::ReplayBGSound()
{
    if (!m_currentBGSound)
        return;
    // The channel that ended is let go of here, and with it its listener.
    m_bgChannel = m_currentBGSound->Play();
    m_bgChannel->m_onSoundComplete.Connect(*this, [this] { ReplayBGSound(); });
}

void SoundManager::StopCurrentBGSound()
{
    // m_currentBGSound stays set, so ReplayBGSound can start the same sound again later.
    if (m_bgChannel)
        m_bgChannel->Stop();
}

void SoundManager::ResetData()
{
    m_stallTimer.Stop();
    m_iRequestedCount = 0;
    m_iCompletedCount = 0;
    m_iFailedCount = 0;
    m_lstVoices.clear();
    m_lstVoiceEnded.clear();
    m_bAllSoundsHaveBeenDownloaded = false;
}

} // namespace recordamessage
