/*
 * Builds the home screen from the lists that VozuRedaruv holds: a paged banner on top and a
 * scrolling list of rows under it. Build makes the banner first, because the list takes its top
 * and its height from the banner's measured size. Pictures that the records lack go through two
 * queues of one loader, and each result asks whether the last start-up milestone can be logged.
 * Taps on a page or on an open row meet in StartNewCard, which hands over to the experience.
 * TearDown cancels both queues before it drops the clips.
 */
#include "core/ui/screens/MainMenuUI.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/Layout.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/utilities/Art.h"
#include "core/utilities/Controls.h"
#include "core/utilities/ThrowPropsHorizontalPageScroller.h"
#include "core/utilities/VerticalScrollerWithDefaultThrowProps.h"
#include "managers/AnalyticsManager.h"
#include "managers/UtilitiesManager.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/SvgPiece.h"

#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcStartup, "vr.startup")

using namespace platform;

namespace
{
constexpr double FULL_PERCENT = 100;
} // namespace

void MainMenuUI::OnGameUpdate(int /*elapsedMs*/) {}

void MainMenuUI::Build()
{
    Main* hub = Main::GetInstance();
    m_mainMenuMC = AddClip(QStringLiteral("MainMenuMC"));
    // The clip's origin is the middle of the screen's width, so its contents are laid out around x
    // = 0. Without a hub there is no header to clear and the clip starts at the top.
    m_mainMenuMC->SetPosition(FullWidth() / 2, hub ? hub->GetHeaderHeight() : 0);
    BuildBanner();
    BuildList();
    if (hub)
        hub->RemoveLoadingUI();
    // Milestones for whoever measures start-up: the home screen is there with its occasions, its first frame has
    // reached the screen, every picture it shows has come.
    qCInfo(lcStartup) << "home screen shown";
    // The id is kept because the handler disconnects itself when it first runs.
    if (Stage* stage = GetStage())
        m_framePresentedId = stage->m_onFramePresented.Connect(*this, [this] { NoteTheFirstFrameShown(); });
    // Asked here too: when the records already hold every picture, nothing was queued and no load
    // would call back to log the milestone.
    NoteAPictureSettled();
}

// Runs once per connection. Without the disconnect the line would be logged again for each later
// frame.
void MainMenuUI::NoteTheFirstFrameShown()
{
    if (Stage* stage = GetStage())
        stage->m_onFramePresented.Disconnect(m_framePresentedId);
    qCInfo(lcStartup) << "home frame on screen";
}

void MainMenuUI::NoteAPictureSettled()
{
    // Both queues have to be empty: with the banner done and two icons still pending this returns,
    // and a later result asks again. The flag keeps a further call from logging twice.
    if (m_bPicturesSettled || m_imageLoader.Pending(FEATURED_IMAGES_QUEUE) > 0 ||
        m_imageLoader.Pending(EVENT_ICONS_QUEUE) > 0)
        return;
    m_bPicturesSettled = true;
    qCInfo(lcStartup).nospace() << "home pictures loaded; piece cache " << PieceCache::Instance().Bytes() << " bytes";
}

