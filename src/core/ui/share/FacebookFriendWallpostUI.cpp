/*
 * Shows a searchable list of friends over a dimmed screen and passes taps on to Main, either for a
 * friend or for the user's own wall. Build copies the store's list; Search filters that copy and
 * gives the matches to BuildRows, which replaces the old rows and their scroller with new ones.
 * The kind given to the constructor selects the feed kinds and the texts of the own-wall post.
 * ChangeStateOfInviteMovieClip updates the rows on show from the store's invited users without
 * rebuilding them.
 */
#include "core/ui/share/FacebookFriendWallpostUI.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/Layout.h"
#include "core/ui/share/ShareTexts.h"
#include "core/utilities/Art.h"
#include "core/utilities/Controls.h"
#include "core/utilities/SearchField.h"
#include "core/utilities/ThrowPropsVerticalScroller.h"
#include "managers/FacebookManager.h"
#include "managers/UtilitiesManager.h"
#include "platform/display/Event.h"

#include <algorithm>
#include <iterator>

using namespace platform;

namespace
{
constexpr double FULL_PERCENT = 100;
constexpr double PRESSED_ALPHA = 0.7;

// Used both for the name on a row and for the search, so a search runs over the same text the user
// reads, including the space between the two names.
QString FullName(const FacebookEntry& entry)
{
    return entry.FirstName() + QLatin1Char(' ') + entry.LastName();
}

// A row's look is its frame, and that of its right-hand part, which draws the two looks itself.
void ShowLook(const MovieClip::Ptr& row, int frame)
{
    row->GotoAndStop(frame);
    if (const auto right = row->ChildAs<MovieClip>(QStringLiteral("RightContent")))
        right->GotoAndStop(frame);
}

// Without the utilities manager the part keeps its drawn size.
void ScaleToHeight(DisplayObject& node, double height)
{
    if (auto* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(node, height, FULL_PERCENT, false);
}
} // namespace

FacebookFriendWallpostUI::FacebookFriendWallpostUI(QString kind) : m_strShareFor(std::move(kind)) {}

// Defaulted here, where the full SearchField type is included, because deleting the held field
// needs the complete type.
FacebookFriendWallpostUI::~FacebookFriendWallpostUI() = default;

namespace
{
struct FeedKinds
{
    QString friendWall;
    QString ownWall;
};

// Keeps the two feed kinds of a screen kind side by side, so the friend's wall and the own wall
// cannot be matched to different screens.
FeedKinds FeedKindsOf(const QString& screenKind)
{
    if (screenKind == FacebookFriendWallpostUI::INVITE_STATE)
        return {FacebookManager::NEWS_FEED_FOR_INVITE_FRIENDS_WALL, FacebookManager::NEWS_FEED_FOR_INVITE_MY_WALL};
    if (screenKind == FacebookFriendWallpostUI::PLAYBACK_STATE)
        return {FacebookManager::NEWS_FEED_FOR_PLAYBACK_FRIENDS_WALL, FacebookManager::NEWS_FEED_FOR_PLAYBACK_MY_WALL};
    if (screenKind == FacebookFriendWallpostUI::MENU_SHARE)
        return {FacebookManager::NEWS_FEED_FOR_MENU_SHARE_FRIENDS_WALL,
                FacebookManager::NEWS_FEED_FOR_MENU_SHARE_OWN_WALL};
    // An unknown kind gives two empty strings.
    return {};
}
} // namespace

QString FacebookFriendWallpostUI::FriendWallFeedKind() const
{
    return FeedKindsOf(m_strShareFor).friendWall;
}

QString FacebookFriendWallpostUI::OwnWallFeedKind() const
{
    return FeedKindsOf(m_strShareFor).ownWall;
}

// Also false before Build and after TearDown, when there is no field.
bool FacebookFriendWallpostUI::IsSearchWaiting() const
{
    return m_searchField && m_searchField->IsWaiting();
}

void FacebookFriendWallpostUI::Build()
{
    m_overlayMC = AddDimmer();
    m_friendListMC = AddClip(QStringLiteral("FriendListMC"));
    LayOut();

    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    // Copies the list but shares the entries. Searches with text run over this copy, so a friend
    // added to the store later is not found by them.
    if (store && store->FacebookFriendsList())
        m_lstFacebook = *store->FacebookFriendsList();
    if (const auto search = controls::Part(m_friendListMC, QStringLiteral("SearchMC")))
        search->SetVisible(!m_lstFacebook.empty());
    // The field reports through two callbacks: the text to search for, and whether it is busy. The
    // second reads m_searchProcess when it is called and allows for a drawing without that part.
    m_searchField = std::make_unique<SearchField>(
        controls::Text(m_friendListMC, QStringLiteral("SearchField")), DEFAULT_SEARCH_TEXT,
        [this](const QString& text) { Search(text); },
        [this](bool busy)
        {
            if (m_searchProcess)
                m_searchProcess->SetVisible(busy);
        });

    if (const auto done = controls::Part(m_friendListMC, QStringLiteral("DoneBtn")))
    {
        controls::SetText(done, QStringLiteral("SaveTextField"), DONE_TEXT);
        // DONE acts on the press: the screen goes at once, whatever the finger does next.
        done->AddListener(Events::PRESS, *this,
                          [](Event&)
                          {
                              if (Main* hub = Main::GetInstance())
                                  hub->RemoveFacebookFriendWallPostUI();
                          });
    }
    if (const auto myWall = controls::Part(m_friendListMC, QStringLiteral("MyWall")))
    {
        myWall->SetMouseChildren(false);
        // The handler is attached to the clip, so it holds the clip weakly to avoid keeping it
        // alive through itself.
        const std::weak_ptr<MovieClip> weak = myWall;
        controls::OnRelease(
            *this, myWall,
            [weak](bool pressed)
            {
                if (const auto held = weak.lock())
                    held->SetAlpha(pressed ? PRESSED_ALPHA : 1);
            },
            [this] { OnMyWallClicked(); });
    }
    // The empty search text tells BuildRows that this is the full list and not the result of a
    // search.
    BuildRows(m_lstFacebook, QString());
}

// Works inwards from the card's edges: the search band at the top, the DONE band at the bottom,
// the own-wall row directly above DONE. Parts that the drawing lacks are skipped.
void FacebookFriendWallpostUI::LayOut()
{
    const double W = FullWidth();
    const double H = FullHeight();
    const QRectF card(CARD_MARGIN, CARD_MARGIN, W - 2 * CARD_MARGIN, H - 2 * CARD_MARGIN);
    const double bandWidth = card.width() - 2 * BAND_INSET;
    const double bandHeight = H * BAND_HEIGHT_RATIO;
    const double myWallHeight = H * MY_WALL_HEIGHT_RATIO;
    const double left = card.x() + BAND_INSET;
    const double doneTop = card.bottom() - BAND_INSET - bandHeight;
    const double myWallTop = doneTop - myWallHeight;
    const double searchBottom = card.y() + BAND_INSET + bandHeight;
    // The list takes what is left between the bands. If the search band ends at 150 and the
    // own-wall row starts at 700, it is 550 high. BuildRows and LayOutRow both depend on this
    // area, so LayOut has to run before them.
    m_listArea = QRectF(left, searchBottom, bandWidth, myWallTop - searchBottom);
    const auto& mc = m_friendListMC;

    if (const auto face = controls::Part(mc, QStringLiteral("mcCard")))
    {
        layout::Stretch(*face, card.width(), card.height());
        layout::PlaceTopLeft(*face, card.x(), card.y());
    }
    if (const auto band = controls::Part(mc, QStringLiteral("RedMC")))
    {
        layout::Stretch(*band, bandWidth, bandHeight);
        layout::PlaceTopLeft(*band, left, card.y() + BAND_INSET);
    }
    if (const auto bar = controls::Part(mc, QStringLiteral("SearchBarMC")))
    {
        ScaleToHeight(*bar, bandHeight);
        layout::PlaceTopLeft(*bar, left, card.y() + BAND_INSET);
    }
    m_searchProcess = controls::Part(mc, QStringLiteral("SearchProcess"));
    if (m_searchProcess)
    {
        ScaleToHeight(*m_searchProcess, bandHeight);
        // Width() is read after the scaling, which makes the part end flush with the right end of
        // the band.
        layout::PlaceTopLeft(*m_searchProcess, left + bandWidth - m_searchProcess->Width(), card.y() + BAND_INSET);
        m_searchProcess->SetVisible(false);
    }
    m_noSearchResults = controls::Part(mc, QStringLiteral("NoSearchResults"));
    if (m_noSearchResults)
    {
        if (auto* utilities = UtilitiesManager::GetInstance())
            utilities->ScaleMovieClip(*m_noSearchResults, W, NO_RESULTS_WIDTH_PERCENT, true);
        layout::PlaceCentre(*m_noSearchResults, card.center().x(),
                            card.center().y() + H * NO_RESULTS_BELOW_CENTRE_RATIO);
        m_noSearchResults->SetVisible(false);
    }
    m_noFriends = controls::Part(mc, QStringLiteral("NoFriends"));
    if (m_noFriends)
    {
        if (auto* utilities = UtilitiesManager::GetInstance())
            utilities->ScaleMovieClip(*m_noFriends, H, NO_FRIENDS_HEIGHT_PERCENT, false);
        layout::PlaceCentre(*m_noFriends, card.center().x(), card.center().y());
        m_noFriends->SetVisible(false);
    }
    if (const auto green = controls::Part(mc, QStringLiteral("GreenMC")))
    {
        layout::Stretch(*green, bandWidth, bandHeight);
        layout::PlaceTopLeft(*green, left, doneTop);
    }
    if (const auto label = controls::Part(mc, QStringLiteral("SaveTFMC")))
    {
        ScaleToHeight(*label, bandHeight);
        layout::PlaceCentre(*label, card.center().x(), doneTop + bandHeight / 2);
    }
    if (const auto myWall = controls::Part(mc, QStringLiteral("MyWall")))
    {
        if (const auto bg = controls::Part(myWall, QStringLiteral("BG")))
        {
            layout::Stretch(*bg, bandWidth, myWallHeight);
            layout::PlaceTopLeft(*bg, left, myWallTop);
        }
        if (const auto content = controls::Part(myWall, QStringLiteral("Content")))
        {
            ScaleToHeight(*content, myWallHeight);
            layout::PlaceTopLeft(*content, left, myWallTop);
        }
    }
}

void FacebookFriendWallpostUI::Search(const QString& text)
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (text.isEmpty())
    {
        // No search text: every friend the store holds now.
        BuildRows(store && store->FacebookFriendsList() ? *store->FacebookFriendsList() : FacebookEntry::List(), text);
        return;
    }
    // Both sides are put in lower case, so typing "AN" finds each name with "an" anywhere in it.
    const QString wanted = text.toLower();
    FacebookEntry::List matches;
    // Filters the whole copy and not the rows on show, so deleting a letter widens the result
    // again. The friends keep their order.
    std::copy_if(m_lstFacebook.begin(), m_lstFacebook.end(), std::back_inserter(matches),
                 [&wanted](const FacebookEntry::Ptr& entry) { return FullName(*entry).toLower().contains(wanted); });
    BuildRows(matches, text);
}

