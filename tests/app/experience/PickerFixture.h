#pragma once
// The real app on its home screen against the real server, with the picker opened for the birthday occasion as the
// experience opens it: the mood's asset list in the hub, the picker on the experience, and the hub's page downloads
// reported to it. The list holds more pages than the server's test drawings, several assets sharing one file.

#include "app/HomeFixture.h"
#include "app/TestAssets.h"

#include "core/entries/AssetEntry.h"
#include "core/wrappers/AssetsWrapper.h"
#include "recordamessage/core/ui/CharacterSelectionUI.h"

using namespace testassets;

// Stands in for the experience's controller: it opens the picker and passes the hub's download reports to it.
class PickerExperience : public NotedExperience
{
public:
    void AnAssetHasBeenDownloaded(AssetEntry& asset) override
    {
        m_lstReported << asset.AssetID();
        if (m_picker)
            m_picker->AnAssetHasBeenDownloaded(asset);
    }
    void GivenAssetsDownloaded() override
    {
        if (m_picker)
            m_picker->GivenAssetsDownloaded();
    }
    QString GetCurrentState() const override { return QStringLiteral("characterselection"); }

    recordamessage::CharacterSelectionUI::Ptr m_picker;
    QList<int> m_lstReported;
};

class PickerFixture : public HomeFixture
{
protected:
    using Picker = recordamessage::CharacterSelectionUI;
    using Strip = recordamessage::HorizontalScrollerForBitmaps;
    static constexpr int BIRTHDAY_EVENT = 1;
    static constexpr qint64 SLIDE_MS = 700;

    // An asset of the list: `copyOf` gives the served file, `id` its own id.
    struct Listed
    {
        int id;
        int copyOf;
        const char* status = "active";
    };
    // Characters 101 to 106, of which 103 is new and 104 has expired, and backgrounds 201 to 203.
    static std::vector<Listed> UsualList()
    {
        return {{CHARACTER_BLOB, CHARACTER_BLOB},
                {CHARACTER_STICK, CHARACTER_STICK},
                {103, CHARACTER_BLOB, "new"},
                {104, CHARACTER_STICK, "expired"},
                {105, CHARACTER_STICK},
                {106, CHARACTER_BLOB},
                {107, CHARACTER_STICK},
                {BACKGROUND_SKY, BACKGROUND_SKY},
                {BACKGROUND_ROOM, BACKGROUND_ROOM},
                {203, BACKGROUND_SKY}};
    }

    // Enters the experience for the birthday occasion and opens the picker on it.
    void Open(bool showBothTabs = false, const std::vector<Listed>& listed = UsualList(), bool keepSession = false)
    {
        m_experience.reset();
        if (!Hub().Experience())
        {
            Hub().SetExperienceMaker(Main::RECORD_A_MESSAGE_PACKAGE,
                                     [this] { return m_picking = std::make_shared<PickerExperience>(); });
            Store().SetSelectedEventID(BIRTHDAY_EVENT);
            Hub().ChangeStateToExperience();
            ASSERT_TRUE(m_picking);
        }
        if (!keepSession)
            FillAssets(listed);
        if (m_picking->m_picker)
            m_picking->m_picker->RemoveFromParent();
        m_picking->m_lstReported.clear();
        m_picking->m_picker = std::make_shared<Picker>(showBothTabs);
        m_picking->AddChild(m_picking->m_picker);
    }

    void FillAssets(const std::vector<Listed>& listed)
    {
        const QJsonArray served = m_server.Action("getassetlist", {{"moodid", QString::number(MOOD_BIRTHDAY)}})
                                      .Json()
                                      .object()
                                      .value("assets")
                                      .toArray();
        QJsonArray assets;
        for (const Listed& item : listed)
            for (const QJsonValue& asset : served)
                if (asset.toObject().value("AssetID").toInt() == item.copyOf)
                {
                    QJsonObject copy = asset.toObject();
                    copy.insert("AssetID", item.id);
                    copy.insert("AssetStatus", QString::fromLatin1(item.status));
                    assets.append(copy);
                }
        Hub().ResetAssets();
        Hub().AssetWrapper()->FillAndAddEntry(assets);
    }

    Picker& Picking() const { return *m_picking->m_picker; }
    Strip& Characters() const { return *Picking().CharactersScroller(); }
    Strip& Backgrounds() const { return *Picking().BackgroundScroller(); }
    const CharBGSelEntry::List& CharacterList() const { return *Store().CurrentSessionData()->CharacterList(); }
    const CharBGSelEntry::List& BackgroundList() const { return *Store().CurrentSessionData()->BackgroundList(); }
    platform::MovieClip::Ptr Part(const QString& name) const { return Picking().FindAs<platform::MovieClip>(name); }

    // Lets the page downloads and loads run until nothing is being fetched and the lists hold what they should.
    bool Loaded(size_t characters, size_t backgrounds)
    {
        return WaitUntil(
            [&]
            {
                Advance(0);
                return CharacterList().size() >= characters && BackgroundList().size() >= backgrounds &&
                       Hub().IsDownloadCompleted();
            });
    }

    // A quick swipe of the strip in use, to the next page (towards the left) or back, and its slide.
    void Swipe(bool toNext)
    {
        const QPointF from(320, 600);
        const QPointF to = from + QPointF(toNext ? -150 : 150, 0);
        m_stage->PointerPress(from);
        Advance(100);
        m_stage->PointerMove(to);
        Advance(100);
        m_stage->PointerRelease(to);
        Advance(SLIDE_MS);
    }
    void TapPart(const QString& name) { TapOn(Part(name)); }

    std::shared_ptr<PickerExperience> m_picking;
};
