#include "platform/device/Sheet.h"

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace platform
{

namespace
{
constexpr double MARGIN = 36;
constexpr double CARD_RADIUS = 32;
constexpr double DIMMER_ALPHA = 0.62;
constexpr double SHADOW_OFFSET = 10;
constexpr double SHADOW_ALPHA = 0.25;
constexpr double ACCENT_HEIGHT = 8;
constexpr double ACCENT_WIDTH = 72;
constexpr double ACCENT_TOP = 14;
constexpr double OUTLINE_WIDTH = 3;
// The card is laid out on a stage this wide and scaled to the real one, as the app's screens are, so that a small
// stage gets a small card rather than one whose buttons run off its bottom.
constexpr double LAYOUT_WIDTH = Stage::ART_SIZE.width();
} // namespace

Sheet::Ptr Sheet::Create(QSizeF stageSize, const QString& title)
{
    auto sheet = std::make_shared<Sheet>(stageSize);
    sheet->SetName(QStringLiteral("sheet"));
    // The dimmer covers the whole stage and takes hits, so nothing under the sheet can be tapped while it shows.
    auto dimmer = Shape::Rect(0, 0, stageSize.width(), stageSize.height(), INK, DIMMER_ALPHA);
    dimmer->SetName(QStringLiteral("dimmer"));
    sheet->AddChild(dimmer);
    sheet->m_card = DisplayContainer::Create();
    sheet->m_card->SetName(QStringLiteral("card"));
    sheet->AddChild(sheet->m_card);
    sheet->AddTitle(title);
    sheet->m_body = DisplayContainer::Create();
    sheet->m_body->SetPosition(PADDING, sheet->m_titleHeight);
    sheet->m_card->AddChild(sheet->m_body);
    return sheet;
}

Sheet::Sheet(QSizeF stageSize) : m_stageSize(stageSize) {}

double Sheet::BodyWidth() const
{
    return LAYOUT_WIDTH - 2 * MARGIN - 2 * PADDING;
}

TextField::Ptr Sheet::MakeText(const QString& text, const QString& family, double size, bool bold, QColor color)
{
    auto field = TextField::Create();
    field->SetFontFamily(family);
    field->SetFontSize(size);
    field->SetBold(bold);
    field->SetColor(color);
    field->SetText(text);
    field->SetMouseEnabled(false);
    return field;
}

void Sheet::AddTitle(const QString& title)
{
    auto field = MakeText(title, TITLE_FONT, TITLE_SIZE, true, INK);
    field->SetFit(TextField::Fit::Wrap);
    field->SetBox(BodyWidth(), TITLE_SIZE);
    field->SetAutoHeight(true);
    field->SetPosition(PADDING, ACCENT_TOP + ACCENT_HEIGHT + PADDING / 2);
    field->SetName(QStringLiteral("title"));
    m_card->AddChild(field);
    m_titleHeight = field->Y() + field->Box().height() + GAP;
}

TextField::Ptr Sheet::AddParagraph(const QString& text, double y, QColor color, double size)
{
    auto field = MakeText(text, TEXT_FONT, size, false, color);
    field->SetFit(TextField::Fit::Wrap);
    field->SetBox(BodyWidth(), size);
    field->SetAutoHeight(true);
    field->SetY(y);
    m_body->AddChild(field);
    return field;
}

DisplayContainer::Ptr Sheet::MakeButton(const QString& label, Role role, double width, std::function<void()> tapped)
{
    auto button = DisplayContainer::Create();
    button->SetName(label);
    // The whole pill is one target: a tap on its label is a tap on the button.
    button->SetMouseChildren(false);
    auto pill = Shape::Create();
    const bool forward = role == Role::Forward;
    if (!forward)
        pill->LineStyle(OUTLINE_WIDTH, CORAL);
    pill->BeginFill(forward ? GREEN : CREAM);
    pill->DrawRoundRect(0, 0, width, TARGET_HEIGHT, TARGET_HEIGHT / 2);
    button->AddChild(pill);
    auto text = MakeText(label, TITLE_FONT, BUTTON_TEXT_SIZE, true, forward ? WHITE : CORAL);
    text->SetBox(width, TARGET_HEIGHT);
    text->SetAlign(TextField::Align::Center);
    button->AddChild(text);
    if (!forward && !m_back)
        m_back = tapped;
    button->AddListener(Events::CLICK, *button, [tapped = std::move(tapped)](Event&) { tapped(); });
    return button;
}

bool Sheet::TakeBackKey()
{
    if (!m_back)
        return false;
    // The button's action may close the sheet and let go of it.
    const auto keepAlive = std::static_pointer_cast<Sheet>(shared_from_this());
    const auto back = m_back;
    back();
    return true;
}

Sheet::Ptr Sheet::Topmost(const DisplayContainer& stage)
{
    const auto& children = stage.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto sheet = std::dynamic_pointer_cast<Sheet>(*it))
            return sheet;
    return nullptr;
}

void Sheet::Finish()
{
    const double cardWidth = LAYOUT_WIDTH - 2 * MARGIN;
    const double bodyHeight = m_body->NumChildren() ? m_body->ContentBounds().bottom() : 0;
    const double cardHeight = m_titleHeight + bodyHeight + PADDING;
    auto background = Shape::Create();
    background->SetName(QStringLiteral("cardBackground"));
    background->BeginFill(INK, SHADOW_ALPHA);
    background->DrawRoundRect(0, SHADOW_OFFSET, cardWidth, cardHeight, CARD_RADIUS);
    background->BeginFill(CREAM);
    background->DrawRoundRect(0, 0, cardWidth, cardHeight, CARD_RADIUS);
    // A small tangerine handle at the top, as sheets on a phone have.
    background->BeginFill(TANGERINE);
    background->DrawRoundRect((cardWidth - ACCENT_WIDTH) / 2, ACCENT_TOP, ACCENT_WIDTH, ACCENT_HEIGHT,
                              ACCENT_HEIGHT / 2);
    m_card->AddChildAt(background, 0);
    // As wide as the stage allows, and never taller than it.
    const double scale =
        std::min(m_stageSize.width() / LAYOUT_WIDTH, m_stageSize.height() / (cardHeight + SHADOW_OFFSET + 2 * MARGIN));
    m_card->SetScale(scale);
    m_card->SetPosition((m_stageSize.width() - cardWidth * scale) / 2,
                        std::max(MARGIN * scale, (m_stageSize.height() - cardHeight * scale) / 2));
}

} // namespace platform
