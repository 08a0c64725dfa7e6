/*
 * Lays out a card with a scrolling list of friends and keeps two sets of marks: the working marks
 * that taps change, and the confirmed ones that Select stores. Showing the picker copies the
 * confirmed marks over the working ones, and Select copies them back and sends the chosen friends
 * in an event. Rows, friends and both sets of marks are parallel lists, so one row index must mean
 * the same person in all four. The rows are built from the store's friends once per build, and
 * teardown empties everything for the next one.
 */
#include "core/ui/friends/FacebookMultiFriendSelector.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/Layout.h"
#include "core/ui/friends/MFSEvent.h"
#include "core/utilities/Art.h"
#include "core/utilities/Controls.h"
#include "core/utilities/ThrowPropsVerticalScroller.h"
#include "managers/UtilitiesManager.h"
#include "platform/display/Shape.h"

#include <QUrlQuery>

#include <algorithm>

using namespace platform;

namespace
{
constexpr double FULL_PERCENT = 100;
} // namespace

void FacebookMultiFriendSelector::Build()
{
    Main* hub = Main::GetInstance();
    auto* utilities = UtilitiesManager::GetInstance();
    const double headerHeight = hub ? hub->GetHeaderHeight() : 0;

    m_overlayMC = AddDimmer();

    m_mfsSelectorMC = AddClip(QStringLiteral("FriendSelecterHolderMC"));
    // The holder's origin sits at the middle of the screen, so inside it x = 0 is the card's
    // centre line and the card's left edge is -cardWidth / 2.
    m_mfsSelectorMC->SetPosition(FullWidth() / 2, CARD_TOP);
    const double cardWidth = FullWidth() - CARD_ROOM;
    const double cardHeight = FullHeight() - headerHeight - CARD_ROOM;
    if (const auto card = controls::Part(m_mfsSelectorMC, QStringLiteral("CardMC")))
    {
        layout::Stretch(*card, cardWidth, cardHeight);
        layout::PlaceTopLeft(*card, -cardWidth / 2, 0);
    }
    double titleHeight = 0;
    if (const auto title = controls::Part(m_mfsSelectorMC, QStringLiteral("Title")))
    {
        if (utilities)
            utilities->ScaleMovieClip(*title, cardHeight, TITLE_HEIGHT_PERCENT, false);
        // Measured after the scaling, since both the centring and the list's top depend on the
        // final size.
        const QRectF drawn = title->BoundsIn(m_mfsSelectorMC.get());
        layout::PlaceTopLeft(*title, -drawn.width() / 2, TITLE_TOP);
        titleHeight = drawn.height();
        m_counterText = controls::Text(title, QStringLiteral("CounterText"));
    }

    const double listWidth = cardWidth - LIST_SIDE_ROOM;
    const double listHeight = cardHeight * LIST_HEIGHT_PERCENT / FULL_PERCENT;
    // For a card 1000 high and a title 100 high, the list is 720.8 high and starts at 35 + 100 +
    // 13.7 = 148.7.
    const double listTop = LIST_TOP + titleHeight + cardHeight * LIST_GAP_PERCENT / FULL_PERCENT;
    m_verticalPropScroller = ThrowPropsVerticalScroller::Create(-listWidth / 2, listTop, listWidth, listHeight);
    const auto holder = controls::Part(m_mfsSelectorMC, QStringLiteral("Holder"));
    m_mfsSelectorMC->AddChild(m_verticalPropScroller);

    // Without a store or a friends list the card is still built, just with no rows.
    if (const VozuRedaruv* store = VozuRedaruv::GetInstance(); store && store->FacebookFriendsList())
        for (const FacebookEntry::Ptr& person : *store->FacebookFriendsList())
            BuildRow(person, listWidth);

    // The rows have only put their pictures in the queue; it is started once they are all in.
    m_queue.StartQueue(IMAGES_QUEUE);
    m_verticalPropScroller->AddMask();
    if (holder)
    {
        // The backdrop reaches a little past the list, top and bottom.
        const double backdropHeight = cardHeight * LIST_BACKDROP_HEIGHT_PERCENT / FULL_PERCENT;
        layout::Stretch(*holder, listWidth, backdropHeight);
        // Half of the extra height goes above the list. In the example of a card 1000 high, the
        // backdrop is 748.2 high and starts at 148.7 - 13.7 = 135.
        layout::PlaceTopLeft(*holder, -listWidth / 2, listTop - (backdropHeight - listHeight) / 2);
    }
    // The picker starts hidden; its owner brings it up with SetVisiblity(true).
    SetVisible(false);

    const std::pair<QString, double> sides[] = {{QStringLiteral("CancelBtn"), -1}, {QStringLiteral("SelectBtn"), 1}};
    for (const auto& [name, side] : sides)
    {
        const auto button = controls::Part(m_mfsSelectorMC, name);
        if (!button)
            continue;
        if (utilities)
            utilities->ScaleMovieClip(*button, cardWidth, BUTTON_WIDTH_PERCENT, true);
        const QRectF drawn = button->BoundsIn(m_mfsSelectorMC.get());
        // On a card 600 wide with buttons 230 wide, Cancel starts at -300 + 20 = -280 and Select
        // at 300 - 20 - 230 = 50.
        const double left = side < 0 ? -cardWidth / 2 + BUTTON_MARGIN : cardWidth / 2 - BUTTON_MARGIN - drawn.width();
        layout::PlaceTopLeft(*button, left, cardHeight - BUTTON_MARGIN - drawn.height());
        // The scroller was added after the clip's own parts, so without this it would lie over the
        // buttons.
        m_mfsSelectorMC->BringToFront(button.get());
    }
    controls::OnClick(*this, controls::Part(m_mfsSelectorMC, QStringLiteral("CancelBtn")),
                      [this] { OnCancelClicked(); });
    controls::OnClick(*this, controls::Part(m_mfsSelectorMC, QStringLiteral("SelectBtn")),
                      [this] { OnSelectClicked(); });
    WriteCounter();
}

