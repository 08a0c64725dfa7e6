#include "PickerFixture.h"

#include "core/utilities/Controls.h"
#include "managers/DownloadManager.h"

using namespace platform;

namespace
{
class CharacterSelectionUITest : public PickerFixture
{
protected:
    QString Label() const { return controls::Text(Part("CharSel_Save"), "SaveTextField")->Text(); }
    // The frame of a kept clip's animation, and whether it plays.
    static MovieClip::Ptr Animation(const CharBGSelEntry& entry, const QString& name)
    {
        return entry.AssetMovieClip()->ChildAs<MovieClip>(name);
    }
    void ReleaseOnConfirmBar() { TapPart("CharSel_Save"); }
};

TEST_F(CharacterSelectionUITest, AFirstVisitGivesEveryUsableAssetAPageAndFetchesTwoCharactersThenTwoBackgrounds)
{
    Open();
    // The expired character has no page.
    EXPECT_EQ(Characters().CountOfItems(), 6);
    EXPECT_EQ(Backgrounds().CountOfItems(), 3);
    EXPECT_EQ(Picking().SelectedTab(), Picker::CHARACTER_TAB);
    EXPECT_EQ(Label(), Picker::NEXT_LABEL);
    EXPECT_FALSE(Backgrounds().Visible());
    ASSERT_TRUE(Loaded(2, 2));
    EXPECT_EQ(m_picking->m_lstReported, QList<int>({CHARACTER_BLOB, CHARACTER_STICK, BACKGROUND_SKY, BACKGROUND_ROOM}));
    EXPECT_EQ(CharacterList().size(), 2u);
    EXPECT_EQ(BackgroundList().size(), 2u);
    EXPECT_EQ(CharacterList()[1]->AssetName(), QString::number(CHARACTER_STICK));
    EXPECT_EQ(BackgroundList()[0]->AssetName(), QString::number(BACKGROUND_SKY));
    // Each clip is the holder of its file, on its page; the page in view plays, the others rest.
    EXPECT_EQ(CharacterList()[0]->AssetMovieClip()->Name(), "characterholder");
    EXPECT_EQ(Characters().ContentOfPage(1), CharacterList()[1]->AssetMovieClip());
    EXPECT_EQ(Backgrounds().ContentOfPage(0), BackgroundList()[0]->AssetMovieClip());
    EXPECT_EQ(Characters().ContentOfPage(2)->Parent()->NumChildren(), 2);
}

TEST_F(CharacterSelectionUITest, LoadingKeepsOnePageAheadAndCatchesUpWithAQuickUser)
{
    Open();
    ASSERT_TRUE(Loaded(2, 2));
    m_picking->m_lstReported.clear();
    Swipe(true);
    ASSERT_TRUE(Loaded(3, 2));
    EXPECT_EQ(m_picking->m_lstReported, QList<int>{103});

    // On to the last page while the downloads run: the end of each fetches the next page, one at a time.
    m_picking->m_lstReported.clear();
    for (int i = 0; i < 3; ++i)
        Swipe(true);
    ASSERT_EQ(Characters().GetCurrentIndex(), 4);
    ASSERT_TRUE(Loaded(6, 2));
    EXPECT_EQ(m_picking->m_lstReported, QList<int>({105, 106, 107}));
    // On the last page with its clip the one-ahead request asks past the end: nothing starts.
    Swipe(true);
    Swipe(true);
    EXPECT_EQ(Characters().GetCurrentIndex(), 5);
    EXPECT_TRUE(Hub().IsDownloadCompleted());
    EXPECT_EQ(CharacterList().size(), 6u);
}

TEST_F(CharacterSelectionUITest, TheArrowsFollowThePagesOfTheStripInUse)
{
    struct Case
    {
        const char* name;
        int rights;
        double leftAlpha;
        double rightAlpha;
    };
    const Case cases[] = {
        {"the first page", 0, Picker::ARROW_DISABLED_ALPHA, 1},
        {"a middle page", 2, 1, 1},
        {"the last page", 5, 1, Picker::ARROW_DISABLED_ALPHA},
    };
    Open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        while (Characters().GetCurrentIndex() > 0)
            TapPart("LeftArrow");
        for (int i = 0; i < c.rights; ++i)
            TapPart("RightArrow");
        Advance(SLIDE_MS);
        EXPECT_EQ(Characters().GetCurrentIndex(), c.rights);
        EXPECT_DOUBLE_EQ(Part("LeftArrow")->Alpha(), c.leftAlpha);
        EXPECT_DOUBLE_EQ(Part("RightArrow")->Alpha(), c.rightAlpha);
    }
    // A disabled arrow takes no tap.
    TapPart("RightArrow");
    EXPECT_EQ(Characters().GetCurrentIndex(), 5);

