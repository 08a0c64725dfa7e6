#pragma once
// The application as the phone sees it: it goes to the background and comes back, has a version in its
// descriptor, a platform it runs on, and ends when it is told to.

#include "platform/motion/Signal.h"

#include <QString>

#include <functional>

namespace platform
{

class Application
{
public:
    static Application& Instance();

    // Going to the background (deactivate) and coming back (activate).
    void Deactivate();
    void Activate();
    bool IsActive() const { return m_active; }
    Signal<> m_onDeactivate;
    Signal<> m_onActivate;

    // The platform's version text: three letters naming the platform ("IOS", "AND"), then its version.
    const QString& PlatformVersion() const { return m_platformVersion; }
    void SetPlatformVersion(const QString& text) { m_platformVersion = text; }

    // The version number of the application descriptor.
    static QString DescriptorVersion(const QByteArray& descriptorXml);
    QString VersionNumber() const;

    // Ends the app. Tests replace what that does.
    void Exit();
    std::function<void()> m_exitHandler;
    bool HasExited() const { return m_exited; }

private:
    Application();
    bool m_active = true;
    bool m_exited = false;
    QString m_platformVersion;
};

} // namespace platform
