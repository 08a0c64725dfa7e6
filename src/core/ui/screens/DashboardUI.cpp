/*
 * Shows the user's cards as a scrolling list with a search bar, a pull-to-refresh and a tap on
 * each row. Cards come from the store through AllCards, and both the first build and each search
 * pass through PopulateDashboardUI, which makes the rows and queues their pictures. It also keeps
 * the cards shown in m_refAllSessionList, where a tap finds its card again by session ID. From
 * there the card's status decides between opening the experience, a closed-card notice and
 * nothing.
 */
#include "core/ui/screens/DashboardUI.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/entries/SessionDetailsData.h"
#include "core/ui/Layout.h"
#include "core/ui/ProfilePicture.h"
#include "core/utilities/SearchField.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "core/utilities/Art.h"
#include "core/utilities/Controls.h"
#include "core/utilities/ThrowPropsVerticalScroller.h"
#include "managers/AnalyticsManager.h"
#include "managers/UtilitiesManager.h"
#include "platform/display/Shape.h"
#include "platform/motion/Scheduler.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace platform;

namespace
{
constexpr double FULL_PERCENT = 100;
// Hours from noon on are written on a twelve-hour dial.
constexpr int NOON = 12;
const QString BEFORE_NOON = QStringLiteral("a");
const QString FROM_NOON = QStringLiteral("p");

double Percent(double reference, double percent)
{
    return reference * percent / FULL_PERCENT;
}

void ScaleTo(DisplayObject& node, double reference, double percent, bool byWidth)
{
    // Without the utilities manager the node keeps its drawn size.
    if (const auto* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(node, reference, percent, byWidth);
}

// The row's frame by its change flags.
void ShowFrame(MovieClip& row, int frame)
{
    row.GotoAndStop(frame);
    // The change markers are drawn beside the counts, so the counts' part shows the row's frame as well.
    if (const auto counts = row.ChildAs<MovieClip>(QStringLiteral("RightContent"));
        counts && counts->TotalFrames() >= frame)
        counts->GotoAndStop(frame);
}
} // namespace

DashboardUI::DashboardUI() = default;
DashboardUI::~DashboardUI() = default;

const DashboardSessionEntry::List& DashboardUI::AllCards()
{
    // The result is a reference, so the empty list must outlive the call; a local one would be
    // gone when the caller reads it.
    static const DashboardSessionEntry::List none;
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store || !store->DashboardsWrapper().ListOfTotalSessions())
        return none;
    return *store->DashboardsWrapper().ListOfTotalSessions();
}

void DashboardUI::Build()
{
    const Main* hub = Main::GetInstance();
    const double headerHeight = hub ? hub->GetHeaderHeight() : 0;
    m_dashboardMC = AddClip(QStringLiteral("DashboardMC"));
    // The clip's origin is the middle of the screen's width, just under the header. Places inside
    // it therefore run from -FullWidth() / 2 to FullWidth() / 2, and heights count from the
    // header's lower edge.
    m_dashboardMC->SetPosition(FullWidth() / 2, headerHeight);

    m_emptyCards = controls::Part(m_dashboardMC, QStringLiteral("EmptyCards"));
    if (m_emptyCards)
    {
        ScaleTo(*m_emptyCards, FullHeight(), EMPTY_CARDS_HEIGHT_PERCENT, false);
        layout::PlaceCentre(*m_emptyCards, 0, (FullHeight() - headerHeight) / 2);
        m_emptyCards->SetVisible(false);
    }
    m_noSearchResults = controls::Part(m_dashboardMC, QStringLiteral("NoSearchResults"));
    if (m_noSearchResults)
    {
        ScaleTo(*m_noSearchResults, FullWidth(), NO_RESULTS_WIDTH_PERCENT, true);
        layout::PlaceTopLeft(*m_noSearchResults, -m_noSearchResults->Width() / 2,
                             Percent(FullHeight(), NO_RESULTS_TOP_PERCENT));
        m_noSearchResults->SetVisible(false);
    }
    m_holder = controls::Part(m_dashboardMC, QStringLiteral("Holder"));
    if (m_holder)
        m_holder->SetPosition(0, Percent(FullHeight(), SEARCH_BAR_HEIGHT_PERCENT));
    // The search bar is made before the list is filled, because PopulateDashboardUI asks the
    // search field for its text to choose between the empty look and the no-results sign.
    PlaceSearchBar();
    PopulateDashboardUI(AllCards(), false);
}