    // With one character both are off on the character tab.
    Open(false,
         {{CHARACTER_BLOB, CHARACTER_BLOB}, {BACKGROUND_SKY, BACKGROUND_SKY}, {BACKGROUND_ROOM, BACKGROUND_ROOM}});
    EXPECT_DOUBLE_EQ(Part("LeftArrow")->Alpha(), Picker::ARROW_DISABLED_ALPHA);
    EXPECT_DOUBLE_EQ(Part("RightArrow")->Alpha(), Picker::ARROW_DISABLED_ALPHA);
    TapPart("BackgroundTab");
    EXPECT_DOUBLE_EQ(Part("RightArrow")->Alpha(), 1);
}

TEST_F(CharacterSelectionUITest, NextOpensTheBackgroundsAndAReleaseThenSavesThePairInView)
{
    Open();
    // The character in view still shows its placeholder: "NEXT" opens the backgrounds all the same.
    ReleaseOnConfirmBar();
    EXPECT_EQ(Picking().SelectedTab(), Picker::BACKGROUND_TAB);
    EXPECT_TRUE(Picking().IsCharacterSelected());
    EXPECT_EQ(Label(), Picker::SAVE_LABEL);
    EXPECT_TRUE(Backgrounds().Visible());
    EXPECT_FALSE(Characters().MouseChildren());
    // Saving before the pair has loaded does nothing.
    ReleaseOnConfirmBar();
    EXPECT_EQ(Store().CurrentSessionData()->CharacterSelectedID(), -1);

    ASSERT_TRUE(Loaded(2, 2));
    Swipe(true);
    ASSERT_TRUE(Loaded(2, 3));
    TapPart("CharacterTab");
    Swipe(true);
    ASSERT_TRUE(Loaded(3, 3));
    ASSERT_EQ(Characters().GetCurrentIndex(), 1);
    ASSERT_EQ(Backgrounds().GetCurrentIndex(), 1);

    // Moving off the bar before lifting brings back its look and does nothing.
    const QPointF bar = Part("CharSel_Save")->BoundsIn(nullptr).center();
    m_stage->PointerPress(bar);
    EXPECT_EQ(Part("CharSel_Save")->CurrentFrame(), 2);
    m_stage->PointerMove(QPointF(320, 500));
    EXPECT_EQ(Part("CharSel_Save")->CurrentFrame(), 1);
    m_stage->PointerRelease(QPointF(320, 500));
    EXPECT_EQ(Store().CurrentSessionData()->CharacterSelectedID(), -1);

    // On the character tab, with the character step done, a release saves.
    ReleaseOnConfirmBar();
    const auto& session = *Store().CurrentSessionData();
    EXPECT_EQ(session.CharacterSelectedID(), 1);
    EXPECT_EQ(session.BackgroundSelectedID(), 1);
    EXPECT_EQ(session.CharacterName(), QString::number(CHARACTER_STICK));
    EXPECT_EQ(session.BackgroundName(), QString::number(BACKGROUND_ROOM));
}

TEST_F(CharacterSelectionUITest, TheBackgroundTabOfAFirstVisitDoesWhatNextDoes)
{
    Open();
    ASSERT_TRUE(Loaded(2, 2));
    TapPart("BackgroundTab");
    EXPECT_TRUE(Backgrounds().Visible());
    EXPECT_EQ(Label(), Picker::SAVE_LABEL);
    EXPECT_EQ(Part("BackgroundTab")->CurrentFrame(), 1);
    EXPECT_EQ(Part("CharacterTab")->CurrentFrame(), 2);
    // Its page download asks for the background after those kept.
    ASSERT_TRUE(Loaded(2, 3));
    EXPECT_EQ(m_picking->m_lstReported.last(), 203);
}

