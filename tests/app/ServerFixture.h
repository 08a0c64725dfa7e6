#pragma once
// The real app on an offscreen stage against the real companion server on a free loopback port.

#include "AppFixture.h"
#include "ServerProcess.h"
#include "WaitUntil.h"

#include "core/GlobalUIManager.h"
#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "managers/FSMManager.h"
#include "platform/net/NetworkInformation.h"

class ServerFixture : public AppFixture
{
protected:
    void TearDown() override
    {
        platform::NetworkInformation::Instance().Force(std::nullopt);
        AppFixture::TearDown();
    }

    bool StartServer(const QStringList& arguments = {}) { return m_server.Start(arguments); }

    void StartAppAgainstServer()
    {
        m_stage = platform::Stage::Create(QSize(640, 1136));
        m_document = Mothership::Create(*m_stage, AppSettings::Defaults(QUrl(m_server.Url())));
    }

    Main& Hub() const { return *Main::GetInstance(); }
    GlobalUIManager& Overlays() const { return *Hub().Overlays(); }
    VozuRedaruv& Store() const { return *VozuRedaruv::GetInstance(); }
    QString State() const { return Hub().Navigation()->CurrentState(); }

    ServerProcess m_server;
};
