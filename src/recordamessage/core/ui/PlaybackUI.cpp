/*
 * Runs the screen on which a recorded message is replayed, stepped through, liked, answered and
 * shared. Build finds the parts of one drawn clip, lays them out, wires the taps and ends in the
 * look for a message that is not playing; taps then switch between that look and the playing one.
 * The session card in the store is the source for likes and, until a scene stands, for the author.
 * Taps go to the controller, whose answers about likes come back through OnSessionLiked,
 * OnSessionUnliked and OnLikeRequestFailed, and each of these draws the likes afresh from the
 * card.
 */
#include "recordamessage/core/ui/PlaybackUI.h"

#include "core/Main.h"
#include "core/VozuRedaruv.h"
#include "core/ui/Layout.h"
#include "core/ui/share/SharePanelUI.h"
#include "core/utilities/Art.h"
#include "core/utilities/Controls.h"
#include "managers/AnalyticsManager.h"
#include "managers/UtilitiesManager.h"
#include "recordamessage/core/RecordAMessageMain.h"
#include "recordamessage/core/SceneRenderer.h"

#include <QUrl>

using namespace platform;

namespace recordamessage
{

namespace
{
constexpr double FULL_PERCENT = 100;

// The percentage is taken of the given length, and the last argument, false, makes that length a
// height; the calls that fit a width pass true. With no utilities manager the node keeps the size
// it was drawn at.
void ScaleToHeight(DisplayObject& node, double height)
{
    if (const UtilitiesManager* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(node, height, FULL_PERCENT, false);
}

// A control that is hidden takes no tap either.
void ShowControl(const DisplayObject::Ptr& control, bool shown)
{
    if (!control)
        return;
    control->SetVisible(shown);
    control->SetMouseEnabled(shown);
}

// The pointer is borrowed from the store and is null when there is no store or no current card.
// Callers fetch it anew and use it within one call, so a change of card is picked up at the next
// call.
SessionData* CurrentCard()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    return store ? store->CurrentSessionData().get() : nullptr;
}

RecordAMessageMain* Controller()
{
    return RecordAMessageMain::GetInstance();
}
} // namespace

void PlaybackUI::OnGameUpdate(int /*step*/) {}

// Building.

void PlaybackUI::Build()
{
    m_playbackMC = AddClip(QStringLiteral("PlaybackMC"));
    const Main* hub = Main::GetInstance();
    // The clip's origin is the middle of the screen's width, just under the header. So x runs from
    // minus half the width to plus half in the layout below, and y has the header's height taken
    // off.
    m_playbackMC->SetPosition(FullWidth() / 2, hub ? hub->GetHeaderHeight() : 0);
    m_messageNav = controls::Part(m_playbackMC, QStringLiteral("MessageNav"));
    m_prevMessage = controls::Part(m_messageNav, QStringLiteral("PrevMessage"));
    m_nextMessage = controls::Part(m_messageNav, QStringLiteral("NextMessage"));
    m_usrImg = controls::Part(m_messageNav, QStringLiteral("UsrImg"));
    m_replayBtn = controls::Part(m_playbackMC, QStringLiteral("ReplayBtn"));
    m_stopBtn = controls::Part(m_playbackMC, QStringLiteral("StopBtn"));
    m_refreshBtn = controls::Part(m_playbackMC, QStringLiteral("RefreshBtn"));
    m_refreshMsg = controls::Part(m_playbackMC, QStringLiteral("RefreshMsg"));
    m_likeCounter = controls::Part(m_playbackMC, QStringLiteral("LikeCounter"));
    m_likeBtn = controls::Part(m_playbackMC, QStringLiteral("LikeBtn"));
    m_lstLikesMC = controls::Part(m_playbackMC, QStringLiteral("LstLikesMC"));
    // The parts must be found before this, and the likes list built after it, since the list takes
    // its area from the laid-out holder.
    LayOut();

    ShowLikesCount();
    WireControls();
    ShowControl(m_stopBtn, false);
    ShowControl(m_refreshBtn, false);
    ShowControl(m_refreshMsg, false);
    BuildLikesList();
    ShowOwnLike();
    ShowEndLook();
}

// Looks for the local user among the card's likes and lets the matching answer handler set the
// button, the count and the list. Without a card or a store the message counts as not liked.
void PlaybackUI::ShowOwnLike()
{
    bool liked = false;
    const SessionData* card = CurrentCard();
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (card && store)
        for (const auto& like : card->SessionLikeData())
            liked = liked || like->FBID() == store->LocalUserFBEntry()->FBID();
    if (liked)
        OnSessionLiked();
    else
        OnSessionUnliked();
}

void PlaybackUI::OnLikeRequestFailed()
{
    // The card's likes are as before the tap, and so the button goes back to its look then and takes taps again.
    if (IsBuilt())
        ShowOwnLike();
}

// The order matters. The action bar comes before the popup, which is placed by the like counter
// standing in that bar, and the refresh button comes before its message, which is placed by the
// button's bounds.
void PlaybackUI::LayOut()
{
    LayOutMessageNav();
    LayOutActionBar();
    const double H = FullHeight();
    const double barTop = H - (m_playbackMC->Y()) - BAR_HEIGHT * H;
    if (m_replayBtn)
    {
        ScaleToHeight(*m_replayBtn, REPLAY_HEIGHT * H);
        layout::PlaceCentre(*m_replayBtn, 0, REPLAY_CENTRE * H);
    }
    // Both buttons take the same spot above the bar's left end. They can share it because the
    // playing look shows just the stop button and the end look just the refresh button.
    for (const auto& button : {m_stopBtn, m_refreshBtn})
    {
        if (!button)
            continue;
        ScaleToHeight(*button, SMALL_BUTTON_HEIGHT * H);
        layout::PlaceTopLeft(*button, -FullWidth() / 2 + EDGE_MARGIN, barTop - EDGE_MARGIN - button->Height());
    }
    if (m_refreshMsg && m_refreshBtn)
    {
        ScaleToHeight(*m_refreshMsg, REFRESH_MESSAGE_HEIGHT * H);
        const QRectF refresh = m_refreshBtn->BoundsIn(m_playbackMC.get());
        layout::PlaceTopLeft(*m_refreshMsg, refresh.right() + NOTICE_GAP,
                             refresh.center().y() - m_refreshMsg->Height() / 2);
    }
    LayOutLikesPopup();
}

void PlaybackUI::LayOutMessageNav()
{
    if (!m_messageNav)
        return;
    const double W = FullWidth();
    const double H = FullHeight();
    m_messageNav->SetPosition(0, MESSAGE_NAV_TOP * H);
    const double matteHeight = BAR_HEIGHT * H;
    if (const auto matte = controls::Part(m_messageNav, QStringLiteral("matteMC")))
    {
        layout::Stretch(*matte, W, matteHeight);
        layout::PlaceTopLeft(*matte, -W / 2, 0);
    }
    if (const auto picture = controls::Part(m_messageNav, QStringLiteral("ImgHolder")))
    {
        ScaleToHeight(*picture, AUTHOR_PICTURE_HEIGHT * H);
        picture->SetPosition(0, 0);
    }
    if (const auto name = controls::Part(m_messageNav, QStringLiteral("TFMC")))
    {
        ScaleToHeight(*name, matteHeight);
        layout::PlaceCentre(*name, 0, matteHeight / 2);
    }
    if (m_prevMessage)
    {
        // Scaling has to come before placing, because the right-hand arrow is placed by its own
        // scaled width: on a screen 400 wide, an arrow 60 wide starts at 200 - 60 = 140 and ends
        // at the edge.
        ScaleToHeight(*m_prevMessage, matteHeight);
        layout::PlaceTopLeft(*m_prevMessage, -W / 2, 0);
    }
    if (m_nextMessage)
    {
        ScaleToHeight(*m_nextMessage, matteHeight);
        layout::PlaceTopLeft(*m_nextMessage, W / 2 - m_nextMessage->Width(), 0);
    }
}

void PlaybackUI::LayOutActionBar()
{
    const auto bar = controls::Part(m_playbackMC, QStringLiteral("ActionBar"));
    if (!bar)
        return;
    const double W = FullWidth();
    const double H = FullHeight();
    const double barHeight = BAR_HEIGHT * H;
    // Puts the bar's lower edge on the bottom of the screen, in the clip's coordinates. With a
    // screen 1000 high, a header of 80 and a bar of 100, y is 1000 - 80 - 100 = 820, which is 900
    // from the top of the screen.
    bar->SetPosition(0, H - m_playbackMC->Y() - barHeight);
    if (const auto black = controls::Part(bar, QStringLiteral("BlackMC")))
    {
        layout::Stretch(*black, W, barHeight);
        layout::PlaceTopLeft(*black, -W / 2, 0);
    }
    if (m_likeCounter)
    {
        ScaleToHeight(*m_likeCounter, barHeight);
        layout::PlaceTopLeft(*m_likeCounter, -W / 2 + EDGE_MARGIN, 0);
    }
    if (const auto buttons = controls::Part(bar, QStringLiteral("ActionButtons")))
    {
        ScaleToHeight(*buttons, barHeight);
        layout::PlaceTopLeft(*buttons, W / 2 - EDGE_MARGIN - buttons->Width(), 0);
    }
}

void PlaybackUI::LayOutLikesPopup()
{
    if (!m_lstLikesMC || !m_likeCounter)
        return;
    const QRectF counter = m_likeCounter->BoundsIn(m_playbackMC.get());
    // The popup's origin is the counter's top left corner, so its parts below have negative y and
    // stand above the counter.
    m_lstLikesMC->SetPosition(counter.left(), counter.top());
    const auto arrow = controls::Part(m_lstLikesMC, QStringLiteral("ArrowMC"));
    const auto body = controls::Part(m_lstLikesMC, QStringLiteral("BlackMC"));
    const auto holder = controls::Part(m_lstLikesMC, QStringLiteral("Holder"));
    if (!arrow || !body || !holder)
        return;
    const double bodyWidth = counter.width();
    const double bodyHeight = LIKES_BODY_HEIGHT * FullHeight();
    if (const UtilitiesManager* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(*arrow, bodyWidth, LIKES_ARROW_WIDTH * FULL_PERCENT, true);
    // The arrow hangs from the body's lower edge, its tip on the counter.
    layout::PlaceTopLeft(*arrow, (bodyWidth - arrow->Width()) / 2, -arrow->Height());
    layout::Stretch(*body, bodyWidth, bodyHeight);
    // The added 1 lets body and arrow overlap by one unit, so no gap shows between them. With an
    // arrow 20 high and a body 200 high the body runs from -219 to -19, while the arrow starts at
    // -20.
    const double bodyTop = -arrow->Height() - bodyHeight + 1;
    layout::PlaceTopLeft(*body, 0, bodyTop);
    layout::Stretch(*holder, LIST_WIDTH * bodyWidth, LIST_HEIGHT * bodyHeight);
    layout::PlaceTopLeft(*holder, LIST_LEFT * bodyWidth, bodyTop + LIST_TOP * bodyHeight);
}

// The controller and the hub are looked up at each tap and not kept, so a tap that finds none does
// nothing.
void PlaybackUI::WireControls()
{
    controls::OnRelease(*this, m_replayBtn, [this] { OnReplayClicked(); });
    controls::OnRelease(*this, m_stopBtn, [this] { OnStopClicked(); });
    controls::OnRelease(*this, m_prevMessage,
                        []
                        {
                            if (RecordAMessageMain* controller = Controller())
                                controller->GoToPreviousMessage();
                        });
    controls::OnRelease(*this, m_nextMessage,
                        []
                        {
                            if (RecordAMessageMain* controller = Controller())
                                controller->GoToNextMessage();
                        });
    controls::OnRelease(*this, m_refreshBtn,
                        []
                        {
                            if (RecordAMessageMain* controller = Controller())
                                controller->RefreshClickedOnPlayback();
                        });
    controls::OnRelease(*this, controls::Part(m_playbackMC, QStringLiteral("ReplyBtn")), [this] { OnReplyClicked(); });
    controls::OnRelease(*this, controls::Part(m_playbackMC, QStringLiteral("ShareBtn")),
                        []
                        {
                            if (Main* hub = Main::GetInstance())
                                hub->ShowSharePanel(SharePanelUI::PLAYBACK_SHARE);
                        });
    controls::OnClick(*this, m_likeCounter, [this] { ToggleLikesList(); });
    controls::OnClick(*this, m_likeBtn, [this] { OnLikeClicked(); });
}

// The likes.

void PlaybackUI::BuildLikesList()
{
    if (!m_lstLikesMC)
        return;
    m_lstLikesMC->SetVisible(false);
    const auto holder = controls::Part(m_lstLikesMC, QStringLiteral("Holder"));
    if (!holder)
        return;
    holder->SetVisible(false);
    // The holder is never seen; it only marks the area for the rows. Its bounds are taken in this
    // screen's coordinates because the scroller is added to the screen itself and not to the popup
    // clip.
    m_rectListArea = holder->BoundsIn(this);
    m_likesList = ThrowPropsVerticalScroller::Create(m_rectListArea.x(), m_rectListArea.y(), m_rectListArea.width(),
                                                     m_rectListArea.height());
    AddChild(m_likesList);
    m_likesList->SetVisible(false);
    FillLikesList();
}

// Makes the list again from the card at each change of likes. The old rows go before the card is
// checked, so that without a card the list is left empty and not out of date.
void PlaybackUI::FillLikesList()
{
    if (!m_likesList)
        return;
    m_likesList->RemoveItemsOnly();
    const SessionData* card = CurrentCard();
    if (!card)
        return;
    for (const auto& like : card->SessionLikeData())
    {
        const auto row = art::Load(QStringLiteral("LikesListItem"));
        if (const UtilitiesManager* utilities = UtilitiesManager::GetInstance())
            utilities->ScaleMovieClip(*row, m_rectListArea.width(), FULL_PERCENT, true);
        controls::SetText(row, QStringLiteral("Name"), ListedName(like->FirstName(), like->LastName()));
        m_likesList->addItemToList(row, false, true);
    }
    // One scroller gets one mask, added at the first fill that has a card; later fills keep it.
    if (!m_bLikesListMasked)
    {
        m_likesList->AddMask();
        m_bLikesListMasked = true;
    }
}

// Gives the first name and the initial of the last, so Ann Smith is listed as "Ann S."
QString PlaybackUI::ListedName(const QString& firstName, const QString& lastName)
{
    // A letter outside the basic plane takes two code units; it is never cut in half.
    const int initialLength = !lastName.isEmpty() && lastName.at(0).isHighSurrogate() ? 2 : 1;
    return firstName + QLatin1Char(' ') + lastName.left(initialLength) + QLatin1Char('.');
}

// The popup's own visibility is the state that is flipped. The scroller is not its child and would
// stay behind if it were not switched along with it.
void PlaybackUI::ToggleLikesList()
{
    if (!m_lstLikesMC)
        return;
    const bool shown = !m_lstLikesMC->Visible();
    m_lstLikesMC->SetVisible(shown);
    if (m_likesList)
        m_likesList->SetVisible(shown);
}

void PlaybackUI::ShowLikesCount()
{
    const SessionData* card = CurrentCard();
    const auto count = card ? card->SessionLikeData().size() : 0;
    controls::SetText(m_likeCounter, QStringLiteral("LikesCounter"), QString::number(count) + LIKES_SUFFIX);
}

// State and frame are passed separately because a waiting button has no frame of its own: it wears
// the look of the answer it hopes for. The state is kept even where the button is absent.
void PlaybackUI::ShowLikeState(LikeState state, int frame)
{
    m_likeState = state;
    if (!m_likeBtn)
        return;
    m_likeBtn->GotoAndStop(frame);
    m_likeBtn->SetMouseEnabled(state != LikeState::Waiting);
}

// The count and the rows are read from the card, so the card must already hold the new like when
// this is called. The same order holds for a like taken back.
void PlaybackUI::OnSessionLiked()
{
    if (!IsBuilt())
        return;
    ShowLikeState(LikeState::Liked, LIKED_FRAME);
    ShowLikesCount();
    FillLikesList();
}

void PlaybackUI::OnSessionUnliked()
{
    if (!IsBuilt())
        return;
    ShowLikeState(LikeState::NotLiked, NOT_LIKED_FRAME);
    ShowLikesCount();
    FillLikesList();
}

void PlaybackUI::OnLikeClicked()
{
    // Until the answer comes, the button shows what the tap asked for and takes no further tap.
    if (m_likeState == LikeState::Waiting)
        return;
    const bool like = m_likeState == LikeState::NotLiked;
    // Waiting is set before the controller is told, so an answer that came during that call would
    // not be overwritten. From NotLiked the button shows the liked frame at once; OnSessionLiked
    // then settles it, or OnLikeRequestFailed puts back the look that the card's likes call for.
    ShowLikeState(LikeState::Waiting, like ? LIKED_FRAME : NOT_LIKED_FRAME);
    RecordAMessageMain* controller = Controller();
    AnalyticsManager* analytics = AnalyticsManager::GetInstance();
    if (like)
    {
        if (controller)
            controller->OnLikeButtonClicked();
        if (analytics)
            analytics->OnLikeClicked();
        return;
    }
    if (controller)
        controller->OnUnlikeButtonClicked();
    if (analytics)
        analytics->OnUnlikeClicked();
}

// The looks and the other controls.

void PlaybackUI::ShowPlayLook()
{
    ShowControl(m_stopBtn, true);
    ShowControl(m_replayBtn, false);
    ShowControl(m_refreshBtn, false);
    ShowControl(m_prevMessage, true);
    ShowControl(m_nextMessage, true);
    ShowControl(m_refreshMsg, false);
}

// The author shown goes back to that of the first message, since a replay starts from there.
void PlaybackUI::ShowEndLook()
{
    ShowControl(m_stopBtn, false);
    ShowControl(m_replayBtn, true);
    ShowControl(m_refreshBtn, true);
    ShowControl(m_prevMessage, false);
    ShowControl(m_nextMessage, false);
    ShowFirstAuthor();
}

void PlaybackUI::ShowReplayPlaybackUI()
{
    if (IsBuilt())
        ShowEndLook();
}

void PlaybackUI::OnReplayClicked()
{
    ShowPlayLook();
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance(); analytics && store)
        analytics->OnPlayBackPlayClicked(store->SelectedMoodEntry()->MoodID());
    if (RecordAMessageMain* controller = Controller())
        controller->ReplayPlayback(0);
}

void PlaybackUI::OnStopClicked()
{
    // The end look comes first, so the first author is read from the scene before the controller
    // is told to stop.
    ShowEndLook();
    if (RecordAMessageMain* controller = Controller())
        controller->StopPlayback();
}

void PlaybackUI::OnReplyClicked()
{
    const SessionData* card = CurrentCard();
    // The mood reported is the card's own, whereas a replay reports the mood selected in the
    // store.
    if (AnalyticsManager* analytics = AnalyticsManager::GetInstance(); analytics && card)
        analytics->OnPlayBackRecordAgainClicked(card->MoodID());
    if (RecordAMessageMain* controller = Controller())
        controller->SwitchToCharacterSelectionState();
}

void PlaybackUI::ShowRefreshMessageTF(const QString& text)
{
    if (!IsBuilt() || !m_refreshMsg)
        return;
    m_refreshMsg->SetVisible(true);
    controls::SetText(m_refreshMsg, QStringLiteral("RefreshMsgTF"), text);
}

// The author.

void PlaybackUI::SetUserName(const QString& name, const QString& fbid, int /*index*/)
{
    if (IsBuilt())
        ShowAuthor(name, fbid);
}

void PlaybackUI::ShowFirstAuthor()
{
    // Once the scene stands it knows which messages it plays; the first of those is the card's first message here.
    const RecordAMessageMain* controller = Controller();
    const SceneRenderer* scene = controller ? controller->Scene() : nullptr;
    if (scene && scene->IsSceneBuilt())
        if (const auto author = scene->FirstAuthor())
            return ShowAuthor(author->first, author->second);
    const SessionData* card = CurrentCard();
    // With no recordings there is no author to name, and the name and picture stay as they are.
    if (!card || card->RecordingWrapper()->ListOfSoloRecordings()->empty())
        return;
    const auto& first = card->RecordingWrapper()->ListOfSoloRecordings()->front();
    ShowAuthor(first->FirstName() + QLatin1Char(' ') + first->LastName(), first->FBID());
}

// The name changes at once, while the picture follows when it has loaded. For the same person the
// old picture stays in the frame until the new one replaces it, so the face does not flicker.
void PlaybackUI::ShowAuthor(const QString& name, const QString& fbid)
{
    controls::SetText(m_messageNav, QStringLiteral("Name"), name.toUpper());
    const Main* hub = Main::GetInstance();
    if (!m_usrImg || !hub)
        return;
    // Another person's face must not stand beside this name, even for the moment until the new picture arrives.
    if (fbid != m_strPictureFBID)
        while (const auto old = m_usrImg->ChildByName(PICTURE_NAME))
            m_usrImg->RemoveChild(old.get());
    m_strPictureFBID = fbid;
    // An earlier author's picture still waiting in the queue must not arrive after this one and
    // take its place.
    m_imageLoader.CancelQueue(PICTURE_QUEUE);
    const double width = m_usrImg->Width();
    const double height = m_usrImg->Height();
    ImageLoader::Options options;
    options.container = m_usrImg;
    options.size = QSizeF(width, height);
    options.stretch = ImageLoader::Stretch::Fill;
    options.position = QPointF(0, 0);
    options.name = PICTURE_NAME;
    options.done = [weakFrame = std::weak_ptr<MovieClip>(m_usrImg)](const Bitmap::Ptr& bitmap, const QVariant&)
    {
        // The newest picture stays; one shown before it goes.
        const auto frame = weakFrame.lock();
        if (!frame)
            return;
        // The loop walks a copy of the children, because RemoveChild changes the frame's own list.
        for (const auto& child : std::vector<DisplayObject::Ptr>(frame->Children()))
            if (child != bitmap && child->Name() == PICTURE_NAME)
                frame->RemoveChild(child.get());
    };
    m_imageLoader.Add(PICTURE_QUEUE, ProfilePictureURL(hub->Settings().profilePictureUrl, fbid, width, height),
                      std::move(options));
    m_imageLoader.StartQueue(PICTURE_QUEUE);
}

// Slashes at the end of the service address are dropped so that exactly one stands before the id.
// An id of 12/3 is encoded as 12%2F3 and so cannot add a path segment; at 50 by 50 the address
// ends in /12%2F3/picture?width=50&height=50.
QUrl PlaybackUI::ProfilePictureURL(const QUrl& service, const QString& fbid, double width, double height)
{
    QString base = service.toString();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // The id comes from the server: it is one path segment, whatever it holds.
    return QUrl(base + QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(fbid)) +
                    QStringLiteral("/picture?width=") + QString::number(width) + QStringLiteral("&height=") +
                    QString::number(height),
                QUrl::StrictMode);
}

// Removal.

void PlaybackUI::TearDown()
{
    // Loads still queued are dropped before the parts they were meant for are let go.
    m_imageLoader.CancelQueue(PICTURE_QUEUE);
    m_likesList.reset();
    m_lstLikesMC.reset();
    m_playbackMC.reset();
    // The next Build makes a new scroller, which needs a mask of its own, and a new picture frame,
    // for which no person's picture has been asked yet.
    m_bLikesListMasked = false;
    m_strPictureFBID.clear();
}

} // namespace recordamessage