TEST_F(CharacterSelectionUITest, TheNewTagFollowsTheLoadedPageInViewAndStaysOverAPlaceholder)
{
    Open();
    ASSERT_TRUE(Loaded(2, 2));
    EXPECT_FALSE(Picking().NewTag()->Visible());
    Swipe(true);
    ASSERT_TRUE(Loaded(3, 2));
    Swipe(true);
    // The new character arrived on the page in view.
    ASSERT_TRUE(WaitUntil([&] { return Picking().NewTag()->Visible(); }));
    // Page 3 still shows its placeholder; the tag keeps showing until a loaded page says otherwise.
    Swipe(true);
    EXPECT_TRUE(Picking().NewTag()->Visible());
    // The next character arrives on the page in view and says it is not new; back on the new one it shows again.
    ASSERT_TRUE(Loaded(4, 2));
    EXPECT_FALSE(Picking().NewTag()->Visible());
    Swipe(false);
    EXPECT_TRUE(Picking().NewTag()->Visible());
    Swipe(false);
    EXPECT_FALSE(Picking().NewTag()->Visible());
}

TEST_F(CharacterSelectionUITest, AReopenedPickerShowsTheSavedPairOnBothTabsAndSavesAtOnce)
{
    Open();
    ASSERT_TRUE(Loaded(2, 2));
    TapPart("RightArrow");
    ReleaseOnConfirmBar();
    Advance(SLIDE_MS);
    ASSERT_TRUE(Loaded(3, 2));
    ReleaseOnConfirmBar();
    ASSERT_EQ(Store().CurrentSessionData()->CharacterSelectedID(), 1);
    ASSERT_EQ(Store().CurrentSessionData()->BackgroundSelectedID(), 0);
    const auto savedCharacter = CharacterList()[1];

    // Back from the recording screen: the kept clips are there at once, and the strips slide to the saved pages.
    Open(true, {}, true);
    EXPECT_EQ(Label(), Picker::SAVE_LABEL);
    EXPECT_TRUE(Backgrounds().Visible());
    EXPECT_EQ(Characters().GetCurrentIndex(), 1);
    EXPECT_EQ(Characters().Content()->X(), Characters().RestX(0));
    Advance(SLIDE_MS);
    EXPECT_EQ(Characters().Content()->X(), Characters().RestX(1));
    EXPECT_EQ(Characters().ContentOfPage(1), savedCharacter->AssetMovieClip());
    EXPECT_TRUE(Animation(*savedCharacter, "character")->IsPlaying());
    EXPECT_FALSE(Animation(*CharacterList()[0], "character")->IsPlaying());
    EXPECT_TRUE(Animation(*BackgroundList()[0], "background")->IsPlaying());

    Store().CurrentSessionData()->SetCharacterSelectedID(-1);
    ReleaseOnConfirmBar();
    EXPECT_EQ(Store().CurrentSessionData()->CharacterSelectedID(), 1);
}

TEST_F(CharacterSelectionUITest, ATapOnTheCharacterRestartsItsAnimationAndLeavingRestsEveryClip)
{
    Open();
    ASSERT_TRUE(Loaded(2, 2));
    const auto animation = Animation(*CharacterList()[0], "character");
    Advance(500);
    ASSERT_GT(animation->CurrentFrame(), 1);
    Tap(QPointF(320, 700));
    EXPECT_EQ(animation->CurrentFrame(), 1);
    EXPECT_TRUE(animation->IsPlaying());

    Advance(500);
    Picking().RemoveFromParent();
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(animation->CurrentFrame(), 1);
    // The kept clips stay in the card record for the recording screen.
    EXPECT_EQ(CharacterList().size(), 2u);
}

TEST_F(CharacterSelectionUITest, AMoodWithoutBackgroundsCanNeverBeSaved)
{
    Open(false, {{CHARACTER_BLOB, CHARACTER_BLOB}, {CHARACTER_STICK, CHARACTER_STICK}});
    ASSERT_TRUE(Loaded(2, 0));
    ReleaseOnConfirmBar();
    EXPECT_EQ(Backgrounds().CountOfItems(), 0);
    ReleaseOnConfirmBar();
    EXPECT_EQ(Store().CurrentSessionData()->CharacterSelectedID(), -1);
}
} // namespace
