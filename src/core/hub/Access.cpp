// The hub's look-ups into the holders it owns, and the preferences it keeps for every other part.

#include "core/Main.h"

#include "core/wrappers/AssetsWrapper.h"
#include "core/wrappers/EventsWrapper.h"
#include "core/wrappers/FacebookEntryWrapper.h"
#include "managers/PreferencesManager.h"

std::shared_ptr<AssetsWrapper> Main::AssetWrapper() const
{
    // The caller gets a share of the holder, so a list it is walking outlives a ResetAssets call.
    return m_assetsWrapper;
}

void Main::ResetAssets()
{
    // The holder is replaced, not emptied: whoever still has the old one keeps its assets, while
    // later look-ups here see the new one.
    m_assetsWrapper = std::make_shared<AssetsWrapper>();
}

QString Main::GetAssetNameFromAssetID(const QString& assetID) const
{
    // Without a holder the name is empty.
    return m_assetsWrapper ? m_assetsWrapper->GetAssetNameFromAssetID(assetID) : QString();
}

std::shared_ptr<EventEntry> Main::GetEventByID(int eventID) const
{
    // Null without a holder, so callers must test the result.
    return m_eventWrapper ? m_eventWrapper->GetEventByID(eventID) : nullptr;
}

std::shared_ptr<EventEntry> Main::GetEventByMoodID(int moodID) const
{
    return m_eventWrapper ? m_eventWrapper->GetEventByMoodID(moodID) : nullptr;
}

std::shared_ptr<FacebookEntry> Main::GetFacebookEntryByFBID(const QString& fbid) const
{
    return m_facebookEntryWrapper ? m_facebookEntryWrapper->GetEntryByFBID(fbid) : nullptr;
}

std::optional<QString> Main::GetAppData(const QString& key) const
{
    // Without a preferences manager the answer is the empty optional, not an empty text.
    return m_prefsManager ? m_prefsManager->GetAppData(key) : std::nullopt;
}

// Without a preferences manager the value is dropped and the caller is not told.
void Main::StoreUserData(const QString& key, const QString& value)
{
    if (m_prefsManager)
        m_prefsManager->SetAppData(key, value);
}
