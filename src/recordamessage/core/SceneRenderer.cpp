/*
 * Loads the pictures and voices of a card's solo messages, leaves out those that did not arrive
 * whole, and plays the rest on a background strip and a character strip that move together. Build
 * asks for all voices at once but loads one picture pair at a time: a check on each frame starts
 * the next pair, and after the last pair a second check waits for the voices. Only then are the
 * per-message lists thinned and the strips built. One index means the same message in all these
 * lists, so they must grow and shrink together. Playback counts messages from 1, while the lists
 * and strips count from 0.
 */
#include "recordamessage/core/SceneRenderer.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/entries/AssetEntry.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/utilities/Art.h"
#include "core/utilities/Controls.h"
#include "core/utilities/CustomLoader.h"
#include "core/wrappers/AssetsWrapper.h"
#include "managers/DownloadManager.h"
#include "managers/UtilitiesManager.h"
#include "platform/storage/StorageFolder.h"
#include "recordamessage/core/RecordAMessageMain.h"
#include "recordamessage/core/utilities/BackgroundPage.h"
#include "recordamessage/managers/SoundManager.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcScene, "vr.experience.scene")

using namespace platform;

namespace recordamessage
{

namespace
{
constexpr double FULL_PERCENT = 100;
const QString CHARACTER_HOLDER = QStringLiteral("characterholder");
const QString CHARACTER = QStringLiteral("character");
const QString BACKGROUND_HOLDER = QStringLiteral("backgroundholder");
const QString BACKGROUND = QStringLiteral("background");

// A null holder, a holder that is no container and a holder without the named clip all give null.
// The callers store that null too, so that the animation lists stay as long as the holder lists.
MovieClip::Ptr InnerAnimation(const DisplayObject::Ptr& holder, const QString& name)
{
    const auto container = std::dynamic_pointer_cast<DisplayContainer>(holder);
    return container ? container->FindAs<MovieClip>(name) : nullptr;
}

void Rest(const std::vector<MovieClip::Ptr>& animations)
{
    for (const auto& animation : animations)
        if (animation)
            animation->GotoAndStop(SceneRenderer::REST_FRAME);
}

// An index outside the list or a message without an animation is ignored, so callers need not
// check first. The test for a negative index has to come before the cast to an unsigned type.
void PlayFromStart(const std::vector<MovieClip::Ptr>& animations, int index)
{
    if (index < 0 || index >= static_cast<int>(animations.size()) || !animations[size_t(index)])
        return;
    animations[size_t(index)]->GotoAndPlay(SceneRenderer::REST_FRAME);
}

// Keeps the entries of the messages marked to keep, in their order.
template <typename List> void KeepOnly(List& list, const std::vector<bool>& keep)
{
    // The position advances inside the condition, once for each entry while marks remain; entries
    // beyond the last mark are dropped. Marks of true, false, true turn a, b, c into a, c.
    List kept;
    size_t index = 0;
    for (const auto& entry : list)
        if (index < keep.size() && keep[index++])
            kept.push_back(entry);
    list = std::move(kept);
}

// Neither a holder nor anything on it takes a touch: the scene moves only when it is told to.
void TakeNoTouch(DisplayContainer& node)
{
    node.SetMouseEnabled(false);
    node.SetMouseChildren(false);
}
} // namespace

// Preparing.

void SceneRenderer::Build()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    // Without the store no frame check is started, so the scene stays unbuilt.
    if (!store)
        return;
    m_refRecordings = store->CurrentSessionData()->RecordingWrapper()->ListOfSoloRecordings();
    QStringList voiceAddresses;
    const Main* hub = Main::GetInstance();
    for (const RecordingEntry::Ptr& recording : *m_refRecordings)
    {
        m_lstCharacterIDs << recording->CharID();
        m_lstBackgroundIDs << recording->BGID();
        m_lstUserNames << recording->FirstName() + QLatin1Char(' ') + recording->LastName();
        m_lstUserIDs << recording->FBID();
        m_lstShowable.push_back(true);
        // A voice is known by its place in the batch handed to the sound player, and that place
        // does not change when messages are dropped later. If the second of three messages is
        // dropped, the remaining indices are 0 and 2, not 0 and 1.
        m_lstVoiceIndices.push_back(static_cast<int>(voiceAddresses.size()));
        voiceAddresses << recording->URL();
        // The size is 1 only right after the first recording is added, so the share image is named
        // after the first message's character and background.
        if (m_lstCharacterIDs.size() == 1 && hub)
            VozuRedaruv::GetInstance()->SetFBShareImageURL(hub->GetAssetNameFromAssetID(recording->CharID()) +
                                                           hub->GetAssetNameFromAssetID(recording->BGID()));
    }
    if (!m_lstCharacterIDs.isEmpty())
    {
        // This number counts from 1; the pair being loaded belongs to the list index one below it.
        m_iLoadingNumber = 1;
        LoadCharacterAndBG(m_lstCharacterIDs.first(), m_lstBackgroundIDs.first());
    }
    else
        // Nothing to load: the scene says so at the first frame.
        m_iSoundsCheck = AddListener(Events::ENTER_FRAME, *this, [this](Event&) { CheckForSoundsLoaded(); });
    // Every voice loads at once, while the pictures go one message at a time.
    if (SoundManager* sounds = SoundManager::GetInstance())
        sounds->AddSoundURLForDownload(voiceAddresses);
}

