#pragma once
// The picker: a strip of backgrounds behind a strip of characters, with a tab for each, on which the user chooses
// who speaks the message and where. The mood's animations arrive one page ahead of the page in view.

#include "core/entries/CharBGSelEntry.h"
#include "core/ui/UIBase.h"
#include "recordamessage/core/utilities/HorizontalScrollerForBitmaps.h"

class AssetEntry;
class CustomLoader;

namespace recordamessage
{

class CharacterSelectionUI : public UIBase
{
public:
    using Ptr = std::shared_ptr<CharacterSelectionUI>;

    static constexpr int CHARACTER_TAB = 0;
    static constexpr int BACKGROUND_TAB = 1;
    inline static const QString NEXT_LABEL = QStringLiteral("NEXT");
    inline static const QString SAVE_LABEL = QStringLiteral("SAVE COMBINATION");
    // Layout, in shares of the screen height.
    static constexpr double CONFIRM_BAR_HEIGHT = 0.08;
    static constexpr double ARROW_HEIGHT_PERCENT = 14.08;
    static constexpr double NEW_TAG_HEIGHT_PERCENT = 4.4;
    static constexpr double NEW_TAG_BELOW_HEADER = 0.1937;
    // An arrow that leads nowhere is faded and takes no taps.
    static constexpr double ARROW_DISABLED_ALPHA = 0.2;
    // The first visit fetches this many characters at once.
    static constexpr int FIRST_CHARACTERS = 2;
    // Each page download after the first fetches one page.
    static constexpr int ONE_PAGE = 1;

    explicit CharacterSelectionUI(bool showBothTabs);

    void AnAssetHasBeenDownloaded(AssetEntry& asset);
    void GivenAssetsDownloaded();

    // For the screen holder and tests.
    int SelectedTab() const { return m_iSelectedTab; }
    bool IsCharacterSelected() const { return m_bIsCharacterSelected; }
    const HorizontalScrollerForBitmaps::Ptr& CharactersScroller() const { return m_charactersScroller; }
    const HorizontalScrollerForBitmaps::Ptr& BackgroundScroller() const { return m_backgroundScroller; }
    const platform::MovieClip::Ptr& NewTag() const { return m_mcNewTag; }
    double HolderPercent() const { return m_holderPerc; }

protected:
    void Build() override;
    void TearDown() override;

private:
    // The screen's drawn parts and their places.
    void FindParts();
    void Layout();
    void LayoutConfirmBar();
    void Listen();
    // One strip of pages, one for each usable asset of its kind, with the clips kept so far on theirs.
    void MakeStrip(bool isCharacter);
    void ShowPage(bool isCharacter, bool fromStrip, bool oneAhead);
    void OnCharacterClipArrived();
    void JudgeArrows();
    void SelectCharacterTab();
    void SelectBackgroundTab();
    void FollowNewTag(bool isCharacter);
    void OnConfirmReleased();
    void SavePair();
    void OnAssetLoaded(CustomLoader& loader);
    void StoreLists();
    // The strip's page in view lies past the page after the last clip kept: the next asset is due.
    bool NeedsNextPage(bool isCharacter) const;
    void AskForPage(bool isCharacter, int start, int count) const;

    const HorizontalScrollerForBitmaps::Ptr& ScrollerOf(bool isCharacter) const;
    const CharBGSelEntry::ListPtr& ListOf(bool isCharacter) const;

    bool m_bShowBothTabs = false;
    int m_iSelectedTab = -1;
    bool m_bIsCharacterSelected = false;
    CharBGSelEntry::ListPtr m_lstCharacters;
    CharBGSelEntry::ListPtr m_lstBackgrounds;
    HorizontalScrollerForBitmaps::Ptr m_charactersScroller;
    HorizontalScrollerForBitmaps::Ptr m_backgroundScroller;
    platform::MovieClip::Ptr m_mcNewTag;
    double m_holderPerc = 0;

    platform::MovieClip::Ptr m_mcScreen;
    platform::MovieClip::Ptr m_mcTabs;
    platform::MovieClip::Ptr m_mcCharacterTab;
    platform::MovieClip::Ptr m_mcBackgroundTab;
    platform::MovieClip::Ptr m_mcSave;
    platform::MovieClip::Ptr m_mcGreen;
    platform::MovieClip::Ptr m_mcSaveLabel;
    platform::MovieClip::Ptr m_mcMainHolder;
    platform::MovieClip::Ptr m_mcBGHolder;
    platform::MovieClip::Ptr m_mcCharHolder;
    platform::MovieClip::Ptr m_mcLeftArrow;
    platform::MovieClip::Ptr m_mcRightArrow;
};

} // namespace recordamessage
