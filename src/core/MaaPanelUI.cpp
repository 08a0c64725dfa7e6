#include "core/MaaPanelUI.h"

#include "core/Main.h"
#include "core/Mothership.h"
#include "core/VozuRedaruv.h"
#include "core/ui/Layout.h"
#include "core/utilities/Art.h"
#include "core/utilities/Controls.h"
#include "managers/AnalyticsManager.h"
#include "managers/UtilitiesManager.h"
#include "platform/display/Bitmap.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrlQuery>

#include <cmath>

using namespace platform;

namespace
{
const QString PANEL = QStringLiteral("MaaPanelMC");
const QString BORDER = QStringLiteral("BGBorder");
const QString BODY = QStringLiteral("BlackMC");
const QString USER_NAME = QStringLiteral("Name");
const QString PICTURE_FRAME = QStringLiteral("ImgHolder");
const QString PICTURE_HOLDER = QStringLiteral("UsrImg");
const QString LOADED_PICTURE = QStringLiteral("LoadedPicture");
const QString BADGE = QStringLiteral("TFMC");
const QString BADGE_COUNT = QStringLiteral("Count");
const QString VERSION_NUMBER = QStringLiteral("VersionNumber");
constexpr double HIDDEN_BADGE = -1;
// The loaded picture keeps the rounded corners of the drawn holder it replaces, as a share of its side.
constexpr double PICTURE_CORNER_SHARE = 24.0 / 112.0;
constexpr double PERCENT = 100;

// The picture cut to the holder's rounded square, so that it sits in the drawn frame as the placeholder did.
QImage RoundedPicture(const QImage& picture, QSize size)
{
    QImage rounded(size, QImage::Format_ARGB32_Premultiplied);
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath corners;
    const double radius = size.width() * PICTURE_CORNER_SHARE;
    corners.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    painter.setClipPath(corners);
    // Filled as a photo is cropped: the shorter side fits, the longer one is cut evenly.
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawImage(QPointF((size.width() - scaled.width()) / 2.0, (size.height() - scaled.height()) / 2.0), scaled);
    return rounded;
}
} // namespace

void MaaPanelUI::Build()
{
    const double width = FullWidth();
    const double height = FullHeight();

    m_maaPanelMC = AddClip(PANEL);
    const auto border = controls::Part(m_maaPanelMC, BORDER);
    const auto body = controls::Part(m_maaPanelMC, BODY);
    // Whole pixels: the strip places the hub at the menu's width cut to whole pixels, and a fraction left over
    // would show as a sliver of the closed menu at the screen's edge.
    const double borderWidth = std::round(width * BORDER_WIDTH_RATIO);
    const double bodyWidth = std::floor(width * BODY_WIDTH_RATIO);
    if (border)
    {
        layout::Stretch(*border, borderWidth, height);
        border->SetPosition(0, 0);
    }
    if (body)
    {
        layout::Stretch(*body, bodyWidth, height);
        body->SetPosition(borderWidth, 0);
    }

    m_bodyWidth = bodyWidth;
    m_list = VerticalScrollerWithDefaultThrowProps::Create(QRectF(0, 0, bodyWidth, height));
    AddChild(m_list);
    m_list->SetX(borderWidth);

    m_itemUserName = AddRow(QStringLiteral("MenuUserItem"));
    m_itemHomeBtn =
        AddActionRow(QStringLiteral("MenuHomeItem"), &AnalyticsManager::MenuHomeClicked, &Mothership::OnHomeBtnClicked);
    m_itemMyCardsBtn = AddActionRow(QStringLiteral("MenuMyCardsItem"), &AnalyticsManager::MenuDashboardClicked,
                                    &Mothership::OnMyCardsBtnClicked);
    // The drawn badge holds a sample number; the row shows none until it is given the count.
    ChangeMyDashboardCardsCount(HIDDEN_BADGE);
    m_itemCodeBtn = AddActionRow(QStringLiteral("MenuCodeItem"), &AnalyticsManager::MenuCodeClicked,
                                 &Mothership::OnEnterCodeBtnClicked);
    m_itemShareBtn = AddActionRow(QStringLiteral("MenuShareItem"), &AnalyticsManager::MenuShareClicked,
                                  &Mothership::OnShareBtnClicked);
    m_itemPrivacyBtn = AddActionRow(QStringLiteral("MenuPrivacyItem"), nullptr, &Mothership::OnPrivacyBtnClicked);
    m_itemContactUsBtn = AddActionRow(QStringLiteral("MenuReportItem"), &AnalyticsManager::MenuFeedbackClicked,
                                      &Mothership::OnContactUsBtnClicked);
    m_itemLogOutBtn = AddActionRow(QStringLiteral("MenuLogOutItem"), nullptr, &Mothership::OnLogOutBtnClicked);
    m_itemUpdateBtn = AddRow(QStringLiteral("MenuVersionItem"));

    // Rows that all fit stay still; only a menu taller than the screen scrolls.
    if (m_list->AreItemsGoingOutOfBounds())
        m_list->EnableMovement();
}