// A piece without a cached file reports back before this method returns, but it only sets a flag.
// The frame check acts on the flags later, so a run of missing files does not nest one load inside
// another.
void SceneRenderer::LoadCharacterAndBG(const QString& characterID, const QString& backgroundID)
{
    m_iPairCheck = AddListener(Events::ENTER_FRAME, *this, [this](Event&) { CheckForPairLoaded(); });
    const RecordAMessageMain* controller = RecordAMessageMain::GetInstance();
    const AssetsWrapper* assets = controller ? controller->RefAssetsWrapper() : nullptr;
    const AssetEntry* character = nullptr;
    const AssetEntry* background = nullptr;
    if (assets)
        for (const AssetEntry::Ptr& asset : assets->AssetsList())
        {
            // The recordings carry their asset ids as text, so the number is turned into text to
            // compare. The first asset with the id wins, and an id that is not in the list leaves
            // a null pointer, for which LoadAsset gives an empty holder.
            const QString id = QString::number(asset->AssetID());
            if (!character && id == characterID)
                character = asset.get();
            if (!background && id == backgroundID)
                background = asset.get();
        }
    // One key a message, so that a background without a sound never lends a later message another's loop.
    m_lstBGSoundKeys << (background ? backgroundID : QString());
    LoadAsset(character, CHARACTER_HOLDER,
              [this](const DisplayContainer::Ptr& holder, bool found) { OnCharacterLoaded(holder, found); });
    LoadAsset(background, BACKGROUND_HOLDER,
              [this](const DisplayContainer::Ptr& holder, bool found) { OnBackgroundLoaded(holder, found); });
}

void SceneRenderer::LoadAsset(const AssetEntry* asset, const QString& holderName, LoadedFn loaded)
{
    const std::optional<QByteArray> bytes =
        asset ? StorageFolder::Instance().Read(DownloadManager::StoragePathOf(asset->LocalAssetURL())) : std::nullopt;
    if (!bytes)
    {
        qCWarning(lcScene) << "no cached file for" << holderName << (asset ? asset->AssetID() : -1);
        loaded(DisplayContainer::Create(), false);
        return;
    }
    auto loader = CustomLoader::Create();
    loader->SetUrl(asset->LocalAssetURL());
    // The callbacks may run after this method has returned, so they keep their own copies of the
    // name and of the function to call. That function holds the scene by a plain pointer; the
    // owner passed here is what keeps a late answer from reaching a scene that has been torn down.
    loader->LoadBytes(
        *bytes, *m_loads,
        [holderName, loaded](CustomLoader& done)
        {
            auto holder = done.Content()->FindAs<DisplayContainer>(holderName);
            if (!holder)
                qCWarning(lcScene) << done.Url() << "has no" << holderName;
            loaded(holder ? holder : DisplayContainer::Create(), holder != nullptr);
        },
        [holderName, loaded](CustomLoader& refused)
        {
            qCWarning(lcScene) << refused.Url() << "refused:" << refused.Error();
            loaded(DisplayContainer::Create(), false);
        });
}

