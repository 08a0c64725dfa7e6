#pragma once
// The playback scene: every solo message of the card as its author's background with the chosen character in
// front, loaded from the cached asset files, played message after message while each author's voice plays.

#include "core/entries/RecordingEntry.h"
#include "core/ui/UIBase.h"
#include "recordamessage/core/utilities/HorizontalScrollerForBitmaps.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AssetEntry;
class CustomLoader;

namespace recordamessage
{

class SceneRenderer : public UIBase
{
public:
    using Ptr = std::shared_ptr<SceneRenderer>;

    inline static const QString LOADING_VOICES_TEXT = QStringLiteral("Loading Voice Messages..");
    inline static const QString MESSAGES_SKIPPED =
        QStringLiteral("Sorry! Some messages of this card could not be loaded, so they are left out.");
    inline static const QString VOICES_UNAVAILABLE =
        QStringLiteral("Sorry! The messages of this card could not be loaded. Please try again later.");
    inline static const QString NOTHING_TO_PLAY = QStringLiteral("This card has no messages to play yet.");
    // The controls' bottom bar takes this share of the screen height; the scene fills the band above it.
    static constexpr double BOTTOM_BAR_SHARE = 0.08;
    // The rest pose of every animation.
    static constexpr int REST_FRAME = 1;

    void PlayPlayback(int index);
    void CheckForChangingScene();
    void GoToNextMessage();
    void GoToPreviousPlayback();
    void StopPlayback();
    void AppMinimizedHandler();

    // The number of messages, and the 1-based number of the one playing or played last (0 before the first).
    int CountOfMessages() const { return static_cast<int>(m_lstCharacterIDs.size()); }
    int PlayingNumber() const { return m_iPlayingNumber; }
    // True once every pair and every voice has arrived and the scene stands.
    bool IsSceneBuilt() const { return m_bCharactersLoaded && m_bBackgroundsLoaded; }
    // True from the moment the last pair is in until the last voice is: the scene waits for the sound player alone.
    bool IsWaitingForVoices() const { return m_iSoundsCheck != 0; }
    // The name and Facebook id of the author of the first message the scene plays; once the scene stands, messages
    // that were left out are not among them. Empty while there is no message.
    std::optional<std::pair<QString, QString>> FirstAuthor() const;

protected:
    void Build() override;
    void TearDown() override;

private:
    // The holder of a loaded animation, and whether it is the asset's own (false: an empty stand-in).
    using LoadedFn = std::function<void(const platform::DisplayContainer::Ptr& holder, bool found)>;

    void LoadCharacterAndBG(const QString& characterID, const QString& backgroundID);
    // Turns one cached asset file into the named holder of its animation; a file that is missing, refused or
    // without its holder gives an empty holder, so that one broken piece cannot keep the whole card from playing.
    void LoadAsset(const AssetEntry* asset, const QString& holderName, LoadedFn loaded);
    void OnCharacterLoaded(const platform::DisplayContainer::Ptr& holder, bool found);
    void OnBackgroundLoaded(const platform::DisplayContainer::Ptr& holder, bool found);
    void CheckForPairLoaded();
    void CheckForSoundsLoaded();
    bool AllSoundsHaveBeenDownloaded() const;
    // Once every load has ended: drops the messages whose pictures or voice did not come and tells the user;
    // false when the card cannot be played at all and the user has been taken out of it.
    bool KeepPlayableMessages();
    void BuildScene();
    void OnCharacterIndexChanged();
    void OnBackgroundIndexChanged(bool fromStrip);
    void PlayMessage(int number);
    void SendStripsToFirstPage();
    void RestAllAnimations();
    void StopFrameChecks();

    // One entry a message, in the order of the card's solo recordings.
    RecordingEntry::ListPtr m_refRecordings;
    QStringList m_lstCharacterIDs;
    QStringList m_lstBackgroundIDs;
    QStringList m_lstUserNames;
    QStringList m_lstUserIDs;
    // The background id of each message, by which its background sound is found; empty where the background is
    // not among the mood's assets.
    QStringList m_lstBGSoundKeys;
    // Per message: whether both its pictures are the assets' own, and which voice of the batch it plays.
    std::vector<bool> m_lstShowable;
    std::vector<int> m_lstVoiceIndices;
    std::vector<platform::DisplayObject::Ptr> m_lstCharacterMCs;
    std::vector<platform::DisplayObject::Ptr> m_lstBackgroundMCs;
    // The inner animations of the holders above (none where a holder has none).
    std::vector<platform::MovieClip::Ptr> m_lstCharacterAnimations;
    std::vector<platform::MovieClip::Ptr> m_lstBackgroundAnimations;

    int m_iLoadingNumber = 0;
    bool m_bCharacterLoaded = false;
    bool m_bBackgroundLoaded = false;
    bool m_bCharactersLoaded = false;
    bool m_bBackgroundsLoaded = false;
    int m_iPlayingNumber = 0;
    int m_iPairCheck = 0;
    int m_iSoundsCheck = 0;

    platform::MovieClip::Ptr m_mainHolder;
    HorizontalScrollerForBitmaps::Ptr m_bgScroller;
    HorizontalScrollerForBitmaps::Ptr m_charScroller;
    // Loads in flight answer to this; a new one on teardown silences them.
    std::unique_ptr<platform::Owner> m_loads = std::make_unique<platform::Owner>();
};

} // namespace recordamessage