MovieClip::Ptr MaaPanelUI::AddRow(const QString& clipName)
{
    auto row = art::Load(clipName);
    if (auto* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(*row, m_bodyWidth, PERCENT, true);
    m_list->AddItemToList(row, VerticalScrollerWithDefaultThrowProps::REG_POINT_TOP_LEFT, m_list->GetLastIndex());
    m_rowsByName[clipName] = row;
    return row;
}

MovieClip::Ptr MaaPanelUI::AddActionRow(const QString& clipName, Analytics analytics, Command command)
{
    auto row = AddRow(clipName);
    controls::OnRelease(*this, row,
                        [analytics, command]
                        {
                            if (analytics)
                                if (auto* tracker = AnalyticsManager::GetInstance())
                                    (tracker->*analytics)();
                            if (auto* document = Mothership::GetInstance())
                                (document->*command)();
                        });
    return row;
}

MovieClip::Ptr MaaPanelUI::Row(const QString& clipName) const
{
    const auto found = m_rowsByName.find(clipName);
    return found == m_rowsByName.end() ? nullptr : found->second;
}

void MaaPanelUI::UpdateMaaPanelUI()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store || !IsBuilt())
        return;
    const auto& user = store->LocalUserFBEntry();
    // A person's name is shown as it stands, never read as markup.
    controls::SetText(m_itemUserName, USER_NAME, user->FirstName() + QLatin1Char(' ') + user->LastName());
    controls::SetText(m_itemUpdateBtn, VERSION_NUMBER, store->AppXMLVersionNum());

    const auto holder = controls::Part(m_itemUserName, PICTURE_HOLDER);
    Main* hub = Main::GetInstance();
    if (!holder || !hub || user->ImageURL().isEmpty())
        return;
    // The holder's own size as drawn, whatever the row's scale.
    const QRectF drawn = holder->ContentBounds();
    const int side = static_cast<int>(drawn.width());
    QUrl address(user->ImageURL());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("width"), QString::number(side));
    query.addQueryItem(QStringLiteral("height"), QString::number(static_cast<int>(drawn.height())));
    address.setQuery(query);
    hub->LoadPicture(address, *this, [this](const QImage& picture) { ShowUserPicture(picture); });
}

void MaaPanelUI::ShowUserPicture(const QImage& picture)
{
    const auto holder = controls::Part(m_itemUserName, PICTURE_HOLDER);
    // A picture that did not load leaves the holder as it was.
    if (picture.isNull() || !holder)
        return;
    const QRectF drawn = holder->ContentBounds();
    // A newer picture goes in over the one before it.
    if (auto previous = holder->FindAs<Bitmap>(LOADED_PICTURE))
        holder->RemoveChild(previous.get());
    auto bitmap = Bitmap::Create(RoundedPicture(picture, drawn.size().toSize()));
    bitmap->SetName(LOADED_PICTURE);
    bitmap->SetPosition(drawn.x(), drawn.y());
    holder->AddChild(bitmap);
}

void MaaPanelUI::ChangeMyDashboardCardsCount(double count)
{
    if (!m_itemMyCardsBtn)
        return;
    const auto badge = m_itemMyCardsBtn->FindAs<MovieClip>(BADGE);
    if (!badge)
        return;
    if (count == HIDDEN_BADGE)
    {
        badge->SetVisible(false);
        return;
    }
    badge->SetVisible(true);
    controls::SetText(badge, BADGE_COUNT, QString::number(count));
}