void SceneRenderer::OnCharacterLoaded(const DisplayContainer::Ptr& holder, bool found)
{
    // Pairs load one at a time, so the list's size before the push is the index of the message
    // being loaded. With two characters stored, a miss marks entry 2, the third message. Marking
    // after the push would hit the next message instead.
    if (!found)
        m_lstShowable[m_lstCharacterMCs.size()] = false;
    holder->RemoveFromParent();
    m_lstCharacterMCs.push_back(holder);
    // Pushed even when it is null, to keep the index in step with the holders.
    m_lstCharacterAnimations.push_back(InnerAnimation(holder, CHARACTER));
    m_bCharacterLoaded = true;
}

// Takes its index from its own list, so the two pieces of a pair may arrive in either order. One
// miss is enough to leave the message out, because neither handler sets the mark back to true.
void SceneRenderer::OnBackgroundLoaded(const DisplayContainer::Ptr& holder, bool found)
{
    if (!found)
        m_lstShowable[m_lstBackgroundMCs.size()] = false;
    holder->RemoveFromParent();
    BackgroundPage::KeepToPage(*holder);
    m_lstBackgroundMCs.push_back(holder);
    m_lstBackgroundAnimations.push_back(InnerAnimation(holder, BACKGROUND));
    m_bBackgroundLoaded = true;
}

// Waiting, once a displayed frame.

void SceneRenderer::CheckForPairLoaded()
{
    if (!m_bCharacterLoaded || !m_bBackgroundLoaded)
        return;
    // The old check must go before the next pair is started, since LoadCharacterAndBG puts the id
    // of a new check in the same field. The two flags are cleared first for the same reason: a
    // missing file can set them again during that call.
    RemoveListener(m_iPairCheck);
    m_iPairCheck = 0;
    m_bCharacterLoaded = false;
    m_bBackgroundLoaded = false;
    // With three messages, the end of pairs 1 and 2 starts the next pair, and the end of pair 3
    // starts the wait for the voices.
    if (m_iLoadingNumber >= CountOfMessages())
        m_iSoundsCheck = AddListener(Events::ENTER_FRAME, *this, [this](Event&) { CheckForSoundsLoaded(); });
    else
    {
        ++m_iLoadingNumber;
        LoadCharacterAndBG(m_lstCharacterIDs.at(m_iLoadingNumber - 1), m_lstBackgroundIDs.at(m_iLoadingNumber - 1));
    }
    if (!AllSoundsHaveBeenDownloaded())
        if (Main* hub = Main::GetInstance())
            hub->ShowLoadingUI(LOADING_VOICES_TEXT);
}

void SceneRenderer::CheckForSoundsLoaded()
{
    // An empty card has no voices to wait for and goes straight on.
    if (CountOfMessages() > 0 && !AllSoundsHaveBeenDownloaded())
        return;
    RemoveListener(m_iSoundsCheck);
    m_iSoundsCheck = 0;
    // IsSceneBuilt reads these two flags. They are set before BuildScene because that method calls
    // the controller while it runs.
    m_bCharactersLoaded = true;
    m_bBackgroundsLoaded = true;
    if (KeepPlayableMessages())
        BuildScene();
}

