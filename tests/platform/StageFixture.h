#pragma once
// A stage of its own for each test, and the means to build boxes on it, tap them and note which events arrive where.

#include "PlatformTest.h"

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

#include <QStringList>

class StageFixture : public PlatformTest
{
protected:
    static constexpr int STAGE_SIDE = 200;

    void SetUp() override
    {
        PlatformTest::SetUp();
        m_stage = platform::Stage::Create(QSize(STAGE_SIDE, STAGE_SIDE));
    }
    void TearDown() override
    {
        m_stage.reset();
        PlatformTest::TearDown();
    }

    // A named, filled rectangle added on top of the parent's other children (the stage when none).
    platform::Shape::Ptr Box(const QString& name, QRectF rect, platform::DisplayContainer* parent = nullptr,
                             QColor color = Qt::red)
    {
        auto box = platform::Shape::Rect(rect.x(), rect.y(), rect.width(), rect.height(), color);
        box->SetName(name);
        (parent ? parent : m_stage.get())->AddChild(box);
        return box;
    }
    platform::DisplayContainer::Ptr Group(const QString& name, platform::DisplayContainer* parent = nullptr)
    {
        auto group = platform::DisplayContainer::Create();
        group->SetName(name);
        (parent ? parent : m_stage.get())->AddChild(group);
        return group;
    }

    void Tap(QPointF at)
    {
        m_stage->PointerPress(at);
        m_stage->PointerRelease(at);
    }

    // Notes "name type" for every event of that type that reaches the node's own listeners.
    void Record(platform::DisplayObject& node, const QString& type)
    {
        const QString name = node.Name().isEmpty() ? QStringLiteral("stage") : node.Name();
        node.AddListener(type, m_owner, [this, name](platform::Event& e) { m_log << name + ' ' + e.type; });
    }
    void RecordPointer(platform::DisplayObject& node)
    {
        for (const QString& type : {platform::Events::PRESS, platform::Events::RELEASE, platform::Events::CLICK,
                                    platform::Events::RELEASE_OUTSIDE, platform::Events::ROLL_OUT})
            Record(node, type);
    }

    platform::Stage::Ptr m_stage;
    platform::Owner m_owner;
    QStringList m_log;
};
