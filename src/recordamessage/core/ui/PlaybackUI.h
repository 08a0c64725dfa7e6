#pragma once
// The playback controls over the scene: the message's author, Replay, Stop, Previous and Next, the like button
// with its count, Reply, Refresh with its notice of changes, and share.

#include "core/ui/UIBase.h"
#include "core/utilities/ThrowPropsVerticalScroller.h"
#include "platform/net/ImageLoader.h"

#include <QString>

namespace recordamessage
{

class PlaybackUI : public UIBase
{
public:
    using Ptr = std::shared_ptr<PlaybackUI>;

    inline static const QString LIKES_SUFFIX = QStringLiteral(" Likes");
    inline static const QString PICTURE_QUEUE = QStringLiteral("playbackAuthorPicture");
    inline static const QString PICTURE_NAME = QStringLiteral("AuthorPicture");
    // The like button's looks.
    static constexpr int NOT_LIKED_FRAME = 1;
    static constexpr int LIKED_FRAME = 2;

    // Sizes, as shares of the full screen height unless named otherwise.
    static constexpr double MESSAGE_NAV_TOP = 0.0783;
    static constexpr double BAR_HEIGHT = 0.08;
    static constexpr double AUTHOR_PICTURE_HEIGHT = 0.0528;
    static constexpr double REPLAY_HEIGHT = 0.1452;
    static constexpr double REPLAY_CENTRE = 0.4806;
    static constexpr double SMALL_BUTTON_HEIGHT = 0.0528;
    static constexpr double REFRESH_MESSAGE_HEIGHT = 0.0352;
    static constexpr double LIKES_BODY_HEIGHT = 0.2201;
    // Shares of the likes counter's width and of the popup body.
    static constexpr double LIKES_ARROW_WIDTH = 0.11;
    static constexpr double LIST_WIDTH = 0.83;
    static constexpr double LIST_HEIGHT = 0.84;
    static constexpr double LIST_LEFT = 0.085;
    static constexpr double LIST_TOP = 0.08;
    // Pixels between the controls and the screen's edges, and between the Refresh button and its notice.
    static constexpr double EDGE_MARGIN = 20;
    static constexpr double NOTICE_GAP = 12;

    void OnGameUpdate(int step);
    void ShowReplayPlaybackUI();
    void OnSessionLiked();
    void OnSessionUnliked();
    // A like or unlike that did not go through: the button as the card's likes have it, ready for a tap.
    void OnLikeRequestFailed();
    void SetUserName(const QString& name, const QString& fbid, int index);
    void ShowRefreshMessageTF(const QString& text);

    // The profile picture address of a person at a picture size, as the picture service expects it.
    static QUrl ProfilePictureURL(const QUrl& service, const QString& fbid, double width, double height);
    // A like as the list shows it: the first name and the initial of the last.
    static QString ListedName(const QString& firstName, const QString& lastName);

protected:
    void Build() override;
    void TearDown() override;

private:
    enum class LikeState
    {
        NotLiked,
        Waiting,
        Liked
    };

    void LayOut();
    void LayOutMessageNav();
    void LayOutActionBar();
    void LayOutLikesPopup();
    void WireControls();
    void BuildLikesList();
    void FillLikesList();
    void ToggleLikesList();
    void ShowLikesCount();
    void ShowLikeState(LikeState state, int frame);
    void ShowOwnLike();
    void ShowPlayLook();
    void ShowEndLook();
    void ShowFirstAuthor();
    void ShowAuthor(const QString& name, const QString& fbid);
    void OnReplayClicked();
    void OnStopClicked();
    void OnLikeClicked();
    void OnReplyClicked();

    platform::MovieClip::Ptr m_playbackMC;
    platform::MovieClip::Ptr m_messageNav;
    platform::MovieClip::Ptr m_prevMessage;
    platform::MovieClip::Ptr m_nextMessage;
    platform::MovieClip::Ptr m_usrImg;
    platform::MovieClip::Ptr m_replayBtn;
    platform::MovieClip::Ptr m_stopBtn;
    platform::MovieClip::Ptr m_refreshBtn;
    platform::MovieClip::Ptr m_refreshMsg;
    platform::MovieClip::Ptr m_likeCounter;
    platform::MovieClip::Ptr m_likeBtn;
    platform::MovieClip::Ptr m_lstLikesMC;
    ThrowPropsVerticalScroller::Ptr m_likesList;
    // Where the likes list lies on the screen.
    QRectF m_rectListArea;
    bool m_bLikesListMasked = false;
    LikeState m_likeState = LikeState::NotLiked;
    // The person whose picture the frame shows or awaits.
    QString m_strPictureFBID;
    platform::ImageLoader m_imageLoader;
};

} // namespace recordamessage
