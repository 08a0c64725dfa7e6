#pragma once
// The real app on an offscreen stage against the real companion server on a free loopback port.

#include "AppFixture.h"
#include "ServerProcess.h"
#include "WaitUntil.h"

#include "core/GlobalUIManager.h"
#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "managers/FSMManager.h"
#include "platform/device/HeldLogin.h"
#include "platform/net/NetworkInformation.h"

#include <QJsonObject>

class ServerFixture : public AppFixture
{
protected:
    void TearDown() override
    {
        platform::NetworkInformation::Instance().Force(std::nullopt);
        AppFixture::TearDown();
    }

    bool StartServer(const QStringList& arguments = {}) { return m_server.Start(arguments); }

    void StartAppAgainstServer() { StartApp(AppSettings::Defaults(QUrl(m_server.Url()))); }

    // Holds a login for the person, as a login on the sheet would; the next login state starts with it.
    void HoldLogin(const QString& person, const QString& scope = QStringLiteral("basic_info,email,user_birthday"))
    {
        const QJsonObject answer = m_server
                                       .Post(QStringLiteral("/people/login"),
                                             {{QStringLiteral("id"), person}, {QStringLiteral("scope"), scope}})
                                       .Json()
                                       .object();
        platform::HeldLogin held;
        held.token = answer.value(QStringLiteral("access_token")).toString();
        held.expiry = qint64(answer.value(QStringLiteral("expires")).toDouble());
        held.personId = person;
        held.name = answer.value(QStringLiteral("name")).toString();
        ASSERT_TRUE(held.Save());
    }

    Main& Hub() const { return *Main::GetInstance(); }
    GlobalUIManager& Overlays() const { return *Hub().Overlays(); }
    VozuRedaruv& Store() const { return *VozuRedaruv::GetInstance(); }
    QString State() const { return Hub().Navigation()->CurrentState(); }
    // The logged-in user's card-list snapshot has been read from the device, which ends soon after the home screen
    // comes: card-list answers wait for it, and the read overwrites the snapshot text.
    bool HasReadSnapshot() const { return !Store().PreviousDashboardData().isEmpty(); }

    ServerProcess m_server;
};
