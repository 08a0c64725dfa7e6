#pragma once
// The base of every platform test: time stands still on a manual clock until the test moves it, and whatever a test
// left running (tweens of its nodes, tickers) has settled before the next one starts.

#include "platform/motion/Clock.h"
#include "platform/motion/Scheduler.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

class PlatformTest : public testing::Test
{
protected:
    // Long enough for every tween and ticker of a finished test to notice that its owners are gone.
    static constexpr qint64 SETTLE_MS = 10000;

    void SetUp() override
    {
        // One clock for the whole program: the scheduler, the tickers and the tweens are shared, so their times
        // stay on one scale from test to test.
        static const auto s_clock = std::make_shared<platform::ManualClock>();
        m_clock = s_clock;
        platform::Scheduler::Instance().UseClock(m_clock);
    }
    void TearDown() override { m_clock->Advance(SETTLE_MS); }

    void Advance(qint64 ms) { m_clock->Advance(ms); }
    qint64 Now() const { return m_clock->NowMs(); }

    std::shared_ptr<platform::ManualClock> m_clock;
};