void FacebookFriendWallpostUI::RemoveRows()
{
    m_lstFriendItemsMC.clear();
    // Moving the pointer out leaves the member null at once and keeps the scroller alive until the
    // block ends. On the first build there is no scroller and the block is skipped.
    if (const auto scroller = std::move(m_verticalInstalledPropScroller))
    {
        scroller->RemoveAllItems();
        scroller->RemoveFromParent();
    }
}

void FacebookFriendWallpostUI::BuildRows(const FacebookEntry::List& friends, const QString& searchText)
{
    RemoveRows();
    // Looks at the user's whole list and not at the friends passed in, to tell "has no friends"
    // from "nothing matched".
    if (m_lstFacebook.empty())
    {
        if (m_noFriends)
            m_noFriends->SetVisible(true);
        return;
    }
    if (m_noFriends)
        m_noFriends->SetVisible(false);
    if (m_searchProcess)
        m_searchProcess->SetVisible(false);
    // Needs a search text as well: an empty list without one is not a failed search and goes on to
    // an empty scroller.
    if (friends.empty() && !searchText.isEmpty())
    {
        if (m_noSearchResults)
            m_noSearchResults->SetVisible(true);
        return;
    }
    if (m_noSearchResults)
        m_noSearchResults->SetVisible(false);

    m_verticalInstalledPropScroller =
        ThrowPropsVerticalScroller::Create(m_listArea.x(), m_listArea.y(), m_listArea.width(), m_listArea.height());
    AddChild(m_verticalInstalledPropScroller);
    for (const FacebookEntry::Ptr& entry : friends)
    {
        Row row = MakeRow(entry, IsInvited(*entry));
        m_verticalInstalledPropScroller->addItemToList(row.clip, true, true);
        // The row is moved away here, so its clip has to be given to the scroller first.
        m_lstFriendItemsMC.push_back(std::move(row));
    }
    // Started once all the rows have added their requests. Rows whose picture was already held
    // have added none.
    m_imageLoader.StartQueue(IMAGES_QUEUE);
    m_verticalInstalledPropScroller->AddMask();
    m_verticalInstalledPropScroller->EnableMovement();
}

