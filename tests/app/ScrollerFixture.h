#pragma once
// An offscreen stage and a manual clock for driving the scrollers with real pointer events: a finger presses,
// moves and lifts at moments the test chooses, and time moves only when the test moves it.

#include "platform/display/DisplayContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/motion/Scheduler.h"

#include <QStringList>

#include <gtest/gtest.h>

class ScrollerFixture : public ::testing::Test
{
public:
    static constexpr int STAGE_WIDTH = 640;
    static constexpr int STAGE_HEIGHT = 1136;
    // Longer than any throw or slide.
    static constexpr qint64 SETTLE_MS = 4000;

protected:
    void SetUp() override
    {
        m_clock = std::make_shared<platform::ManualClock>();
        platform::Scheduler::Instance().UseClock(m_clock);
        m_stage = platform::Stage::Create(QSize(STAGE_WIDTH, STAGE_HEIGHT));
    }
    // Time moves on, so that tickers and tweens left by what is gone notice and stop.
    void TearDown() override
    {
        m_stage.reset();
        m_clock->Advance(10000);
    }

    void Advance(qint64 ms) { m_clock->Advance(ms); }
    void Settle() { Advance(SETTLE_MS); }
    void Press(QPointF at) { m_stage->PointerPress(at); }
    void Move(QPointF at) { m_stage->PointerMove(at); }
    void Release(QPointF at) { m_stage->PointerRelease(at); }
    // A finger that presses at `from`, moves to `to` in `ms` (a move every frame on the way) and lifts there.
    void Drag(QPointF from, QPointF to, qint64 ms, int steps = 10)
    {
        Press(from);
        for (int i = 1; i <= steps; ++i)
        {
            Advance(ms / steps);
            Move(from + (to - from) * i / steps);
        }
        Release(to);
    }

    // A coloured row whose origin is its centre, with a label part that the screen made ignore input, so that the
    // row itself is the target of a tap; the row records the pointer events it hears.
    platform::DisplayContainer::Ptr Row(double width, double height, QColor colour, bool centred = true)
    {
        auto row = platform::DisplayContainer::Create();
        const double left = centred ? -width / 2 : 0;
        const double top = centred ? -height / 2 : 0;
        auto back = platform::Shape::Rect(left, top, width, height, colour);
        back->SetName(QStringLiteral("back"));
        row->AddChild(back);
        auto label = platform::Shape::Rect(left + width / 4, top + height / 4, width / 2, height / 2, Qt::black);
        label->SetName(QStringLiteral("label"));
        label->SetMouseEnabled(false);
        row->AddChild(label);
        for (const QString& type : {platform::Events::PRESS, platform::Events::RELEASE, platform::Events::ROLL_OUT})
            row->AddListener(type, *row, [this, type](platform::Event&) { m_heard << type; });
        return row;
    }

    std::shared_ptr<platform::ManualClock> m_clock;
    platform::Stage::Ptr m_stage;
    QStringList m_heard;
};
