#pragma once
// The friend picker: an overlay card that lists the user's friends, lets the user mark up to a limit of them and
// hands the marked friends to its owner in an MFSEvent. It is built once, when its owner adds it below the header,
// and from then on only shown and hidden; the marks confirmed by Select last as long as the picker.

#include "core/entries/FacebookEntry.h"
#include "core/ui/UIBase.h"
#include "platform/display/TextField.h"
#include "platform/net/ImageLoader.h"

#include <vector>

class ThrowPropsVerticalScroller;

class FacebookMultiFriendSelector : public UIBase
{
public:
    inline static const QString IMAGES_QUEUE = QStringLiteral("facebookImagesQueue");
    static constexpr int ROW_FRAME = 1;
    static constexpr int ROW_SELECTED_FRAME = 2;
    // Pixels: the card's place below the picker's top and its room at the sides and bottom; the title's place
    // below the card's top; the list's room at its sides; the list's place below the title; the buttons' room.
    static constexpr double CARD_TOP = 20;
    static constexpr double CARD_ROOM = 40;
    static constexpr double TITLE_TOP = 15;
    static constexpr double LIST_SIDE_ROOM = 30;
    static constexpr double LIST_TOP = 35;
    static constexpr double BUTTON_MARGIN = 20;
    // Shares of the card: the title's height, the list's height and gap below the title, its backdrop's height
    // and the buttons' width.
    static constexpr double TITLE_HEIGHT_PERCENT = 10.95;
    static constexpr double LIST_HEIGHT_PERCENT = 72.08;
    static constexpr double LIST_GAP_PERCENT = 1.37;
    static constexpr double LIST_BACKDROP_HEIGHT_PERCENT = 74.82;
    static constexpr double BUTTON_WIDTH_PERCENT = 38.33;

    void SetTotalSelectionsAllowed(int allowed) { m_iTotalAllowedGuests = allowed; }
    bool Visiblity() const { return Visible(); }
    // Shown, the picker marks the rows of the last Select again; hidden, it only goes out of sight.
    void SetVisiblity(bool shown);

    const std::vector<platform::MovieClip::Ptr>& Rows() const { return m_lstFriendItemsMC; }
    const std::shared_ptr<ThrowPropsVerticalScroller>& Scroller() const { return m_verticalPropScroller; }
    QString CounterText() const;

protected:
    void Build() override;
    void TearDown() override;

private:
    void BuildRow(const FacebookEntry::Ptr& person, double listWidth);
    void OnRowClicked(int index);
    void OnSelectClicked();
    void OnCancelClicked();
    int CountSelected() const;
    void ShowRow(int index);
    void WriteCounter();

    std::shared_ptr<ThrowPropsVerticalScroller> m_verticalPropScroller;
    std::vector<bool> m_lstSelected;
    std::vector<bool> m_lstTempSelected;
    std::vector<platform::MovieClip::Ptr> m_lstFriendItemsMC;
    FacebookEntry::List m_lstFacebookData;
    int m_iTotalAllowedGuests = 1;
    platform::DisplayObject::Ptr m_overlayMC;
    platform::MovieClip::Ptr m_mfsSelectorMC;
    platform::TextField::Ptr m_counterText;
    // Loads of rows that are gone land nowhere: the loader holds its containers weakly.
    platform::ImageLoader m_queue;
};
