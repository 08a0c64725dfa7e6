#pragma once
// The real app and the real server with a recording proxy between them, started up to the login state.

#include "RecordingProxy.h"
#include "ServerFixture.h"

class ProxyFixture : public ServerFixture
{
protected:
    // The maintenance answer names the proxy as the endpoint, so every later request passes through it; with
    // `everything`, the app's base address is the proxy too, and so the people service's traffic passes as well.
    // With `loginAs`, the app is started for that person, as by its --user option.
    void StartBehindProxy(bool everything, const QString& loginAs = {})
    {
        LaunchBehindProxy(everything, loginAs);
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                Advance(0);
                return State() == FSMManager::LOGIN_STATE;
            }));
    }

    // Starts the app without waiting for the login state.
    void LaunchBehindProxy(bool everything, const QString& loginAs = {})
    {
        ASSERT_TRUE(m_proxy.Start());
        ASSERT_TRUE(StartServer({QStringLiteral("--public-url"), m_proxy.Url()}));
        m_proxy.ForwardTo(m_server.Url());
        auto settings = AppSettings::Defaults(QUrl(everything ? m_proxy.Url() : m_server.Url()));
        settings.loginAs = loginAs;
        StartApp(settings);
    }

    RecordingProxy m_proxy;
};
