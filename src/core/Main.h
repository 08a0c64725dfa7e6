#pragma once
// The hub: it creates every manager in a fixed order, owns the running experience, and is the one way the rest of
// the app changes the navigation state, opens or closes an overlay, sends a request or starts a download. This
// header is the hub's table of contents; its body lies in core/hub/, one file for each road.

#include "core/AppSettings.h"
#include "platform/display/DisplayContainer.h"

#include <QString>

#include <memory>

class AnalyticsManager;
class IExperience;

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
    // Diagnostics: accepted and dropped.
    void AddToConsole(const QString& message);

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
    bool m_bStarted = false;
    QString m_strAppXMLVersionNum;
    std::unique_ptr<AnalyticsManager> m_analyticsManager;
    std::shared_ptr<IExperience> m_experienceClassObject;

    static Main* s_instance;
};