void DashboardUI::PlaceSearchBar()
{
    m_searchMC = controls::Part(m_dashboardMC, QStringLiteral("SearchMC"));
    if (!m_searchMC)
        return;
    m_searchMC->SetPosition(0, 0);
    const double barHeight = Percent(FullHeight(), SEARCH_BAR_HEIGHT_PERCENT);
    if (const auto red = controls::Part(m_searchMC, QStringLiteral("RedMC")))
    {
        layout::Stretch(*red, FullWidth(), barHeight);
        layout::PlaceTopLeft(*red, -FullWidth() / 2, 0);
    }
    const auto busy = controls::Part(m_searchMC, QStringLiteral("SearchProcess"));
    if (busy)
    {
        ScaleTo(*busy, barHeight, FULL_PERCENT, false);
        // Measured after scaling, since the right edge and the vertical centring both depend on
        // the scaled size. In a bar 100 high, a clip 60 high gets its top at (100 - 60) / 2 = 20.
        const QRectF at = busy->BoundsIn(m_searchMC.get());
        layout::PlaceTopLeft(*busy, FullWidth() / 2 - at.width(), (barHeight - at.height()) / 2);
        busy->SetVisible(false);
    }
    const auto bar = controls::Part(m_searchMC, QStringLiteral("SearchBarMC"));
    if (bar)
    {
        ScaleTo(*bar, barHeight, FULL_PERCENT, false);
        const QRectF at = bar->BoundsIn(m_searchMC.get());
        layout::PlaceTopLeft(*bar, -FullWidth() / 2, (barHeight - at.height()) / 2);
    }
    // The first callback runs the search, the second shows the busy sign while the field is
    // waiting. The first uses this screen, so TearDown lets go of the field.
    m_searchField = std::make_unique<SearchField>(
        controls::Text(bar, QStringLiteral("SearchField")), DEFAULT_SEARCH_TEXT,
        [this](const QString& query) { SearchDashboard(query); },
        [busy](bool waiting)
        {
            if (busy)
                busy->SetVisible(waiting);
        });
}

