#pragma once
// The friend wall-post screen: the user's friends under a search field, with a row for the user's own wall and a
// DONE button below the list. A tap on a friend opens the feed dialog for a post on that friend's wall; the own-wall
// row opens it for the user's own. What is posted follows the screen's kind: the card just created, the card being
// played, or the app. The screen stays open after a post, so that several friends can get one.

#include "core/entries/FacebookEntry.h"
#include "core/ui/UIBase.h"
#include "platform/net/ImageLoader.h"

#include <memory>
#include <vector>

class SearchField;
class ThrowPropsVerticalScroller;

class FacebookFriendWallpostUI : public UIBase
{
public:
    inline static const QString INVITE_STATE = QStringLiteral("inviteState");
    inline static const QString PLAYBACK_STATE = QStringLiteral("playbackState");
    inline static const QString MENU_SHARE = QStringLiteral("menuShare");
    inline static const QString DEFAULT_SEARCH_TEXT = QStringLiteral("SEARCH FOR A FRIEND");
    inline static const QString IMAGES_QUEUE = QStringLiteral("InstalledImagesQueue");
    inline static const QString DONE_TEXT = QStringLiteral("DONE");

    // Sizes, as shares of the screen's height, and the margins in pixels.
    static constexpr double BAND_HEIGHT_RATIO = 0.08;
    static constexpr double MY_WALL_HEIGHT_RATIO = 0.0761;
    static constexpr double ROW_HEIGHT_RATIO = 0.0739;
    static constexpr double NO_RESULTS_WIDTH_PERCENT = 68.75;
    static constexpr double NO_RESULTS_BELOW_CENTRE_RATIO = 0.1743;
    static constexpr double NO_FRIENDS_HEIGHT_PERCENT = 31.69;
    static constexpr double CARD_MARGIN = 20;
    static constexpr double BAND_INSET = 15;
    static constexpr double ROW_CONTENT_INSET = 20;
    static constexpr int NORMAL_FRAME = 1;
    static constexpr int INVITED_FRAME = 2;

    explicit FacebookFriendWallpostUI(QString kind);
    ~FacebookFriendWallpostUI() override;

    // Every shown row whose friend was invited in this invite step takes the invited look.
    void ChangeStateOfInviteMovieClip();

    const QString& Kind() const { return m_strShareFor; }
    // The feed kinds that a friend's row and the own-wall row of this screen's kind post with.
    QString FriendWallFeedKind() const;
    QString OwnWallFeedKind() const;

    struct Row
    {
        platform::MovieClip::Ptr clip;
        FacebookEntry::Ptr entry;
        QString name;
    };
    const std::vector<Row>& Rows() const { return m_lstFriendItemsMC; }
    const platform::MovieClip::Ptr& Drawn() const { return m_friendListMC; }
    bool IsSearchWaiting() const;

protected:
    void Build() override;
    void TearDown() override;

private:
    void LayOut();
    void Search(const QString& text);
    void BuildRows(const FacebookEntry::List& friends, const QString& searchText);
    Row MakeRow(const FacebookEntry::Ptr& entry, bool invited);
    void LayOutRow(const platform::MovieClip::Ptr& row) const;
    void RemoveRows();
    void OnMyWallClicked() const;
    static bool IsInvited(const FacebookEntry& entry);

    QString m_strShareFor;
    FacebookEntry::List m_lstFacebook;
    std::vector<Row> m_lstFriendItemsMC;
    std::shared_ptr<ThrowPropsVerticalScroller> m_verticalInstalledPropScroller;
    std::unique_ptr<SearchField> m_searchField;
    platform::DisplayObject::Ptr m_overlayMC;
    platform::MovieClip::Ptr m_friendListMC;
    platform::MovieClip::Ptr m_noFriends;
    platform::MovieClip::Ptr m_noSearchResults;
    platform::MovieClip::Ptr m_searchProcess;
    QRectF m_listArea;
    platform::ImageLoader m_imageLoader;
};