bool SceneRenderer::KeepPlayableMessages()
{
    Main* hub = Main::GetInstance();
    const SoundManager* sounds = SoundManager::GetInstance();
    const int count = CountOfMessages();
    if (count > 0 && sounds && sounds->FailedCount() >= count)
    {
        // Not one voice came: there is nothing to play, and the user goes back to the card list.
        if (hub)
        {
            hub->RemoveLoadingUI();
            hub->ShowNotificationsUI(NotificationsUI::ERROR_ICON, VOICES_UNAVAILABLE, true);
            // Leaving for the dashboard can drop the experience and this scene with it. The local
            // pointer keeps the object alive until the call has come back; after that no member is
            // touched.
            const auto keepAlive = shared_from_this();
            hub->ChangeStateToDashboard();
        }
        return false;
    }
    std::vector<bool> playable(static_cast<size_t>(count));
    // A message needs both pictures and its voice. The voice is looked up by its place in the
    // batch, which at this point still equals the message's index.
    for (size_t i = 0; i < playable.size(); ++i)
        playable[i] = m_lstShowable[i] && sounds && sounds->HasVoice(m_lstVoiceIndices[i]);
    // Each per-message list is thinned by the same marks; one left out would join a voice or a
    // name to the wrong pictures. The recordings themselves are not thinned, so from here on their
    // positions may differ from those of the lists.
    KeepOnly(m_lstCharacterIDs, playable);
    KeepOnly(m_lstBackgroundIDs, playable);
    KeepOnly(m_lstUserNames, playable);
    KeepOnly(m_lstUserIDs, playable);
    KeepOnly(m_lstBGSoundKeys, playable);
    KeepOnly(m_lstVoiceIndices, playable);
    KeepOnly(m_lstShowable, playable);
    KeepOnly(m_lstCharacterMCs, playable);
    KeepOnly(m_lstBackgroundMCs, playable);
    KeepOnly(m_lstCharacterAnimations, playable);
    KeepOnly(m_lstBackgroundAnimations, playable);
    // The count is taken from the thinned character ids, so it can now be lower than the one
    // above: five messages with two unplayable ones leave 3.
    const int kept = CountOfMessages();
    if (!hub)
        return true;
    if (kept == 0)
    {
        // The controls still come, so that the user can add a message or leave with the back key.
        hub->RemoveLoadingUI();
        hub->ShowNotificationsUI(NotificationsUI::INFO_ICON, NOTHING_TO_PLAY, true);
    }
    else if (kept < count)
        hub->ShowNotificationsUI(NotificationsUI::ERROR_ICON, MESSAGES_SKIPPED, true);
    return true;
}

std::optional<std::pair<QString, QString>> SceneRenderer::FirstAuthor() const
{
    if (m_lstUserNames.isEmpty() || m_lstUserIDs.isEmpty())
        return std::nullopt;
    return std::pair(m_lstUserNames.front(), m_lstUserIDs.front());
}

bool SceneRenderer::AllSoundsHaveBeenDownloaded() const
{
    // A missing sound player counts as not finished.
    const SoundManager* sounds = SoundManager::GetInstance();
    return sounds && sounds->AllSoundsHaveBeenDownloaded();
}

// Building.