void DashboardUI::PopulateDashboardUI(const DashboardSessionEntry::List& cards, bool isSearchResult)
{
    // Copied first: the list given may be the one about to be replaced.
    const DashboardSessionEntry::List shown = cards;
    // A search replaces a list already in view, so the old rows and their waiting pictures go
    // first. The call from Build has no list to remove.
    if (isSearchResult)
        RemoveCardList();
    // Taps are looked up in this list, so it has to match the rows on the screen.
    m_refAllSessionList = shown;
    if (const auto busy = controls::Part(m_searchMC, QStringLiteral("SearchProcess")))
        busy->SetVisible(false);
    Main* hub = Main::GetInstance();

    // No cards and no query means that the user has none, which gets the empty look. No cards with
    // a query means that nothing matched, which gets the no-results sign with the search bar still
    // in place.
    if (shown.empty() && (!m_searchField || m_searchField->Text().isEmpty()))
        ShowEmptyLook();
    else
    {
        if (m_noSearchResults)
            m_noSearchResults->SetVisible(shown.empty());
        // With nothing to show no scroller is made, which is why the steps below test for one.
        if (!shown.empty())
            MakeCardList();
        // Changed cards come first, and each group keeps the order it was given: A, B changed, C,
        // D changed is listed as B, D, A, C.
        std::vector<MovieClip::Ptr> changed;
        std::vector<MovieClip::Ptr> unchanged;
        for (const DashboardSessionEntry::Ptr& card : shown)
            (card->HasChanged() ? changed : unchanged).push_back(MakeRow(card));
        if (m_allVerticalScroller)
        {
            for (const auto* group : {&changed, &unchanged})
                for (const MovieClip::Ptr& row : *group)
                    m_allVerticalScroller->addItemToList(row, true);
            // The room below the last row, a screen tall, which the list's range leaves out like the loader above.
            auto room = Shape::Rect(-FullWidth() / 2, -Percent(FullHeight(), ROW_HEIGHT_PERCENT) / 2, FullWidth(),
                                    FullHeight(), Qt::white, 0);
            room->SetMouseEnabled(false);
            m_allVerticalScroller->addItemToList(room);
        }
        // MakeRow has only queued the pictures; loading starts once the rows stand in the list.
        m_queueHostImages.StartQueue(HOST_IMAGES_QUEUE);
        if (m_allVerticalScroller)
        {
            m_allVerticalScroller->AddMask();
            m_allVerticalScroller->SetLoadingHeight(Percent(FullHeight(), LOADING_HEIGHT_PERCENT));
            m_allVerticalScroller->AddListener(ThrowPropsVerticalScroller::EVENT_REFRESHLIST, *this,
                                               [this](Event&) { OnRefreshTheList(); });
            m_allVerticalScroller->SetVisible(true);
        }
        if (hub)
            hub->RemoveLoadingUI();
    }
    // Taken off for the empty look as well as for a list, so that a mask put up earlier does not
    // go on blocking the screen.
    if (hub)
        hub->RemoveMaskFromScreen();
}

void DashboardUI::ShowEmptyLook()
{
    if (m_emptyCards)
    {
        m_emptyCards->SetVisible(true);
        if (!std::exchange(m_bEmptyCardsArmed, true))
            controls::OnClick(*this, m_emptyCards,
                              []
                              {
                                  if (Main* hub = Main::GetInstance())
                                      hub->ChangeStateToMainMenu();
                              });
    }
    // Without cards there is nothing to search.
    if (m_searchMC)
        m_searchMC->SetVisible(false);
    if (Main* hub = Main::GetInstance())
        hub->RemoveLoadingUI();
}

void DashboardUI::MakeCardList()
{
    const double headerHeight = Main::GetInstance() ? Main::GetInstance()->GetHeaderHeight() : 0;
    const double barHeight = Percent(FullHeight(), SEARCH_BAR_HEIGHT_PERCENT);
    // The list's parent has its origin in the middle of the width, hence the negative left edge.
    // The height is what remains under the header and the search bar, so that the list ends at the
    // screen's bottom edge.
    m_allVerticalScroller =
        ThrowPropsVerticalScroller::Create(-FullWidth() / 2, 0, FullWidth(), FullHeight() - headerHeight - barHeight);
    if (m_holder)
        m_holder->AddChild(m_allVerticalScroller);

    // The loader lies above the list's top edge, behind the first row, and shows only while the list is pulled.
    m_loadingMC = art::Load(QStringLiteral("DashboardLoader"));
    if (const auto red = m_loadingMC->ChildAs<MovieClip>(QStringLiteral("RedMC")))
    {
        layout::Stretch(*red, FullWidth(), FullHeight());
        // Centred half a screen above zero, the red area ends exactly at the list's top: with a
        // height of 1000 it covers -1000 to 0.
        layout::PlaceCentre(*red, 0, -FullHeight() / 2);
    }
    if (const auto character = m_loadingMC->ChildAs<MovieClip>(QStringLiteral("CharMC")))
    {
        ScaleTo(*character, FullHeight(), LOADER_CHARACTER_HEIGHT_PERCENT, false);
        character->SetPosition(0, 0);
    }
    // The loader takes no part in mouse input, neither itself nor through its children, so it does
    // not catch presses meant for the list.
    m_loadingMC->SetMouseChildren(false);
    m_loadingMC->SetMouseEnabled(false);
    m_allVerticalScroller->addItemToList(m_loadingMC);
}

