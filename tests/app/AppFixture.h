#pragma once
// A document object on an offscreen stage, a manual clock and a storage folder of its own for each test.

#include "core/AppSettings.h"
#include "core/Mothership.h"
#include "platform/device/Application.h"
#include "platform/display/Stage.h"
#include "platform/motion/Scheduler.h"
#include "platform/storage/StorageFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_clock = std::make_shared<platform::ManualClock>();
        platform::Scheduler::Instance().UseClock(m_clock);
        ASSERT_TRUE(platform::StorageFolder::Instance().SetRoot(m_folder.path()));
        platform::Application::Instance().Activate();
    }

    void TearDown() override
    {
        m_document.reset();
        m_stage.reset();
        // Time moves on, so that tickers and tweens left by what is gone notice and stop.
        m_clock->Advance(10000);
    }

    void StartApp() { StartApp(AppSettings::Defaults(QUrl(AppSettings::DEFAULT_SERVER))); }
    void StartApp(const AppSettings& settings)
    {
        m_stage = platform::Stage::Create(m_stageSize);
        m_document = Mothership::Create(*m_stage, settings);
    }

    void Advance(qint64 ms) { m_clock->Advance(ms); }
    void Tap(QPointF at)
    {
        m_stage->PointerPress(at);
        m_stage->PointerRelease(at);
    }

    QSize m_stageSize{640, 1136};
    std::shared_ptr<platform::ManualClock> m_clock;
    QTemporaryDir m_folder;
    platform::Stage::Ptr m_stage;
    Mothership::Ptr m_document;
};