void FacebookMultiFriendSelector::BuildRow(const FacebookEntry::Ptr& person, double listWidth)
{
    const auto row = art::Load(QStringLiteral("FriendSelecterMC"));
    row->GotoAndStop(ROW_FRAME);
    if (auto* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(*row, listWidth, FULL_PERCENT, true);
    m_verticalPropScroller->addItemToList(row);
    // A friend's name is shown as it stands, never read as markup.
    controls::SetText(row, QStringLiteral("Name"), person->FirstName() + QLatin1Char(' ') + person->LastName());

    const auto holder = row->FindAs<DisplayContainer>(QStringLiteral("UsrImgHolder"));
    const auto picture = holder ? holder->FindAs<DisplayContainer>(QStringLiteral("UsrImg")) : nullptr;
    const QSizeF pictureSize(FacebookEntry::PICTURE_SIZE, FacebookEntry::PICTURE_SIZE);
    if (holder && picture)
    {
        // The square picture is shown through a round window, the size of its place in the row.
        const QRectF place = picture->LocalTransform().mapRect(QRectF(QPointF(0, 0), pictureSize));
        auto window = Shape::Create();
        window->BeginFill(Qt::white);
        window->DrawCircle(place.center().x(), place.center().y(), place.width() / 2);
        // The window goes into the holder, not the picture, because its circle was worked out in
        // the holder's coordinates.
        holder->AddChild(window);
        picture->SetMask(window);
    }
    // A picture that the entry already holds is drawn at once; otherwise, if there is an address,
    // it is queued.
    const QImage loaded = picture ? person->UsrImgBitmapData() : QImage();
    if (picture && !loaded.isNull())
    {
        auto bitmap = Bitmap::Create(loaded);
        layout::Stretch(*bitmap, pictureSize.width(), pictureSize.height());
        picture->AddChild(bitmap);
    }
    else if (picture && !person->ImageURL().isEmpty())
    {
        QUrl address(person->ImageURL());
        // This replaces any query the address had. Both %1 marks take the same number, so the
        // picture asked for is square.
        address.setQuery(QStringLiteral("width=%1&height=%1").arg(FacebookEntry::PICTURE_SIZE));
        ImageLoader::Options options;
        options.container = picture;
        options.size = pictureSize;
        m_queue.Add(IMAGES_QUEUE, address, std::move(options));
    }

    // With the row's parts out of the way of the mouse, a tap on the name or picture counts as a
    // tap on the row.
    row->SetMouseChildren(false);
    // The index is the list's size before the row is added, so the four lists below must grow
    // together and keep their order.
    const int index = static_cast<int>(m_lstFriendItemsMC.size());
    controls::OnClick(*this, row, [this, index] { OnRowClicked(index); });
    m_lstFriendItemsMC.push_back(row);
    m_lstSelected.push_back(false);
    m_lstTempSelected.push_back(false);
    m_lstFacebookData.push_back(person);
}

void FacebookMultiFriendSelector::SetVisiblity(bool shown)
{
    if (shown)
    {
        // Starting from the confirmed marks is what undoes the taps of a cancelled visit. Hiding
        // changes no marks.
        m_lstTempSelected = m_lstSelected;
        for (int i = 0; i < static_cast<int>(m_lstFriendItemsMC.size()); ++i)
            ShowRow(i);
        WriteCounter();
    }
    SetVisible(shown);
}

int FacebookMultiFriendSelector::CountSelected() const
{
    // Counts the working marks, so the counter and the limit follow taps that Select has not
    // confirmed yet.
    return static_cast<int>(std::count(m_lstTempSelected.begin(), m_lstTempSelected.end(), true));
}

void FacebookMultiFriendSelector::ShowRow(int index)
{
    const auto i = static_cast<size_t>(index);
    m_lstFriendItemsMC.at(i)->GotoAndStop(m_lstTempSelected.at(i) ? ROW_SELECTED_FRAME : ROW_FRAME);
}

QString FacebookMultiFriendSelector::CounterText() const
{
    return QString::number(CountSelected()) + QLatin1Char('/') + QString::number(m_iTotalAllowedGuests);
}

void FacebookMultiFriendSelector::WriteCounter()
{
    if (m_counterText)
        m_counterText->SetText(CounterText());
}

void FacebookMultiFriendSelector::OnRowClicked(int index)
{
    // The release that ends a drag is no tap.
    if (m_verticalPropScroller && m_verticalPropScroller->mouseDownForMovement)
        return;
    const auto i = static_cast<size_t>(index);
    // Unmarking is possible even at the limit, as a marked row goes to the else branch. With a
    // limit of 1 and row 4 marked, a tap on row 7 clears row 4 and marks row 7.
    if (CountSelected() >= m_iTotalAllowedGuests && !m_lstTempSelected.at(i))
    {
        // Full: the mark of the lowest row makes way for the new one.
        const auto lowest = std::find(m_lstTempSelected.begin(), m_lstTempSelected.end(), true);
        if (lowest != m_lstTempSelected.end())
        {
            *lowest = false;
            // ShowRow picks the frame from the working mark, so the mark has to change first, here
            // and for the tapped row.
            ShowRow(static_cast<int>(lowest - m_lstTempSelected.begin()));
        }
        m_lstTempSelected.at(i) = true;
    }
    else
        m_lstTempSelected.at(i) = !m_lstTempSelected.at(i);
    ShowRow(index);
    WriteCounter();
}

void FacebookMultiFriendSelector::OnSelectClicked()
{
    // The marks are confirmed before the event goes out, so a listener that shows the picker again
    // finds the new choice.
    m_lstSelected = m_lstTempSelected;
    FacebookEntry::List chosen;
    for (size_t i = 0; i < m_lstSelected.size(); ++i)
        if (m_lstSelected.at(i))
            chosen.push_back(m_lstFacebookData.at(i));
    MFSEvent event(MFSEvent::SELECTED, std::move(chosen));
    Dispatch(event);
    SetVisiblity(false);
}

void FacebookMultiFriendSelector::OnCancelClicked()
{
    // The confirmed marks are left alone; the working ones are overwritten the next time the
    // picker is shown.
    SetVisiblity(false);
    MFSEvent event(MFSEvent::CANCELLED);
    Dispatch(event);
}

// Runs when the picker leaves the display, before the base class removes the listeners and the
// remaining children. The allowed number of guests is kept, but the marks are lost.
void FacebookMultiFriendSelector::TearDown()
{
    // Loads still under way are let go with the rows: there is nothing left for them to show in.
    m_queue.CancelQueue(IMAGES_QUEUE);
    if (m_verticalPropScroller)
    {
        m_verticalPropScroller->RemoveAllItems();
        m_verticalPropScroller->RemoveFromParent();
    }
    m_verticalPropScroller.reset();
    if (m_mfsSelectorMC)
        m_mfsSelectorMC->RemoveFromParent();
    m_mfsSelectorMC.reset();
    m_overlayMC.reset();
    m_counterText.reset();
    // BuildRow numbers rows by the size of this list, so all four must be empty before another
    // build or the old rows would shift the new indexes.
    m_lstFriendItemsMC.clear();
    m_lstFacebookData.clear();
    m_lstSelected.clear();
    m_lstTempSelected.clear();
}