void DashboardUI::RemoveCardList()
{
    // The queue is cancelled before the rows go, so that pictures still waiting are not loaded for
    // rows that are being removed.
    m_queueHostImages.CancelQueue(HOST_IMAGES_QUEUE);
    // Moving the pointer out leaves the member empty, so a second call, or one made before any
    // list exists, skips this block.
    if (const auto list = std::move(m_allVerticalScroller))
    {
        list->RemoveAllItems();
        list->RemoveFromParent();
    }
    m_loadingMC.reset();
}

int DashboardUI::FrameFor(const DashboardSessionEntry& card)
{
    // The test for both changes must come first, because a card with both would also pass either
    // single test and lose one of its markers.
    if (card.HasRecordingsChanged() && card.HasLikesChanged())
        return FRAME_NEW_MESSAGES_AND_LIKES;
    if (card.HasLikesChanged())
        return FRAME_NEW_LIKES;
    if (card.HasRecordingsChanged())
        return FRAME_NEW_MESSAGES;
    return FRAME_NO_CHANGE;
}

QString DashboardUI::UpdateLineFor(const DashboardSessionEntry& card)
{
    // Text that is not valid JSON gives a document that is no object, and the line is then built
    // from the last person's name. With {"dashboardMessage": "Hi"} the line is "Hi"; a value that
    // is not a string is passed over.
    const QJsonDocument custom = QJsonDocument::fromJson(card.CustomSessionData().toUtf8());
    if (custom.isObject())
    {
        const QJsonValue message = custom.object().value(QStringLiteral("dashboardMessage"));
        if (message.isString())
            return message.toString();
    }
    // Exactly one recording means that the last person is the one who made the card; other counts
    // get the last-message wording.
    return card.GetLastPersonsFNameLName() +
           (card.GetLengthOfRecordings() == 1 ? CREATED_THE_CARD : RECORDED_THE_LAST_MESSAGE);
}

QString DashboardUI::TimeLabelFor(const QString& serverEndDate)
{
    const auto* utilities = UtilitiesManager::GetInstance();
    if (!utilities)
        return {};
    // "YYYY-MM-DD HH:MM:SS" in local time, and today as "DD-MM-YYYY".
    const QString local = utilities->ConvertStringDateToLocalString(serverEndDate);
    const QDate today = Scheduler::Instance().Now().date();
    // The month is passed counted from 0, as QDate's own count starts at 1.
    const QString now = utilities->ConvertDateToString(today.day(), today.month() - 1, today.year());
    const QString year = local.mid(0, 4);
    const QString month = local.mid(5, 2);
    const QString day = local.mid(8, 2);
    // The two texts order their parts differently: the year is at 0 in the card's date but at 6 in
    // today's, and the day at 8 but at 0. If any part differs, the label is the date alone, so day
    // 05 of month 03 gives "05/03".
    if (year != now.mid(6, 4) || month != now.mid(3, 2) || day != now.mid(0, 2))
        return day + QLatin1Char('/') + month;
    const QString hourText = local.mid(11, 2);
    const QString minutes = local.mid(14, 2);
    const int hour = hourText.toInt();
    // 14:07 becomes "2:07p". Noon itself is not reduced, so 12:05 becomes "12:05p", and morning
    // hours keep their text with its leading zero: 09:30 gives "09:30a" and 00:15 gives "00:15a".
    const QString dial = hour > NOON ? QString::number(hour - NOON) : hourText;
    return dial + QLatin1Char(':') + minutes + (hour < NOON ? BEFORE_NOON : FROM_NOON);
}

