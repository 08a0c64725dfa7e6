#pragma once
// The app started on its offscreen stage with the start-up's loading overlay lifted, so that a test can put it in
// a navigation state and press the back key or tap the header as a user would.

#include "AnalyticsLines.h"
#include "AppFixture.h"

#include "core/GlobalUIManager.h"
#include "core/Main.h"
#include "core/utilities/Controls.h"
#include "managers/AnalyticsManager.h"
#include "managers/FSMManager.h"
#include "platform/device/AnalyticsService.h"

#include <QJsonDocument>
#include <QJsonObject>

class ShellFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        platform::Application::Instance().m_exitHandler = [this] { ++m_iExits; };
        StartApp();
        Hub().RemoveLoadingUI();
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        platform::Application::Instance().m_exitHandler = {};
    }

    Main& Hub() const { return *Main::GetInstance(); }
    GlobalUIManager& Layer() const { return *Hub().Overlays(); }
    QString State() const { return Hub().Navigation()->CurrentState(); }
    // Switches the state and lifts the loading overlay that its request puts up, as its answer would.
    void Enter(const QString& state)
    {
        Hub().Navigation()->SwitchState(state);
        Hub().RemoveLoadingUI();
    }
    void Back() { m_stage->KeyDown(Qt::Key_Back, {}); }
    void TapOn(const platform::DisplayObject::Ptr& node) { Tap(node->BoundsIn(nullptr).center()); }

    // Every analytics line written so far.
    QList<QJsonObject> Analytics() const { return AnalyticsLines(); }
    bool Logged(const QString& name, const QString& key, const QString& value) const
    {
        for (const auto& line : Analytics())
            if (line["name"].toString() == name && line["params"].toObject()[key].toString() == value)
                return true;
        return false;
    }

    int m_iExits = 0;
};