void MainMenuUI::BuildBanner()
{
    const auto header = controls::Part(m_mainMenuMC, QStringLiteral("HomeHeaderMC"));
    const auto red = controls::Part(header, QStringLiteral("RedMC"));
    if (!header || !red)
        return;
    if (auto* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(*red, FullWidth(), FULL_PERCENT, true);
    layout::PlaceTopLeft(*red, red->BoundsIn(header.get()).x(), 0);
    // Measured after the scaling and in this screen's coordinates, since the scroller and its mask
    // are children of the screen, not of the menu clip.
    const QRectF banner = red->BoundsIn(this);
    m_bannerSize = banner.size();

    m_featuredHorizontalScroller = ThrowPropsHorizontalPageScroller::Create(QRectF(QPointF(0, 0), m_bannerSize));
    AddChild(m_featuredHorizontalScroller);
    m_featuredHorizontalScroller->EnableAutoScrolling(FEATURED_AUTO_SCROLLING_TIME);
    m_featuredHorizontalScroller->SetPosition(banner.x(), banner.y());
    // A picture taller than the banner stays inside it, clear of the list below.
    const auto window = Shape::Rect(banner.x(), banner.y(), banner.width(), banner.height(), Qt::black);
    AddChild(window);
    // The mask has the same parent as the scroller, so the banner's rectangle serves both without
    // conversion.
    m_featuredHorizontalScroller->SetMask(window);

    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (store && store->FeaturedEventList())
    {
        int index = 0;
        // The index counts every event, with a stored picture or not, so it stays equal to the
        // event's place in the list. OnFeatureImageLoadComplete relies on that to find the record.
        for (const EventEntry::Ptr& event : *store->FeaturedEventList())
            BuildFeaturedPage(event, index++);
    }
    m_imageLoader.StartQueue(FEATURED_IMAGES_QUEUE);
    m_featuredHorizontalScroller->LoadScroller({m_lstFeaturedMovieClips.begin(), m_lstFeaturedMovieClips.end()});
    m_featuredHorizontalScroller->EnableMovement();
}

void MainMenuUI::BuildFeaturedPage(const EventEntry::Ptr& event, int index)
{
    // The transparent face makes the whole page take presses, picture or not.
    auto page = DisplayContainer::Create();
    page->AddChild(Shape::Rect(0, 0, m_bannerSize.width(), m_bannerSize.height(), Qt::black, 0));
    if (const auto& cached = event->FeaturedBitmap())
    {
        // The record keeps its own Bitmap and the page gets another one made from the same image,
        // so fitting it to the page leaves the stored one untouched.
        auto copy = Bitmap::Create(cached->Image());
        FitToPage(*copy);
        page->AddChild(copy);
    }
    else
    {
        ImageLoader::Options options;
        options.container = page;
        options.size = m_bannerSize;
        options.stretch = ImageLoader::Stretch::Width;
        options.value = index;
        // The index travels through the loader as the value and comes back with the picture. The
        // picture is stored first, then the milestone is checked.
        options.done = [this](const Bitmap::Ptr& bitmap, const QVariant& value)
        {
            OnFeatureImageLoadComplete(bitmap, value.toInt());
            NoteAPictureSettled();
        };
        // A failed picture counts as settled too; otherwise one bad address could hold the
        // milestone back for good.
        options.failed = [this](const QString&, const QVariant&) { NoteAPictureSettled(); };
        m_imageLoader.Add(FEATURED_IMAGES_QUEUE, QUrl(event->FeaturedImageURL()), std::move(options));
    }
    // The listener sits on the page itself, so it holds the page weakly. A shared pointer here
    // would make the page keep itself alive.
    const std::weak_ptr<DisplayContainer> weakPage = page;
    page->AddListener(Events::PRESS, *this,
                      [this, weakPage, event](Event& e)
                      {
                          if (const auto held = weakPage.lock())
                              OnMouseDownOnFeaturedItem(held, event, e.stagePos);
                      });
    m_lstFeaturedMovieClips.push_back(page);
}

void MainMenuUI::OnMouseDownOnFeaturedItem(const DisplayContainer::Ptr& page, const EventEntry::Ptr& event, QPointF at)
{
    m_iInitialX = static_cast<int>(at.x());
    // The release and the leave each end both watches; only a release close to the press opens the occasion.
    auto ids = std::make_shared<std::pair<int, int>>(0, 0);
    // Each id is known only after its AddListener returns, yet both handlers need both ids. They
    // share the pair by pointer and read it when they fire; a copy taken here would still hold two
    // zeros.
    const auto stopWatching = [page, ids]
    {
        page->RemoveListener(ids->first);
        page->RemoveListener(ids->second);
    };
    ids->first = page->AddListener(Events::RELEASE, *this,
                                   [this, event, stopWatching](Event& e)
                                   {
                                       // Comes before the distance test, so that a swipe ends the
                                       // watch as well as a tap.
                                       stopWatching();
                                       m_iFinalX = static_cast<int>(e.stagePos.x());
                                       // Only sideways travel counts, in whole pixels. A press at
                                       // 300 released at 399 is 99 away and opens the occasion;
                                       // released at 400 it is 100 away and does not.
                                       if (std::abs(m_iFinalX - m_iInitialX) >= FEATURED_TAP_DISTANCE)
                                           return;
                                       if (auto* analytics = AnalyticsManager::GetInstance())
                                           analytics->OnFeaturedCardClicked(event->EventID());
                                       StartNewCard(event->EventID());
                                   });
    ids->second = page->AddListener(Events::ROLL_OUT, *this, [stopWatching](Event&) { stopWatching(); });
}

void MainMenuUI::FitToPage(Bitmap& bitmap) const
{
    // A bitmap without width cannot be scaled to the page, and the division below would be by
    // zero.
    if (bitmap.Width() <= 0)
        return;
    // Width() includes the current scale, so the old scale is multiplied back in. An 800-pixel
    // image at scale 0.5 is 400 wide; for a 640 page this gives 640 / 400 * 0.5 = 0.8, and 800 *
    // 0.8 is 640. One factor serves both directions, so the picture keeps its proportions.
    bitmap.SetScale(m_bannerSize.width() / bitmap.Width() * bitmap.ScaleX());
    bitmap.SetPosition(0, 0);
}

void MainMenuUI::OnFeatureImageLoadComplete(const Bitmap::Ptr& bitmap, int index)
{
    FitToPage(*bitmap);
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    // The picture arrives some time after the request, so the index is checked against the list as
    // it stands now.
    if (!store || !store->FeaturedEventList() || index < 0 ||
        index >= static_cast<int>(store->FeaturedEventList()->size()))
        return;
    // With this stored, the next Build takes the cached branch in BuildFeaturedPage and loads
    // nothing for this event.
    store->FeaturedEventList()->at(static_cast<size_t>(index))->SetFeaturedBitmap(Bitmap::Create(bitmap->Image()));
}

void MainMenuUI::BuildList()
{
    const auto events = controls::Part(m_mainMenuMC, QStringLiteral("EventsMC"));
    const auto holder = controls::Part(events, QStringLiteral("Holder"));
    if (!events || !holder)
        return;
    events->SetPosition(0, m_bannerSize.height());
    // Undoes the centring of the menu clip: on a 640-wide screen the clip is at 320 and the holder
    // at -320, so the scroller starts at the left edge.
    holder->SetX(-FullWidth() / 2);
    const double headerHeight = Main::GetInstance() ? Main::GetInstance()->GetHeaderHeight() : 0;
    // The list gets what the header and the banner leave: of 960 with a header of 80 and a banner
    // of 300, that is 580.
    m_verticalScroller = VerticalScrollerWithDefaultThrowProps::Create(
        QRectF(0, 0, FullWidth(), FullHeight() - m_bannerSize.height() - headerHeight));
    holder->AddChild(m_verticalScroller);

    // The icon holder's drawn size, which every icon is stretched to.
    const auto sample = art::Load(QStringLiteral("EventItem"));
    // Taken in the icon's own coordinates, before any row is scaled. Pictures are sized in these
    // units and then grow or shrink with their holder.
    if (const auto icon = sample->FindByName(QStringLiteral("ImgHolder")))
        m_iconHolderSize = icon->BoundsIn(icon.get()).size();

    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    m_refEventList = store ? store->EventList() : nullptr;
    if (m_refEventList)
        for (const EventEntry::Ptr& event : *m_refEventList)
            BuildRow(event);
    m_imageLoader.StartQueue(EVENT_ICONS_QUEUE);
    m_verticalScroller->AddMask();
    m_verticalScroller->EnableMovement();
}

void MainMenuUI::BuildRow(const EventEntry::Ptr& event)
{
    const QString& status = event->Status();
    // An expired occasion gets no row at all, while an inactive one is shown but takes no taps.
    if (status == EventEntry::EVENT_EXPIRED)
        return;
    const bool opens = status == EventEntry::EVENT_ACTIVE || status == EventEntry::EVENT_NEW;
    const auto row = art::Load(QStringLiteral("EventItem"));
    if (status == EventEntry::EVENT_INACTIVE)
        row->GotoAndStop(ROW_INACTIVE_FRAME);
    else if (status == EventEntry::EVENT_ACTIVE)
        row->GotoAndStop(ROW_OPEN_FRAME);
    else if (status == EventEntry::EVENT_NEW)
        row->GotoAndStop(ROW_NEW_FRAME);
    else
        row->Stop();

    const double width = FullWidth();
    // On a 960-high screen this is 960 * 10.56 / 100, about 101 pixels.
    const double height = FullHeight() * ROW_HEIGHT_PERCENT / FULL_PERCENT;
    const auto background = row->ChildAs<MovieClip>(QStringLiteral("Background"));
    const auto click = row->ChildAs<MovieClip>(QStringLiteral("click"));
    for (const auto& face : {background, click})
    {
        if (!face)
            continue;
        layout::Stretch(*face, width, height);
        // The list places a row by its top centre, so the row's contents run from -width / 2 to
        // width / 2 and downwards from 0.
        layout::PlaceTopLeft(*face, -width / 2, 0);
    }
    // This face is the pressed look. It stays hidden until the press callback below shows it.
    if (click)
        click->SetVisible(false);

    auto* utilities = UtilitiesManager::GetInstance();
    const auto icon = row->ChildAs<MovieClip>(QStringLiteral("ImgHolder"));
    const auto texts = row->ChildAs<MovieClip>(QStringLiteral("TextHolder"));
    double iconWidth = 0;
    if (icon && utilities)
    {
        utilities->ScaleMovieClip(*icon, height, FULL_PERCENT, false);
        icon->SetPosition(-width / 2, 0);
        // Read after the scaling, because the texts start where the scaled icon ends. Without an
        // icon it stays 0 and the texts start at the left edge.
        iconWidth = icon->Width();
    }
    if (texts && utilities)
    {
        utilities->ScaleMovieClip(*texts, height, FULL_PERCENT, false);
        texts->SetPosition(-width / 2 + iconWidth, background ? background->Y() : height / 2);
    }
    if (status == EventEntry::EVENT_INACTIVE)
    {
        if (const auto label = row->ChildAs<MovieClip>(QStringLiteral("LabelInactive")))
        {
            layout::Stretch(*label, width, height);
            layout::PlaceTopLeft(*label, -width / 2, 0);
        }
    }
    else if (status == EventEntry::EVENT_NEW)
    {
        if (const auto label = row->ChildAs<MovieClip>(QStringLiteral("LabelNew")); label && utilities)
        {
            utilities->ScaleMovieClip(*label, height, FULL_PERCENT, false);
            label->SetPosition(width / 2, 0);
        }
    }

    m_verticalScroller->AddItemToList(row, VerticalScrollerWithDefaultThrowProps::REG_POINT_TOP_CENTER,
                                      m_verticalScroller->GetLastIndex());

    // The name is the server's text, shown as it stands: never read as markup.
    if (const auto name = controls::Text(texts, QStringLiteral("EventName")))
    {
        name->SetText(event->EventName());
        const double least = width * NAME_MIN_WIDTH_RATIO;
        if (texts && name->BoundsIn(nullptr).width() < least)
        {
            // The box is measured in the text holder's own units, so the wanted width is divided
            // by the holder's scale. On a 640-wide screen the least is 504.1, which at a scale of
            // 0.5 makes a box 1008.2 wide.
            name->SetBox(least / texts->ScaleX(), name->Box().height());
            name->SetX(0);
        }
    }

    if (icon)
    {
        if (event->IconBitmapData().isNull())
        {
            ImageLoader::Options options;
            options.container = icon;
            options.size = m_iconHolderSize;
            options.stretch = ImageLoader::Stretch::Fill;
            // An event with ID 12 gets the name icon_12.
            options.name = ICON_NAME_PREFIX + QString::number(event->EventID());
            options.value = event->EventID();
            options.done = [this](const Bitmap::Ptr& bitmap, const QVariant& value)
            {
                OnEventIconLoaded(bitmap, value.toInt());
                NoteAPictureSettled();
            };
            options.failed = [this](const QString&, const QVariant&) { NoteAPictureSettled(); };
            m_imageLoader.Add(EVENT_ICONS_QUEUE, QUrl(event->IconURL()), std::move(options));
        }
        else
        {
            auto bitmap = Bitmap::Create(event->IconBitmapData());
            // The holder was already scaled to the row, so the bitmap takes the unscaled holder
            // size. Using the row's height here would apply the scale twice.
            layout::Stretch(*bitmap, m_iconHolderSize.width(), m_iconHolderSize.height());
            icon->AddChild(bitmap);
        }
    }

    row->SetMouseChildren(false);
    row->SetName(QString::number(event->EventID()));
    // Rows that do not open stop here, before any press handler is attached.
    if (!opens)
        return;
    const int eventID = event->EventID();
    const std::weak_ptr<MovieClip> weakClick = click;
    controls::OnRelease(
        *this, row,
        [weakClick](bool pressed)
        {
            if (const auto look = weakClick.lock())
                look->SetVisible(pressed);
        },
        [eventID]
        {
            if (auto* analytics = AnalyticsManager::GetInstance())
                analytics->OnCreateNewClicked(eventID);
            StartNewCard(eventID);
        });
}

void MainMenuUI::OnEventIconLoaded(const Bitmap::Ptr& bitmap, int eventID)
{
    // The record is looked up by ID when the icon arrives. If it is no longer there, the picture
    // is simply not stored.
    if (const Main* hub = Main::GetInstance())
        if (const auto event = hub->GetEventByID(eventID))
            event->SetIconBitmapData(bitmap->Image());
}

// Shared by the banner and the list. The launch check comes before the store is touched, so a
// refused occasion leaves the earlier selection and session details as they were.
void MainMenuUI::StartNewCard(int eventID)
{
    Main* hub = Main::GetInstance();
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!hub || !store)
        return;
    // An occasion that cannot start a card keeps the user here, told so, rather than on an empty screen.
    if (!hub->CanLaunchEvent(eventID))
        return hub->ShowNotificationsUI(NotificationsUI::ERROR_ICON, Main::OCCASION_UNAVAILABLE, true);
    store->SetSelectedEventID(eventID);
    // No existing card: the experience starts a new one.
    store->ResetSessionDetailsData();
    // Comes last, so that the selection and the emptied session details are in place when the
    // experience starts.
    hub->ChangeStateToExperience();
}

void MainMenuUI::TearDown()
{
    m_refEventList.reset();
    // The load handlers capture this screen and fill its clips, so the queues are cancelled before
    // those clips are released.
    m_imageLoader.CancelQueue(FEATURED_IMAGES_QUEUE);
    m_imageLoader.CancelQueue(EVENT_ICONS_QUEUE);
    if (m_verticalScroller)
    {
        m_verticalScroller->RemoveAllItems();
        m_verticalScroller->RemoveFromParent();
        m_verticalScroller.reset();
    }
    if (m_mainMenuMC)
        m_mainMenuMC->RemoveFromParent();
    m_mainMenuMC.reset();
    if (m_featuredHorizontalScroller)
        m_featuredHorizontalScroller->RemoveFromParent();
    m_featuredHorizontalScroller.reset();
    m_lstFeaturedMovieClips.clear();
}