FacebookFriendWallpostUI::Row FacebookFriendWallpostUI::MakeRow(const FacebookEntry::Ptr& entry, bool invited)
{
    Row row{art::Load(QStringLiteral("GuestListItem")), entry, FullName(*entry)};
    const auto& clip = row.clip;
    // The look is set before the layout, here and in ChangeStateOfInviteMovieClip, because
    // LayOutRow sizes the parts that the row has on its current frame.
    ShowLook(clip, invited ? INVITED_FRAME : NORMAL_FRAME);
    LayOutRow(clip);
    // A friend's name is shown as it stands, never read as markup.
    controls::SetText(clip, QStringLiteral("Name"), row.name);

    if (const auto picture = controls::Part(clip, QStringLiteral("UsrImg")))
    {
        const QSizeF side(FacebookEntry::PICTURE_SIZE, FacebookEntry::PICTURE_SIZE);
        // A picture already held is drawn at once and nothing is requested. With neither a picture
        // nor an address, the part stays as it was drawn.
        if (const QImage loaded = entry->UsrImgBitmapData(); !loaded.isNull())
        {
            auto bitmap = Bitmap::Create(loaded);
            layout::Stretch(*bitmap, side.width(), side.height());
            picture->AddChild(bitmap);
        }
        else if (!entry->ImageURL().isEmpty())
        {
            QUrl address(entry->ImageURL());
            // Replaces any query the address already had. Qt's arg fills both %1 markers with the
            // one number, so a size of 50 would give width=50&height=50.
            address.setQuery(QStringLiteral("width=%1&height=%1").arg(FacebookEntry::PICTURE_SIZE));
            ImageLoader::Options options;
            options.container = picture;
            options.size = side;
            options.stretch = ImageLoader::Stretch::Fill;
            m_imageLoader.Add(IMAGES_QUEUE, address, std::move(options));
        }
    }

    clip->SetMouseChildren(false);
    const std::weak_ptr<MovieClip> weakClip = clip;
    controls::OnRelease(
        *this, clip,
        [weakClip](bool pressed)
        {
            if (const auto held = weakClip.lock())
                held->SetAlpha(pressed ? PRESSED_ALPHA : 1);
        },
        [this, entry]
        {
            // The handler holds its own share of the entry, so the entry stays valid even if the
            // store's list is replaced while the row is on show.
            if (Main* hub = Main::GetInstance())
                hub->OnGuestsSelectedToSendCardTo(entry, FriendWallFeedKind());
        });
    return row;
}

