/*
 * Lets the user choose a character and a background from two strips laid over each other, with one
 * strip at a time taking touches. Every usable asset gets a placeholder page at once, and the real
 * clips replace the placeholders from the front as their files arrive, so entry k of a list
 * belongs to page k. Moving to the last loaded page asks for one more, and each finished download
 * asks again if either strip has run short. The lists are kept in the card record, where a later
 * visit finds the clips already loaded. Confirming stores the chosen page numbers and names there
 * before the controller takes over.
 */
#include "recordamessage/core/ui/CharacterSelectionUI.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/entries/AssetEntry.h"
#include "core/utilities/Art.h"
#include "core/utilities/Controls.h"
#include "core/utilities/CustomLoader.h"
#include "core/wrappers/AssetsWrapper.h"
#include "managers/AnalyticsManager.h"
#include "managers/DownloadManager.h"
#include "managers/UtilitiesManager.h"
#include "platform/storage/StorageFolder.h"
#include "recordamessage/core/RecordAMessageMain.h"
#include "recordamessage/core/utilities/BackgroundPage.h"
#include "recordamessage/managers/SoundManager.h"

using namespace platform;

namespace recordamessage
{

namespace
{
using Strip = HorizontalScrollerForBitmaps;

const QString CHARACTER_HOLDER = QStringLiteral("characterholder");
const QString BACKGROUND_HOLDER = QStringLiteral("backgroundholder");
const QString CHARACTER_ANIMATION = QStringLiteral("character");
const QString BACKGROUND_ANIMATION = QStringLiteral("background");
// Asset files are cached under their id and this extension.
const QString ANIMATION_EXTENSION = QStringLiteral(".svg");
const QString SAVE_TEXT_FIELD = QStringLiteral("SaveTextField");
// Frames of the two tab clips: the tab in use shows frame 1 and the other one frame 2.
constexpr int SELECTED_LOOK = 1;
constexpr int UNSELECTED_LOOK = 2;
// Frames of the confirm button, which shows frame 2 while it is pressed.
constexpr int NORMAL_LOOK = 1;
constexpr int PRESSED_LOOK = 2;
constexpr int REST_FRAME = 1;
constexpr double PERCENT = 100;

// The animation inside an asset's holder clip; none for a clip without one (a placeholder).
MovieClip::Ptr AnimationOf(const CharBGSelEntry& entry, bool isCharacter)
{
    const auto& holder = entry.AssetMovieClip();
    return holder ? holder->ChildAs<MovieClip>(isCharacter ? CHARACTER_ANIMATION : BACKGROUND_ANIMATION) : nullptr;
}

void SetTouchable(DisplayContainer& node, bool touchable)
{
    node.SetMouseEnabled(touchable);
    node.SetMouseChildren(touchable);
}

void SetArrow(const MovieClip::Ptr& arrow, bool enabled)
{
    arrow->SetAlpha(enabled ? 1 : CharacterSelectionUI::ARROW_DISABLED_ALPHA);
    // A disabled arrow lets a tap through to the strip under it.
    arrow->SetMouseEnabled(enabled);
}

// Percent is a share of the reference length, measured along the width or the height. Without the
// utilities manager the object keeps its size.
void ScaleTo(DisplayObject& object, double reference, double percent, bool byWidth)
{
    if (const auto* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(object, reference, percent, byWidth);
}
} // namespace

// With false the user goes in two steps: a character first, then the backgrounds, which stay
// hidden until then. With true both strips show from the start and one confirm saves the pair.
CharacterSelectionUI::CharacterSelectionUI(bool showBothTabs) : m_bShowBothTabs(showBothTabs) {}

const HorizontalScrollerForBitmaps::Ptr& CharacterSelectionUI::ScrollerOf(bool isCharacter) const
{
    return isCharacter ? m_charactersScroller : m_backgroundScroller;
}

// The list can be null before Build has run, which is why TearDown checks it.
const CharBGSelEntry::ListPtr& CharacterSelectionUI::ListOf(bool isCharacter) const
{
    return isCharacter ? m_lstCharacters : m_lstBackgrounds;
}

void CharacterSelectionUI::Build()
{
    Main* hub = Main::GetInstance();
    if (!hub)
        return;
    // The card record's lists are the picker's own, so what loads now is there for the recording screen and for the
    // next visit.
    const auto& session = VozuRedaruv::GetInstance()->CurrentSessionData();
    m_lstBackgrounds = session->BackgroundList() ? session->BackgroundList() : std::make_shared<CharBGSelEntry::List>();
    m_lstCharacters = session->CharacterList() ? session->CharacterList() : std::make_shared<CharBGSelEntry::List>();
    hub->RemoveLoadingUI();

    m_mcScreen = AddClip(QStringLiteral("CharSelectionMC"));
    FindParts();
    // Added after the screen's own parts, so that it lies on top of them.
    m_mcNewTag = art::Load(QStringLiteral("NewTag"));
    m_mcScreen->AddChild(m_mcNewTag);
    Layout();

    // Both strips have to exist before the calls below, because selecting a tab switches touch and
    // movement on both of them.
    MakeStrip(false);
    MakeStrip(true);
    ShowPage(true, false, true);
    // This pass can set the new tag for the background in view. SelectCharacterTab, called next,
    // sets it by the character in view again if that page has loaded.
    ShowPage(false, false, false);
    SelectCharacterTab();
    if (!m_bShowBothTabs)
    {
        // The hidden strip also serves as a marker: SelectBackgroundTab takes it as the sign that
        // the character step is still open.
        m_backgroundScroller->SetVisible(false);
        controls::SetText(m_mcSave, SAVE_TEXT_FIELD, NEXT_LABEL);
        if (auto* sounds = SoundManager::GetInstance())
            sounds->StopCurrentBGSound();
        hub->ShowSwipeCharSelInst();
    }
    else
    {
        // The character counts as chosen from the start here, so a confirm on either tab saves the
        // pair.
        m_bIsCharacterSelected = true;
        controls::SetText(m_mcSave, SAVE_TEXT_FIELD, SAVE_LABEL);
    }
    StoreLists();
    // ShowPage asks for nothing while a list is empty, so the first batch of characters has to be
    // requested here.
    if (m_lstCharacters->empty())
        AskForPage(true, 0, FIRST_CHARACTERS);
    if (const auto* experience = RecordAMessageMain::GetInstance(); experience && experience->IsLastStatePlayBack())
        hub->ShowCharSelInstOverlayUI();
    Listen();
}

// Each parent is looked up before the parts inside it, so the order of these lines matters.
void CharacterSelectionUI::FindParts()
{
    m_mcTabs = controls::Part(m_mcScreen, QStringLiteral("CharSel_Tabs"));
    m_mcCharacterTab = controls::Part(m_mcTabs, QStringLiteral("CharacterTab"));
    m_mcBackgroundTab = controls::Part(m_mcTabs, QStringLiteral("BackgroundTab"));
    m_mcSave = controls::Part(m_mcScreen, QStringLiteral("CharSel_Save"));
    m_mcGreen = controls::Part(m_mcSave, QStringLiteral("GreenMC"));
    m_mcSaveLabel = controls::Part(m_mcSave, QStringLiteral("SaveTFMC"));
    m_mcMainHolder = controls::Part(m_mcScreen, QStringLiteral("CBMainHolder"));
    m_mcBGHolder = controls::Part(m_mcMainHolder, QStringLiteral("BGHolder"));
    m_mcCharHolder = controls::Part(m_mcMainHolder, QStringLiteral("CharHolder"));
    m_mcLeftArrow = controls::Part(m_mcScreen, QStringLiteral("LeftArrow"));
    m_mcRightArrow = controls::Part(m_mcScreen, QStringLiteral("RightArrow"));
}

void CharacterSelectionUI::Layout()
{
    const double W = FullWidth();
    const double H = FullHeight();
    // The screen's origin is the middle of the lower edge of the header. Across a width of 800,
    // its children therefore run from -400 to 400.
    m_mcScreen->SetPosition(W / 2, Main::GetInstance()->GetHeaderHeight());
    ScaleTo(*m_mcTabs, W, PERCENT, true);
    m_mcTabs->SetPosition(0, 0);
    // Comes before the strips are sized, because the height of the bar decides how much room they
    // get.
    LayoutConfirmBar();
    // The strips get the room between the header and the confirm bar.
    m_holderPerc = (H - m_mcGreen->Height() - m_mcScreen->Y()) / H * PERCENT;
    // On a screen 1000 high with a header of 100 and a bar of 80, the strips get 82 percent of the
    // height.
    ScaleTo(*m_mcMainHolder, H, m_holderPerc, false);
    m_mcMainHolder->SetPosition(0, 0);
    // Read after the scaling above, so the arrows sit at the middle of the strips' final height.
    const double middle = m_mcMainHolder->Height() / 2;
    ScaleTo(*m_mcLeftArrow, H, ARROW_HEIGHT_PERCENT, false);
    m_mcLeftArrow->SetPosition(-W / 2, middle);
    ScaleTo(*m_mcRightArrow, H, ARROW_HEIGHT_PERCENT, false);
    m_mcRightArrow->SetPosition(W / 2, middle);
    ScaleTo(*m_mcNewTag, H, NEW_TAG_HEIGHT_PERCENT, false);
    m_mcNewTag->SetPosition(-W / 2, NEW_TAG_BELOW_HEADER * H);
    m_mcNewTag->SetVisible(false);
}

void CharacterSelectionUI::LayoutConfirmBar()
{
    const double W = FullWidth();
    const double H = FullHeight();
    m_mcGreen->SetHeight(CONFIRM_BAR_HEIGHT * H);
    m_mcGreen->SetWidth(W);
    // The bar stands on the bottom edge of the screen.
    m_mcGreen->SetPosition(0, -m_mcGreen->Height() / 2);
    // The label is fitted to the bar's height, so the bar must have its size first.
    ScaleTo(*m_mcSaveLabel, m_mcGreen->Height(), PERCENT, false);
    m_mcSaveLabel->SetPosition(m_mcGreen->X(), m_mcGreen->Y());
    // Positions are relative to the screen clip, which starts below the header. With a height of
    // 1000 and a header of 100, the bottom edge is at 900.
    m_mcSave->SetPosition(0, H - m_mcScreen->Y());
}

void CharacterSelectionUI::Listen()
{
    controls::OnClick(*this, m_mcCharacterTab, [this] { SelectCharacterTab(); });
    controls::OnClick(*this, m_mcBackgroundTab, [this] { SelectBackgroundTab(); });
    // The tab is read at the moment of the tap, so one handler serves both strips.
    controls::OnClick(*this, m_mcLeftArrow,
                      [this] { ScrollerOf(m_iSelectedTab != BACKGROUND_TAB)->OnLeftArrowClicked(); });
    controls::OnClick(*this, m_mcRightArrow,
                      [this] { ScrollerOf(m_iSelectedTab != BACKGROUND_TAB)->OnRightArrowClicked(); });
    controls::OnRelease(
        *this, m_mcSave,
        [this](bool pressed)
        {
            m_mcSave->GotoAndStop(pressed ? PRESSED_LOOK : NORMAL_LOOK);
            // The pressed and the normal look are different frames, so the bar is laid out again
            // for the look now shown.
            LayoutConfirmBar();
        },
        [this] { OnConfirmReleased(); });
}

void CharacterSelectionUI::MakeStrip(bool isCharacter)
{
    const auto& holder = isCharacter ? m_mcCharHolder : m_mcBGHolder;
    auto strip = std::make_shared<Strip>(holder, isCharacter ? Strip::BOTTOM_CENTER : Strip::TOP_CENTER);
    (isCharacter ? m_charactersScroller : m_backgroundScroller) = strip;
    holder->AddChild(strip);
    // The strip is already stored in its field at this point, because ShowPage reaches it through
    // ScrollerOf. Changes that come from the strip count as the user's own and may ask for another
    // page.
    strip->m_onCurrentIndexChanged.Connect(*this, [this, isCharacter] { ShowPage(isCharacter, true, true); });
    if (isCharacter)
        strip->m_onCheckForArrows.Connect(*this, [this] { OnCharacterClipArrived(); });

    // Every usable asset of the kind has its page at once; page k is the k-th of them in the list's order.
    const QString& type = isCharacter ? AssetEntry::CHARACTER_SPRITE : AssetEntry::BACKGROUND_SPRITE;
    const QString placeholder = isCharacter ? QStringLiteral("LoadingChar") : QStringLiteral("LoadingBg");
    std::vector<DisplayObject::Ptr> pages;
    for (const auto& asset : Main::GetInstance()->AssetWrapper()->AssetsList())
        if (asset->AssetType() == type && asset->AssetStatus() != AssetEntry::STATS_EXPIRED)
            pages.push_back(art::Load(placeholder));
    // The placeholders go in first, then the clips kept from an earlier visit take the pages from
    // the front. With five usable assets and two kept clips, pages 0 and 1 show clips and pages 2
    // to 4 show placeholders.
    strip->LoadScroller(pages);
    const auto& list = *ListOf(isCharacter);
    for (size_t k = 0; k < list.size(); ++k)
        strip->AddContentToPage(static_cast<int>(k), list[k]->AssetMovieClip());
    const auto& session = VozuRedaruv::GetInstance()->CurrentSessionData();
    // The saved values are page numbers as stored by SavePair, not asset ids; -1 means that
    // nothing has been chosen yet.
    const int saved = isCharacter ? session->CharacterSelectedID() : session->BackgroundSelectedID();
    if (saved != -1)
        strip->SetInitialSelection(saved);
}

// Brings the animations, the new tag, the arrows and the loading in line with the page in view.
// fromStrip tells a move of the strip from a call made while building, which must not change the
// instructions; oneAhead permits a request for the next page.
void CharacterSelectionUI::ShowPage(bool isCharacter, bool fromStrip, bool oneAhead)
{
    Main* hub = Main::GetInstance();
    const auto& strip = ScrollerOf(isCharacter);
    const auto& list = *ListOf(isCharacter);
    if (!strip)
        return;
    const int i = strip->GetCurrentIndex();
    // This counts the loaded entries, not the pages: from page c on, the strip still shows
    // placeholders.
    const int c = static_cast<int>(list.size());
    if (fromStrip && isCharacter)
    {
        hub->RemoveSwipeCharSelInst();
        hub->ShowSaveCharSelInst();
    }
    else if (fromStrip)
    {
        hub->RemoveSwipeBGSelInst();
        hub->ShowSaveBGSelInst();
    }
    // With three loaded entries, pages 0 and 1 ask for nothing, while page 2 asks for the entry at
    // position 3. An empty list is left out because Build and SelectBackgroundTab make the first
    // request themselves.
    if (oneAhead && c >= 1 && i > c - 2)
        AskForPage(isCharacter, c, ONE_PAGE);
    // Only the page in view moves; every other kept animation rests on its first frame.
    for (const auto& entry : list)
        if (const auto animation = AnimationOf(*entry, isCharacter))
            animation->GotoAndStop(REST_FRAME);
    // A page whose clip has not arrived has no entry, so nothing plays and the tag stays as it
    // was.
    if (i >= 0 && i < c)
    {
        if (const auto animation = AnimationOf(*list[static_cast<size_t>(i)], isCharacter))
            animation->GotoAndPlay(REST_FRAME);
        m_mcNewTag->SetVisible(list[static_cast<size_t>(i)]->AssetStatus() == AssetEntry::STATS_NEW);
    }
    JudgeArrows();
}

void CharacterSelectionUI::OnCharacterClipArrived()
{
    // The arrows and the tag belong to the tab in use, so a character that arrives while the
    // backgrounds are open must not change them.
    if (m_iSelectedTab != CHARACTER_TAB)
        return;
    JudgeArrows();
    FollowNewTag(true);
}

void CharacterSelectionUI::JudgeArrows()
{
    // -1 stands for no tab chosen yet, as during the first ShowPage calls of Build.
    if (m_iSelectedTab == -1)
        return;
    const auto& strip = ScrollerOf(m_iSelectedTab == CHARACTER_TAB);
    // Pages are counted with their placeholders, so the user can move ahead of the loading. With
    // five pages, page 0 has only the right arrow, pages 1 to 3 have both and page 4 has only the
    // left one.
    const int n = strip->CountOfItems();
    const int i = strip->GetCurrentIndex();
    if (n == 1)
    {
        SetArrow(m_mcRightArrow, false);
        SetArrow(m_mcLeftArrow, false);
    }
    else if (i >= n - 1)
    {
        SetArrow(m_mcRightArrow, false);
        SetArrow(m_mcLeftArrow, true);
    }
    else
    {
        SetArrow(m_mcRightArrow, true);
        SetArrow(m_mcLeftArrow, i > 0);
    }
}

void CharacterSelectionUI::FollowNewTag(bool isCharacter)
{
    const int i = ScrollerOf(isCharacter)->GetCurrentIndex();
    const auto& list = *ListOf(isCharacter);
    // While the page still shows its placeholder the tag keeps what it showed.
    if (i >= 0 && i < static_cast<int>(list.size()))
        m_mcNewTag->SetVisible(list[static_cast<size_t>(i)]->AssetStatus() == AssetEntry::STATS_NEW);
}

void CharacterSelectionUI::SelectCharacterTab()
{
    Main* hub = Main::GetInstance();
    m_mcCharacterTab->GotoAndStop(SELECTED_LOOK);
    m_mcBackgroundTab->GotoAndStop(UNSELECTED_LOOK);
    // The strips share the same area, so the one not in use gives up both touch and movement;
    // otherwise it could take a swipe meant for the other.
    SetTouchable(*m_backgroundScroller, false);
    SetTouchable(*m_mcBGHolder, false);
    SetTouchable(*m_charactersScroller, true);
    SetTouchable(*m_mcCharHolder, true);
    m_charactersScroller->EnableMovement();
    m_backgroundScroller->DisableMovement();
    FollowNewTag(true);
    hub->RemoveSwipeBGSelInst();
    hub->RemoveSaveBGSelInst();
    // Set before the arrows are judged, because JudgeArrows picks its strip by this field.
    m_iSelectedTab = CHARACTER_TAB;
    JudgeArrows();
}

void CharacterSelectionUI::SelectBackgroundTab()
{
    Main* hub = Main::GetInstance();
    m_mcCharacterTab->GotoAndStop(UNSELECTED_LOOK);
    m_mcBackgroundTab->GotoAndStop(SELECTED_LOOK);
    SetTouchable(*m_charactersScroller, false);
    SetTouchable(*m_mcCharHolder, false);
    hub->RemoveSaveCharSelInst();
    hub->RemoveSwipeCharSelInst();
    hub->ShowSwipeBGSelInst();
    // Still hidden means that this is the first opening in the two-step flow. Later openings ask
    // for a page only if no background has arrived so far.
    if (!m_backgroundScroller->Visible())
    {
        // The first opening of the backgrounds ends the character step.
        m_backgroundScroller->SetVisible(true);
        m_bIsCharacterSelected = true;
        controls::SetText(m_mcSave, SAVE_TEXT_FIELD, SAVE_LABEL);
        // The list's size is the position of the first background not yet loaded. With two kept
        // from an earlier visit, loading goes on at position 2.
        AskForPage(false, static_cast<int>(m_lstBackgrounds->size()), ONE_PAGE);
    }
    else if (m_lstBackgrounds->empty())
    {
        AskForPage(false, 0, ONE_PAGE);
    }
    SetTouchable(*m_backgroundScroller, true);
    SetTouchable(*m_mcBGHolder, true);
    m_backgroundScroller->EnableMovement();
    m_charactersScroller->DisableMovement();
    FollowNewTag(false);
    m_iSelectedTab = BACKGROUND_TAB;
    JudgeArrows();
}

void CharacterSelectionUI::OnConfirmReleased()
{
    // In the two-step flow the first confirm only opens the backgrounds. That sets the flag, so
    // the next confirm saves, even if the user has gone back to the characters.
    if (m_iSelectedTab == CHARACTER_TAB && !m_bIsCharacterSelected)
        return SelectBackgroundTab();
    SavePair();
}

void CharacterSelectionUI::SavePair()
{
    const int ci = m_charactersScroller->GetCurrentIndex();
    const int bi = m_backgroundScroller->GetCurrentIndex();
    // A page that still shows its placeholder, or whose file held no animation, cannot be chosen.
    const auto usable = [](const CharBGSelEntry::List& list, int index, bool isCharacter)
    {
        // The page must have an entry and that entry must hold an animation. A placeholder kept
        // for a broken file passes the first test but fails the second.
        return index >= 0 && index < static_cast<int>(list.size()) &&
               AnimationOf(*list[static_cast<size_t>(index)], isCharacter);
    };
    // The picker stays open and nothing is stored, so the user can move to another page or wait
    // for the clip.
    if (!usable(*m_lstCharacters, ci, true) || !usable(*m_lstBackgrounds, bi, false))
        return;
    const auto& session = VozuRedaruv::GetInstance()->CurrentSessionData();
    // These are page numbers, which MakeStrip uses on the next visit to open the same pages. They
    // are stored before the controller is called, so the choice is in the record when the next
    // step begins.
    session->SetCharacterSelectedID(ci);
    session->SetBackgroundSelectedID(bi);
    session->SetCharacterName((*m_lstCharacters)[static_cast<size_t>(ci)]->AssetName());
    session->SetBackgroundName((*m_lstBackgrounds)[static_cast<size_t>(bi)]->AssetName());
    if (auto* analytics = AnalyticsManager::GetInstance())
        analytics->OnCharacterBackgroundSelected();
    // This removes the picker; the release that got here keeps it alive until it returns.
    if (auto* experience = RecordAMessageMain::GetInstance())
        experience->OnCharacterSelectionComplete();
    // The picker has been taken down by now, so this goes through the hub and uses no member.
    Main::GetInstance()->RemoveSaveBGSelInst();
}

void CharacterSelectionUI::AskForPage(bool isCharacter, int start, int count) const
{
    // The hub drops a request while a page download runs, or when it takes no asset.
    Main::GetInstance()->DownloadAssets(start, isCharacter, count);
}

bool CharacterSelectionUI::NeedsNextPage(bool isCharacter) const
{
    // Unlike the test in ShowPage, this also holds for an empty list, since 0 is greater than -2.
    // The backgrounds can thus start loading while the user is still on the characters. The size
    // is cast before the subtraction, because an unsigned 0 minus 2 would wrap to a huge number.
    return ScrollerOf(isCharacter)->GetCurrentIndex() > static_cast<int>(ListOf(isCharacter)->size()) - 2;
}

void CharacterSelectionUI::GivenAssetsDownloaded()
{
    // A download can end while there are no strips, before they are made or after TearDown has
    // released them.
    if (!m_charactersScroller || !m_backgroundScroller)
        return;
    // Loading catches up with the user: the strip in use first, then the other, one page a download.
    const bool selected = m_iSelectedTab != BACKGROUND_TAB;
    // It returns after the first request, since the hub drops a second one while a download runs.
    // The end of that download leads back here, and the other strip gets its turn once this one is
    // a page ahead.
    for (const bool isCharacter : {selected, !selected})
        if (NeedsNextPage(isCharacter))
            return AskForPage(isCharacter, static_cast<int>(ListOf(isCharacter)->size()), ONE_PAGE);
}

void CharacterSelectionUI::AnAssetHasBeenDownloaded(AssetEntry& asset)
{
    if (!IsBuilt())
        return;
    auto loader = CustomLoader::Create();
    // The details are copied before anything can fail, because OnAssetLoaded reads the type,
    // status, order and page from the loader on every path.
    loader->CopyAssetDetails(asset);
    const auto bytes = StorageFolder::Instance().Read(DownloadManager::StoragePathOf(asset.LocalAssetURL()));
    // A missing file takes the same path as a loaded one, only without content, so its page keeps
    // the placeholder and the queue moves on.
    if (!bytes)
        return OnAssetLoaded(*loader);
    // One handler serves both success and refusal; it tells them apart by whether the holder is
    // found.
    const auto done = [this](CustomLoader& loaded) { OnAssetLoaded(loaded); };
    // Downloaded art is data: the loader grants it nothing of the app.
    loader->LoadBytes(*bytes, *this, done, done);
}

void CharacterSelectionUI::OnAssetLoaded(CustomLoader& loader)
{
    // A load that ends after the picker has gone is dropped; the next visit asks for that page again.
    if (!IsBuilt())
        return;
    // Any type other than a background is treated as a character.
    const bool isCharacter = loader.AssetType() != AssetEntry::BACKGROUND_SPRITE;
    auto entry = std::make_shared<CharBGSelEntry>();
    entry->SetAssetStatus(loader.AssetStatus());
    entry->SetAssetOrder(loader.AssetOrder());
    if (const auto* utilities = UtilitiesManager::GetInstance())
        entry->SetAssetName(utilities->getSubString(DownloadManager::ASSET_FOLDER, ANIMATION_EXTENSION, loader.Url()));
    const auto& strip = ScrollerOf(isCharacter);
    const int page = loader.AssetIndex();
    const auto holder = loader.Content()
                            ? loader.Content()->FindAs<MovieClip>(isCharacter ? CHARACTER_HOLDER : BACKGROUND_HOLDER)
                            : nullptr;
    // A file that could not be read or held no holder keeps its page's placeholder, so that the pages after it
    // still fill in order and nobody can choose it.
    if (holder)
    {
        // Only backgrounds are held to their page here; a character's holder is used as it comes.
        if (!isCharacter)
            BackgroundPage::KeepToPage(*holder);
        entry->SetAssetMovieClip(holder);
    }
    else if (const auto placeholder = std::dynamic_pointer_cast<MovieClip>(strip->ContentOfPage(page)))
        entry->SetAssetMovieClip(placeholder);
    // An entry is added even for a broken file. Without it, each later entry would sit one place
    // before its page, and the wrong name and animation would be used.
    ListOf(isCharacter)->push_back(entry);
    strip->AddContentToPage(page, entry->AssetMovieClip());
    // Stored after each arrival, so that the clips loaded so far are in the record even if the
    // picker closes in the middle of a batch.
    StoreLists();
    // The next asset is asked for only now that this one has its place, which keeps the list in
    // the order of the pages.
    Main::GetInstance()->GetNextAsset();
}

void CharacterSelectionUI::StoreLists()
{
    const auto& session = VozuRedaruv::GetInstance()->CurrentSessionData();
    session->SetCharacterList(m_lstCharacters);
    session->SetBackgroundList(m_lstBackgrounds);
}

void CharacterSelectionUI::TearDown()
{
    for (const bool isCharacter : {true, false})
    {
        // The clips outlive the picker in the card record, so they are put to rest here and do not
        // go on playing unseen.
        if (const auto& list = ListOf(isCharacter))
            for (const auto& entry : *list)
                if (const auto animation = AnimationOf(*entry, isCharacter))
                    animation->GotoAndStop(REST_FRAME);
        // Their clean-up leaves the kept clips on detached pages, still in the card record.
        if (const auto& strip = ScrollerOf(isCharacter))
            strip->RemoveFromParent();
    }
    // GivenAssetsDownloaded takes the empty pointers as the sign that the picker is gone.
    m_charactersScroller.reset();
    m_backgroundScroller.reset();
    if (Main* hub = Main::GetInstance())
        hub->RemoveAllCardCreatingInstructionsUI();
}

} // namespace recordamessage
