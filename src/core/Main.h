#pragma once
// The hub: it creates every manager in a fixed order, owns the running experience, and is the one way the rest of
// the app changes the navigation state, opens or closes an overlay, sends a request or starts a download. This
// header is the hub's table of contents; its body lies in core/hub/, one file for each road.

#include "core/AppSettings.h"
#include "platform/display/DisplayContainer.h"

#include <QString>

#include <memory>
#include <optional>

class AnalyticsManager;
class AssetsWrapper;
class EventEntry;
class EventsWrapper;
class FacebookEntry;
class FacebookEntryWrapper;
class IExperience;
class PreferencesManager;
class VozuRedaruv;

class Main : public platform::DisplayContainer
{
public:
    using Ptr = std::shared_ptr<Main>;

    explicit Main(AppSettings settings);
    ~Main() override;
    // The hub from the first step of its start-up on; none before it or after it has gone.
    static Main* GetInstance();

    // Access.
    QString DownloadAppURL() const;
    const AppSettings& Settings() const { return m_settings; }
    // The asset list of the mood in use; ResetAssets puts a new empty one in its place.
    std::shared_ptr<AssetsWrapper> AssetWrapper() const;
    void ResetAssets();
    // The name of the first asset of AssetWrapper whose id, as text, is the given one; "" when none.
    QString GetAssetNameFromAssetID(const QString& assetID) const;
    std::shared_ptr<EventEntry> GetEventByID(int eventID) const;
    std::shared_ptr<EventEntry> GetEventByMoodID(int moodID) const;
    std::shared_ptr<FacebookEntry> GetFacebookEntryByFBID(const QString& fbid) const;
    // Diagnostics: accepted and dropped.
    void AddToConsole(const QString& message);

    // Preferences, by logical key.
    std::optional<QString> GetAppData(const QString& key) const;
    void StoreUserData(const QString& key, const QString& value);

    // Side menu: the header's menu button.
    void OpenMaaPanel();

    // Loop and life cycle.
    void OnGameUpdate(int step);
    void AppMinimizedHandler();
    void AppMaximizedHandler();

    // The version number of the application descriptor, read at start-up.
    const QString& AppXMLVersionNum() const { return m_strAppXMLVersionNum; }
    QString GetCurrentState() const;

    void OnAddedToStage() override;

private:
    void StartUp();

    AppSettings m_settings;
    // Made with the hub, before its start-up, and gone last.
    std::unique_ptr<VozuRedaruv> m_vozuRedaruv;
    bool m_bStarted = false;
    QString m_strAppXMLVersionNum;
    std::unique_ptr<AnalyticsManager> m_analyticsManager;
    std::unique_ptr<FacebookEntryWrapper> m_facebookEntryWrapper;
    std::unique_ptr<EventsWrapper> m_eventWrapper;
    std::unique_ptr<PreferencesManager> m_prefsManager;
    std::shared_ptr<AssetsWrapper> m_assetsWrapper;
    std::shared_ptr<IExperience> m_experienceClassObject;

    static Main* s_instance;
};