// A row's origin is its centre: at 600 by 80 its top-left corner is (-300, -40). The left part is
// inset from one edge and the right part from the other, using its width after scaling.
void FacebookFriendWallpostUI::LayOutRow(const MovieClip::Ptr& row) const
{
    const double width = m_listArea.width();
    const double height = FullHeight() * ROW_HEIGHT_RATIO;
    if (const auto bg = row->ChildAs<MovieClip>(QStringLiteral("BG")))
    {
        layout::Stretch(*bg, width, height);
        layout::PlaceTopLeft(*bg, -width / 2, -height / 2);
    }
    if (const auto left = row->ChildAs<MovieClip>(QStringLiteral("LeftContent")))
    {
        ScaleToHeight(*left, height);
        layout::PlaceTopLeft(*left, -width / 2 + ROW_CONTENT_INSET, -height / 2);
    }
    if (const auto right = row->ChildAs<MovieClip>(QStringLiteral("RightContent")))
    {
        ScaleToHeight(*right, height);
        layout::PlaceTopLeft(*right, width / 2 - ROW_CONTENT_INSET - right->Width(), -height / 2);
    }
}

// Only turns rows to the invited look and never back. The layout is repeated because the frame has
// changed.
void FacebookFriendWallpostUI::ChangeStateOfInviteMovieClip()
{
    for (const Row& row : m_lstFriendItemsMC)
    {
        if (!IsInvited(*row.entry))
            continue;
        ShowLook(row.clip, INVITED_FRAME);
        LayOutRow(row.clip);
    }
}

bool FacebookFriendWallpostUI::IsInvited(const FacebookEntry& entry)
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store || !store->InvitedUsers())
        return false;
    const auto& invited = *store->InvitedUsers();
    // Compares IDs and not pointers, as the two lists may hold separate entries for the same
    // friend.
    return std::any_of(invited.begin(), invited.end(),
                       [&entry](const FacebookEntry::Ptr& other) { return other->FBID() == entry.FBID(); });
}

void FacebookFriendWallpostUI::OnMyWallClicked() const
{
    Main* hub = Main::GetInstance();
    if (!hub)
        return;
    // Chosen by the same kind as the feed kind passed below, so the texts and the feed belong to
    // the same screen.
    const WallPostTexts post = share_texts::WallPost(m_strShareFor);
    hub->ShowNewsFeed(OwnWallFeedKind(), QString(), post.name, post.caption, QString(), post.description, post.link,
                      post.picture);
}

void FacebookFriendWallpostUI::TearDown()
{
    // Cancelled before the rows go, so that a waiting search does not build new ones on a screen
    // being taken down.
    if (m_searchField)
        m_searchField->Cancel();
    m_searchField.reset();
    RemoveRows();
    m_overlayMC.reset();
    m_friendListMC.reset();
    m_noFriends.reset();
    m_noSearchResults.reset();
    m_searchProcess.reset();
}
