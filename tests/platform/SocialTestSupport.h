#pragma once
// What the social tests share: a phone-sized stage that is tapped by real pointer events on named nodes, and a
// private storage folder for each test.

#include "PlatformTest.h"

#include "platform/display/Stage.h"
#include "platform/storage/StorageFolder.h"

#include <QTemporaryDir>

class SocialStageTest : public PlatformTest
{
protected:
    static constexpr int STAGE_WIDTH = 640;
    static constexpr int STAGE_HEIGHT = 1136;

    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(platform::StorageFolder::Instance().SetRoot(m_folder.path()));
        m_stage = platform::Stage::Create(QSize(STAGE_WIDTH, STAGE_HEIGHT));
    }
    void TearDown() override
    {
        m_stage.reset();
        PlatformTest::TearDown();
    }

    platform::DisplayObject::Ptr Find(const QString& name) const { return m_stage->FindByName(name); }

    void TapAt(QPointF at)
    {
        m_stage->PointerPress(at);
        m_stage->PointerRelease(at);
    }
    // Taps the middle of the named node, as a finger would: the stage decides what is hit.
    void Tap(const QString& name)
    {
        const auto node = Find(name);
        ASSERT_TRUE(node) << name.toStdString();
        TapAt(node->BoundsIn(nullptr).center());
    }

    QTemporaryDir m_folder;
    platform::Stage::Ptr m_stage;
};
