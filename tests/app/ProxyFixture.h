#pragma once
// The real app and the real server with a recording proxy between them, started up to the login state.

#include "RecordingProxy.h"
#include "ServerFixture.h"

class ProxyFixture : public ServerFixture
{
protected:
    // The maintenance answer names the proxy as the endpoint, so every later request passes through it; with
    // `everything`, the app's base address is the proxy too, and so the people service's traffic passes as well.
    void StartBehindProxy(bool everything)
    {
        LaunchBehindProxy(everything);
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                Advance(0);
                return State() == FSMManager::LOGIN_STATE;
            }));
    }

    // The same, up to the moment the app has sent its first request.
    void LaunchBehindProxy(bool everything)
    {
        ASSERT_TRUE(m_proxy.Start());
        ASSERT_TRUE(StartServer({QStringLiteral("--public-url"), m_proxy.Url()}));
        m_proxy.ForwardTo(m_server.Url());
        m_stage = platform::Stage::Create(QSize(640, 1136));
        m_document =
            Mothership::Create(*m_stage, AppSettings::Defaults(QUrl(everything ? m_proxy.Url() : m_server.Url())));
    }

    RecordingProxy m_proxy;
};