MovieClip::Ptr DashboardUI::MakeRow(const DashboardSessionEntry::Ptr& card)
{
    const auto row = art::Load(QStringLiteral("DashboardSessionCardMC"));
    ShowFrame(*row, FrameFor(*card));
    controls::SetText(row, QStringLiteral("NumberUpdated"), QString::number(card->GetLengthOfRecordings()));
    controls::SetText(row, QStringLiteral("LikeCounter"), QString::number(card->SessionLikesData().size()));

    const double width = FullWidth();
    const double height = Percent(FullHeight(), ROW_HEIGHT_PERCENT);
    const auto background = row->ChildAs<MovieClip>(QStringLiteral("BG"));
    const auto click = row->ChildAs<MovieClip>(QStringLiteral("click"));
    for (const auto& face : {background, click})
    {
        if (!face)
            continue;
        // Both faces fill the whole row and are centred on its origin. A row therefore reaches
        // half its height above and below its own position, and the side parts are placed from
        // -width / 2 and width / 2.
        layout::Stretch(*face, width, height);
        layout::PlaceCentre(*face, 0, 0);
    }
    // This part is the pressed look: it stays hidden until the release handler below reports a
    // press.
    if (click)
        click->SetVisible(false);

    if (const auto left = row->ChildAs<MovieClip>(QStringLiteral("LeftContent")))
    {
        ScaleTo(*left, height, FULL_PERCENT, false);
        left->SetPosition(-width / 2 + ROW_SIDE_MARGIN, 0);
        // Names come from people: shown as they stand, never read as markup.
        controls::SetText(left, QStringLiteral("SessionName"), card->SessionName().toUpper());
        controls::SetText(left, QStringLiteral("UserUpdated"), UpdateLineFor(*card));
        LoadPicture(left, *card);
    }
    if (const auto right = row->ChildAs<MovieClip>(QStringLiteral("RightContent")))
    {
        ScaleTo(*right, height, FULL_PERCENT, false);
        right->SetPosition(width / 2 - ROW_SIDE_MARGIN, 0);
        controls::SetText(right, QStringLiteral("TimeUpdated"), TimeLabelFor(card->EndDate()));
    }

    // The handler keeps the ID and not the card, so a tap reads the card from the list current at
    // that moment.
    const int sessionID = card->SessionID();
    row->SetName(QString::number(sessionID));
    // With its children out of mouse input the row is pressed as one piece, wherever it is
    // touched.
    row->SetMouseChildren(false);
    // Held weakly, so that the handler does not keep a part of the row alive after the row has
    // gone.
    const std::weak_ptr<MovieClip> weakClick = click;
    controls::OnRelease(
        *this, row,
        [weakClick](bool pressed)
        {
            if (const auto look = weakClick.lock())
                look->SetVisible(pressed);
        },
        [this, sessionID] { OnCardReleased(sessionID); });
    return row;
}

void DashboardUI::LoadPicture(const MovieClip::Ptr& left, const DashboardSessionEntry& card)
{
    const auto holder = left->FindAs<MovieClip>(QStringLiteral("UserImg"));
    const auto picture = holder ? holder->ChildAs<MovieClip>(QStringLiteral("UsrImg")) : nullptr;
    const Main* hub = Main::GetInstance();
    // Without a known last person there is no picture to ask for, and the row keeps its drawn one.
    if (!picture || !hub || card.GetLastPersonsFBID().isEmpty())
        return;
    // The address asks for the picture at the clip's Width and Height, while the loaded image is
    // fitted to its ContentBounds, because it is placed inside the clip.
    const QSizeF size(picture->Width(), picture->Height());
    ImageLoader::Options options;
    options.container = picture;
    options.size = picture->ContentBounds().size();
    options.stretch = ImageLoader::Stretch::Fill;
    options.position = picture->ContentBounds().topLeft();
    options.name = card.GetLastPersonsFBID() + QStringLiteral("pic");
    m_queueHostImages.Add(HOST_IMAGES_QUEUE, profile::Address(card.GetLastPersonsFBID(), size.toSize()),
                          std::move(options));
}

