// The hub's side of asset downloads: which assets go into a walk, when a page of the picker may start, and the
// walk's reports passed on to the running experience.

#include "core/Main.h"

#include "core/IExperience.h"
#include "core/VozuRedaruv.h"
#include "core/wrappers/AssetsWrapper.h"
#include "managers/DownloadManager.h"
#include "recordamessage/core/RecordAMessageMain.h"
#include "recordamessage/managers/SoundManager.h"

#include <algorithm>

namespace
{
// Each id once, in the order of its first appearance.
void AddOnce(QStringList& ids, const QString& id)
{
    if (!ids.contains(id))
        ids.append(id);
}
} // namespace

void Main::CheckForAssetsToBeDownloaded(int)
{
    QStringList characters;
    QStringList backgrounds;
    for (const auto& recording : *m_vozuRedaruv->CurrentSessionData()->RecordingWrapper()->ListOfSoloRecordings())
    {
        AddOnce(characters, recording->CharID());
        AddOnce(backgrounds, recording->BGID());
    }
    // Every asset that a message uses, expired or not; an asset that is both a character and a background of the
    // card goes in twice, background first.
    AssetEntry::List batch;
    for (const auto& asset : m_assetsWrapper->AssetsList())
    {
        const QString id = QString::number(asset->AssetID());
        if (backgrounds.contains(id))
            batch.push_back(asset);
        if (characters.contains(id))
            batch.push_back(asset);
    }
    // An empty batch ends at once, which is what the experience waits for.
    m_downloadManager->SetAssetWrapper(std::move(batch), true);
}

void Main::DownloadAssets(int start, bool isCharacter, int count)
{
    const QString& type = isCharacter ? AssetEntry::CHARACTER_SPRITE : AssetEntry::BACKGROUND_SPRITE;
    AssetEntry::List candidates;
    for (const auto& asset : m_assetsWrapper->AssetsList())
        if (asset->AssetType() == type && asset->AssetStatus() != AssetEntry::STATS_EXPIRED)
            candidates.push_back(asset);
    const auto first = static_cast<std::size_t>(std::max(start, 0));
    if (first >= candidates.size() || count <= 0 || !m_bDownloadCompleted)
        return;
    const std::size_t last = std::min(candidates.size(), first + static_cast<std::size_t>(count));
    m_bDownloadCompleted = false;
    m_downloadManager->SetAssetWrapper(AssetEntry::List(candidates.begin() + static_cast<std::ptrdiff_t>(first),
                                                        candidates.begin() + static_cast<std::ptrdiff_t>(last)),
                                       false);
}

void Main::GetNextAsset()
{
    m_downloadManager->GetNextAsset();
}

void Main::AnAssetHasBeenDownloaded(AssetEntry& asset)
{
    if (m_experienceClassObject)
        m_experienceClassObject->AnAssetHasBeenDownloaded(asset);
}

void Main::GivenAssetsDownloaded()
{
    ResetDownloadingBoolean();
    if (m_experienceClassObject)
        m_experienceClassObject->GivenAssetsDownloaded();
}

void Main::CheckForExperienceStateToShiftTo()
{
    if (!m_experienceClassObject)
        return;
    // Held through both calls, and the list with it, whatever the experience does meanwhile.
    const auto experience = m_experienceClassObject;
    const auto assets = m_assetsWrapper;
    // The whole list, sounds included, not only the batch.
    experience->CheckForStateToShiftTo(*assets);
    if (const auto cardPlayer = std::dynamic_pointer_cast<recordamessage::RecordAMessageMain>(experience))
        if (recordamessage::SoundManager* sounds = cardPlayer->Sounds())
            sounds->ExtractAndLoadSounds(*assets);
}

void Main::ResetDownloadingBoolean()
{
    m_bDownloadCompleted = true;
}
