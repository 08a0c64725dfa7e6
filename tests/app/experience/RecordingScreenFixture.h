#pragma once
// The recording screen in the app, under a header of title and Cancel, showing a real character and background as
// the picker leaves them in the card record.

#include "ExperienceShellFixture.h"
#include "ServerProcess.h"

#include "core/VozuRedaruv.h"
#include "core/entries/CharBGSelEntry.h"
#include "core/entries/SessionData.h"
#include "platform/display/art/ArtLoader.h"
#include "recordamessage/core/ui/RecordingUI.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class RecordingScreenFixture : public ExperienceShellFixture
{
protected:
    static constexpr int HEADER_WITH_CANCEL = 3;
    static constexpr int UPDATE_STEP_MS = 33;

    void SetUp() override
    {
        ExperienceShellFixture::SetUp();
        Hub().ShowHeader(HEADER_WITH_CANCEL, QStringLiteral("Birthday"));
        const auto session = VozuRedaruv::GetInstance()->CurrentSessionData();
        m_characters = std::make_shared<CharBGSelEntry::List>();
        m_backgrounds = std::make_shared<CharBGSelEntry::List>();
        // The selected pair sits behind another entry, as it does when the user saved the second page.
        for (const char* file : {"characters/02-robot.svg", "characters/01-fox.svg"})
            m_characters->push_back(Entry(file));
        for (const char* file : {"backgrounds/02-beach.svg", "backgrounds/01-party.svg"})
            m_backgrounds->push_back(Entry(file));
        session->SetCharacterList(m_characters);
        session->SetBackgroundList(m_backgrounds);
        session->SetCharacterSelectedID(1);
        session->SetBackgroundSelectedID(1);
    }
    void TearDown() override
    {
        if (m_screen)
            m_screen->RemoveFromParent();
        m_screen.reset();
        ExperienceShellFixture::TearDown();
    }

    // The server's own drawings, read from the source tree as the server serves them.
    static CharBGSelEntry::Ptr Entry(const char* file)
    {
        const QDir content(ServerProcess::SourceContentDir());
        QFile svg(content.filePath(QString::fromUtf8(file)));
        EXPECT_TRUE(svg.open(QIODevice::ReadOnly)) << file;
        auto loaded = platform::ArtLoader::LoadUntrusted(svg.readAll());
        EXPECT_TRUE(loaded.clip) << file << ": " << loaded.error.toStdString();
        auto entry = std::make_shared<CharBGSelEntry>();
        entry->SetAssetMovieClip(loaded.clip);
        entry->SetAssetName(QFileInfo(QString::fromUtf8(file)).baseName());
        return entry;
    }

    // Shown as the screen holder shows it: in the hub, below the overlays.
    void ShowScreen()
    {
        m_screen = std::make_shared<recordamessage::RecordingUI>();
        Hub().AddChildAt(m_screen, Hub().ChildIndex(&Layer()));
    }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            m_screen->OnGameUpdate(UPDATE_STEP_MS);
    }
    platform::MovieClip::Ptr PartOf(const QString& name) const
    {
        return m_screen->Art()->FindAs<platform::MovieClip>(name);
    }
    void TapOn(const QString& name) { ShellFixture::TapOn(PartOf(name)); }
    bool Shows(const QString& name) const
    {
        for (const platform::DisplayObject* node = PartOf(name).get(); node; node = node->Parent())
            if (!node->IsShown())
                return false;
        return true;
    }
    int FrameOf(const QString& name) const { return PartOf(name)->CurrentFrame(); }
    platform::MovieClip::Ptr Character() const { return m_characters->at(1)->AssetMovieClip(); }
    platform::MovieClip::Ptr Background() const { return m_backgrounds->at(1)->AssetMovieClip(); }

    CharBGSelEntry::ListPtr m_characters;
    CharBGSelEntry::ListPtr m_backgrounds;
    recordamessage::RecordingUI::Ptr m_screen;
};