void SceneRenderer::BuildScene()
{
    const Main* hub = Main::GetInstance();
    const double headerHeight = hub ? hub->GetHeaderHeight() : 0;
    m_mainHolder = art::Load(QStringLiteral("MainHolder"));
    AddChild(m_mainHolder);
    TakeNoTouch(*m_mainHolder);
    // The holder is scaled to the height left between the header and the bottom bar. On a screen
    // 1000 high with a header of 100, the bar takes 80 and the scene gets 820.
    if (const UtilitiesManager* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(*m_mainHolder, FullHeight() - headerHeight - BOTTOM_BAR_SHARE * FullHeight(),
                                  FULL_PERCENT, false);
    m_mainHolder->SetPosition(FullWidth() / 2, headerHeight);

    if (CountOfMessages() == 0)
    {
        if (RecordAMessageMain* controller = RecordAMessageMain::GetInstance())
            controller->ShowPlaybackUI();
        // No strips exist on an empty card, which is why the playback methods check for them.
        return;
    }
    const auto bgHolder = controls::Part(m_mainHolder, QStringLiteral("BGHolder"));
    const auto charHolder = controls::Part(m_mainHolder, QStringLiteral("CharHolder"));
    if (!bgHolder || !charHolder)
        return;
    m_bgScroller = std::make_shared<HorizontalScrollerForBitmaps>(bgHolder, HorizontalScrollerForBitmaps::TOP_CENTER);
    bgHolder->AddChild(m_bgScroller);
    // Connected before the pages are loaded, so that a change reported during loading already
    // finds its handler.
    m_bgScroller->m_onCurrentIndexChanged.Connect(*this, [this] { OnBackgroundIndexChanged(true); });
    m_bgScroller->LoadScroller(m_lstBackgroundMCs);

    m_charScroller =
        std::make_shared<HorizontalScrollerForBitmaps>(charHolder, HorizontalScrollerForBitmaps::BOTTOM_CENTER);
    charHolder->AddChild(m_charScroller);
    m_charScroller->m_onCurrentIndexChanged.Connect(*this, [this] { OnCharacterIndexChanged(); });
    m_charScroller->LoadScroller(m_lstCharacterMCs);

    for (const auto& node : {bgHolder, charHolder})
        TakeNoTouch(*node);
    for (const auto& strip : {m_bgScroller, m_charScroller})
    {
        TakeNoTouch(*strip);
        strip->DisableMovement();
    }

    // The handlers are called once by hand to start the first message's animations. The background
    // one gets false, so it takes index 0 without asking the strip and starts no sound.
    OnCharacterIndexChanged();
    OnBackgroundIndexChanged(false);
    // The card rests on its first message until the user asks for it to play.
    if (RecordAMessageMain* controller = RecordAMessageMain::GetInstance())
        controller->ShowPlaybackUI();
}

// Page changes.

void SceneRenderer::OnCharacterIndexChanged()
{
    // All animations are put to rest first, so that at most the one in view is moving.
    Rest(m_lstCharacterAnimations);
    PlayFromStart(m_lstCharacterAnimations, m_charScroller ? m_charScroller->GetCurrentIndex() : 0);
}

void SceneRenderer::OnBackgroundIndexChanged(bool fromStrip)
{
    Rest(m_lstBackgroundAnimations);
    const int index = fromStrip && m_bgScroller ? m_bgScroller->GetCurrentIndex() : 0;
    // The first message never starts a background sound, so sending the strips home is silent; from the second on,
    // a background without a sound leaves the one playing going.
    if (index != 0 && index < m_lstBGSoundKeys.size() && !m_lstBGSoundKeys.at(index).isEmpty())
        if (SoundManager* sounds = SoundManager::GetInstance())
            sounds->PlayBGSound(m_lstBGSoundKeys.at(index));
    // The picture starts over even when the background sound of an earlier message is left
    // playing.
    PlayFromStart(m_lstBackgroundAnimations, index);
}

// Playing.

void SceneRenderer::PlayPlayback(int index)
{
    // A card left with nothing to play ends at once, so that the controls do not wait for a message.
    if (IsSceneBuilt() && CountOfMessages() == 0)
    {
        if (RecordAMessageMain* controller = RecordAMessageMain::GetInstance())
            controller->ShowReplayPlaybackUI();
        return;
    }
    // Turns a list index into a message number: index 2 is message 3.
    m_iPlayingNumber = index + 1;
    PlayMessage(m_iPlayingNumber);
}

// Shows and sounds one message without changing m_iPlayingNumber, which the callers have already
// set. A number outside 1 to the count, or a scene without strips, does nothing.
void SceneRenderer::PlayMessage(int number)
{
    if (!m_charScroller || !m_bgScroller || number < 1 || number > CountOfMessages())
        return;
    const int index = number - 1;
    // The voice index is used here rather than the message index, since the two differ once a
    // message has been dropped. With voices 0 and 2 left, message 2 plays voice 2.
    if (SoundManager* sounds = SoundManager::GetInstance())
        sounds->PlaySound(m_lstVoiceIndices[static_cast<size_t>(index)]);
    // The strips report their new page through their signals, and the handlers above then start
    // the matching animations and background sound.
    m_charScroller->SetInitialSelection(index);
    m_bgScroller->SetInitialSelection(index);
    if (RecordAMessageMain* controller = RecordAMessageMain::GetInstance())
        controller->ChangePlaybackUserName(m_lstUserNames.at(index), m_lstUserIDs.at(index), index);
}

void SceneRenderer::CheckForChangingScene()
{
    if (!IsSceneBuilt())
        return;
    // After message 3 of 3 the card is over: the controls offer a replay, the strips go home and
    // the background sound stops. The playing number stays at 3.
    if (m_iPlayingNumber >= CountOfMessages())
    {
        if (RecordAMessageMain* controller = RecordAMessageMain::GetInstance())
            controller->ShowReplayPlaybackUI();
        SendStripsToFirstPage();
        if (SoundManager* sounds = SoundManager::GetInstance())
            sounds->StopCurrentBGSound();
        return;
    }
    // The background sound of the message that ended goes on unless the next background has one of its own.
    PlayMessage(++m_iPlayingNumber);
}

void SceneRenderer::GoToNextMessage()
{
    if (SoundManager* sounds = SoundManager::GetInstance())
    {
        // Unlike the natural end of a message, a skip also cuts the background sound, so the next
        // message starts without the old loop.
        sounds->StopSoundPlayback();
        sounds->StopCurrentBGSound();
    }
    if (m_iPlayingNumber >= CountOfMessages())
    {
        if (RecordAMessageMain* controller = RecordAMessageMain::GetInstance())
            controller->ShowReplayPlaybackUI();
        SendStripsToFirstPage();
        return;
    }
    PlayMessage(++m_iPlayingNumber);
}

void SceneRenderer::GoToPreviousPlayback()
{
    if (SoundManager* sounds = SoundManager::GetInstance())
    {
        sounds->StopSoundPlayback();
        sounds->StopCurrentBGSound();
    }
    // Previous on the first message ends the card rather than starting it again.
    if (m_iPlayingNumber <= 1)
    {
        if (RecordAMessageMain* controller = RecordAMessageMain::GetInstance())
            controller->ShowReplayPlaybackUI();
        SendStripsToFirstPage();
        return;
    }
    PlayMessage(--m_iPlayingNumber);
}

// The background sound is stopped last, after the strips have moved, so nothing that a page change
// might start is left playing. The playing number is kept.
void SceneRenderer::StopPlayback()
{
    SoundManager* sounds = SoundManager::GetInstance();
    if (sounds)
        sounds->StopSoundPlayback();
    SendStripsToFirstPage();
    if (sounds)
        sounds->StopCurrentBGSound();
}

// Minimizing ends the playback and goes back to the first page; it does not pause at the current
// message.
void SceneRenderer::AppMinimizedHandler()
{
    StopPlayback();
}

// A strip that does not exist is skipped, as before the scene is built or on an empty card.
void SceneRenderer::SendStripsToFirstPage()
{
    if (m_charScroller)
        m_charScroller->SetInitialSelection(0);
    if (m_bgScroller)
        m_bgScroller->SetInitialSelection(0);
}

// Teardown.

void SceneRenderer::TearDown()
{
    // The frame checks and the loads in flight are cut off before the lists are emptied. A load
    // that ended later would otherwise write its mark into an empty list.
    StopFrameChecks();
    m_loads = std::make_unique<Owner>();
    // This has to come before the lists are cleared, because they are the way to reach the
    // animations.
    RestAllAnimations();
    for (const auto& strip : {m_bgScroller, m_charScroller})
        if (strip)
            strip->RemoveFromParent();
    if (m_mainHolder)
        m_mainHolder->RemoveFromParent();
    m_bgScroller.reset();
    m_charScroller.reset();
    m_mainHolder.reset();
    // A scene is made anew for each showing; nothing of this one counts any longer.
    m_lstCharacterIDs.clear();
    m_lstBackgroundIDs.clear();
    m_lstUserNames.clear();
    m_lstUserIDs.clear();
    m_lstBGSoundKeys.clear();
    m_lstShowable.clear();
    m_lstVoiceIndices.clear();
    m_lstCharacterMCs.clear();
    m_lstBackgroundMCs.clear();
    m_lstCharacterAnimations.clear();
    m_lstBackgroundAnimations.clear();
    m_iLoadingNumber = 0;
    m_bCharacterLoaded = m_bBackgroundLoaded = m_bCharactersLoaded = m_bBackgroundsLoaded = false;
}

// The ids are set back to 0 as well as removed, because IsWaitingForVoices takes any other value
// as a wait still going on.
void SceneRenderer::StopFrameChecks()
{
    RemoveListener(m_iPairCheck);
    RemoveListener(m_iSoundsCheck);
    m_iPairCheck = 0;
    m_iSoundsCheck = 0;
}

void SceneRenderer::RestAllAnimations()
{
    Rest(m_lstCharacterAnimations);
    Rest(m_lstBackgroundAnimations);
}

} // namespace recordamessage
