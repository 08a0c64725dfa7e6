#pragma once
// The list of the user's cards: a search bar over a list that can be pulled down to reload it. Each row shows a
// card's name, who added the last message and their picture, the counts of messages and likes, when the card last
// changed and what changed since the user last looked; changed cards come first. A tap opens an open or published
// card, and puts the user on the mailing list of a closed one. A new screen is made for every list that arrives.

#include "core/entries/DashboardSessionEntry.h"
#include "core/ui/UIBase.h"
#include "platform/net/ImageLoader.h"

#include <memory>

class SearchField;
class ThrowPropsVerticalScroller;

class DashboardUI : public UIBase
{
public:
    inline static const QString DEFAULT_SEARCH_TEXT = QStringLiteral("SEARCH FOR A CARD");
    inline static const QString HOST_IMAGES_QUEUE = QStringLiteral("DashboardHostImagesQueue");
    inline static const QString CLOSED_CARD_NOTICE =
        QStringLiteral("You've been added to the list. We'll send you an email when the card is published!");
    inline static const QString CREATED_THE_CARD = QStringLiteral(" created the card");
    inline static const QString RECORDED_THE_LAST_MESSAGE = QStringLiteral(" recorded the last message");

    // Shares of the screen height, and of its width for the no-match look.
    static constexpr double SEARCH_BAR_HEIGHT_PERCENT = 8;
    static constexpr double EMPTY_CARDS_HEIGHT_PERCENT = 39.12;
    static constexpr double NO_RESULTS_WIDTH_PERCENT = 68.75;
    static constexpr double NO_RESULTS_TOP_PERCENT = 13.2;
    static constexpr double ROW_HEIGHT_PERCENT = 12;
    static constexpr double LOADER_CHARACTER_HEIGHT_PERCENT = 12.41;
    static constexpr double LOADING_HEIGHT_PERCENT = 15;
    // The row's content keeps this far (pixels) from its side edges.
    static constexpr double ROW_SIDE_MARGIN = 20;

    // The row's frames by what changed.
    static constexpr int FRAME_NO_CHANGE = 1;
    static constexpr int FRAME_NEW_MESSAGES = 2;
    static constexpr int FRAME_NEW_LIKES = 3;
    static constexpr int FRAME_NEW_MESSAGES_AND_LIKES = 4;

    DashboardUI();
    ~DashboardUI() override;

    // The row's frame for a card's change flags.
    static int FrameFor(const DashboardSessionEntry& card);
    // The line under a card's name: the card's own message, or who added the last message.
    static QString UpdateLineFor(const DashboardSessionEntry& card);
    // When the card last changed: the time of day for today ("1:05p", "09:30a"), else the day ("03/03").
    static QString TimeLabelFor(const QString& serverEndDate);

    // What is shown, for those who look at the screen from outside.
    const std::shared_ptr<ThrowPropsVerticalScroller>& CardList() const { return m_allVerticalScroller; }
    const DashboardSessionEntry::List& ShownCards() const { return m_refAllSessionList; }
    const platform::MovieClip::Ptr& Clip() const { return m_dashboardMC; }
    bool SearchResultWasNull() const { return m_bSearchResultWasNull; }

protected:
    void Build() override;
    void TearDown() override;

private:
    void PlaceSearchBar();
    void PopulateDashboardUI(const DashboardSessionEntry::List& cards, bool isSearchResult);
    void ShowEmptyLook();
    void MakeCardList();
    void RemoveCardList();
    platform::MovieClip::Ptr MakeRow(const DashboardSessionEntry::Ptr& card);
    void LoadPicture(const platform::MovieClip::Ptr& row, const DashboardSessionEntry& card);
    void SearchDashboard(const QString& query);
    void OnRefreshTheList();
    void OnCardReleased(int sessionID);
    DashboardSessionEntry::Ptr GetDashboardEntryFromSSID(int sessionID) const;
    static const DashboardSessionEntry::List& AllCards();

    platform::MovieClip::Ptr m_dashboardMC;
    platform::MovieClip::Ptr m_emptyCards;
    platform::MovieClip::Ptr m_searchMC;
    platform::MovieClip::Ptr m_holder;
    platform::MovieClip::Ptr m_noSearchResults;
    std::shared_ptr<ThrowPropsVerticalScroller> m_allVerticalScroller;
    DashboardSessionEntry::List m_refAllSessionList;
    platform::MovieClip::Ptr m_loadingMC;
    // The participants' pictures load on the screen's own loader, which goes with the screen.
    platform::ImageLoader m_queueHostImages;
    std::unique_ptr<SearchField> m_searchField;
    bool m_bSearchResultWasNull = false;
    bool m_bEmptyCardsArmed = false;
};