void DashboardUI::SearchDashboard(const QString& query)
{
    DashboardSessionEntry::List matches;
    // Both sides are put in lower case, so "birth" finds "Happy BIRTHDAY", at any place in the
    // name. An empty query brings back all cards.
    for (const DashboardSessionEntry::Ptr& card : AllCards())
        if (query.isEmpty() || card->SessionName().toLower().contains(query.toLower()))
            matches.push_back(card);
    // This call also stores the matches as the list for taps, so the replacement below has to come
    // after it.
    PopulateDashboardUI(matches, true);
    m_bSearchResultWasNull = matches.empty();
    // Nothing matched: taps are looked up among all cards again.
    if (m_bSearchResultWasNull)
        m_refAllSessionList = AllCards();
}

void DashboardUI::OnRefreshTheList()
{
    Main* hub = Main::GetInstance();
    if (!hub)
        return;
    // Every tap waits for the new list, which replaces this screen.
    hub->MaskTheScreen();
    hub->GetDashboardData();
}

DashboardSessionEntry::Ptr DashboardUI::GetDashboardEntryFromSSID(int sessionID) const
{
    for (const DashboardSessionEntry::Ptr& card : m_refAllSessionList)
        if (card->SessionID() == sessionID)
            return card;
    // An ID that is not in the current list gives null, and the tap handler then stops without
    // opening anything.
    return nullptr;
}

void DashboardUI::OnCardReleased(int sessionID)
{
    const DashboardSessionEntry::Ptr card = GetDashboardEntryFromSSID(sessionID);
    // The click is counted before the checks, so a tap that leads nowhere is counted too.
    if (auto* analytics = AnalyticsManager::GetInstance())
        analytics->OnDashboardItemClicked();
    Main* hub = Main::GetInstance();
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!card || !hub || !store)
        return;
    const QString& status = card->SessionStatus();
    // Active and published cards open alike. A status that is neither of these nor closed leaves
    // the tap without further effect.
    if (status == SessionDetailsData::SESSION_STATUS_ACTIVE || status == SessionDetailsData::SESSION_STATUS_PUBLISHED)
    {
        const EventEntry::Ptr& event = card->SessionEventEntry();
        if (!event)
            return;
        // An occasion that cannot start the experience keeps the user here, told so, not on an empty screen.
        if (!hub->CanLaunchEvent(event->EventID()))
            return hub->ShowNotificationsUI(NotificationsUI::ERROR_ICON, Main::OCCASION_UNAVAILABLE, true);
        // The event and session IDs go into the store before the state changes, because
        // ChangeStateToExperience is handed neither.
        store->SetSelectedEventID(event->EventID());
        store->SessionDetails()->SetSessionID(card->SessionID());
        hub->ChangeStateToExperience();
    }
    else if (status == SessionDetailsData::SESSION_STATUS_CLOSED)
    {
        hub->ShowNotificationsUI(NotificationsUI::INFO_ICON, CLOSED_CARD_NOTICE, true);
        // The session ID is stored before the mailing-list call, which takes no card of its own.
        store->SessionDetails()->SetSessionID(card->SessionID());
        hub->AddUserToMailingList();
    }
}

void DashboardUI::TearDown()
{
    // A refresh masks the screen until new data comes; the mask must not outlast the screen that
    // put it up.
    if (Main* hub = Main::GetInstance())
        hub->RemoveMaskFromScreen();
    // The search field goes before the clips, as its callbacks lead back into this screen and its
    // list.
    m_searchField.reset();
    RemoveCardList();
    m_refAllSessionList.clear();
    if (m_dashboardMC)
        m_dashboardMC->RemoveFromParent();
    m_dashboardMC.reset();
    m_emptyCards.reset();
    m_searchMC.reset();
    m_holder.reset();
    m_noSearchResults.reset();
}
