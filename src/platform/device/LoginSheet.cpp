/*
 * Builds the card a person logs in from and turns a tap or typed text into one of three signals:
 * picked with an id, typed with a name, or cancelled. The constructor stacks the content
 * downwards, each helper taking the y it starts at and returning the y it ends at. Pictures are
 * not fetched here: AddPeople keeps an empty bitmap for each shown id, and SetPicture fills it
 * when the image arrives. The signals leave the sheet open, so the listener has to take it off the
 * stage.
 */
#include "platform/device/LoginSheet.h"

#include "platform/display/Shape.h"

#include <QPainter>
#include <QPainterPath>

namespace platform
{

namespace
{
constexpr int COLUMNS = 2;
constexpr double TILE_RADIUS = 20;
constexpr double TILE_INSET = 12;
constexpr double BADGE_HEIGHT = 40;
constexpr double BADGE_WIDTH = 220;
constexpr double BADGE_TEXT_SIZE = 22;
constexpr double LOGIN_BUTTON_WIDTH = 150;
constexpr double FIELD_INSET = 20;
// Pictures are drawn at twice their size on the stage so that they stay sharp on a dense screen.
constexpr int PICTURE_DENSITY = 2;

const QColor TILE_EDGE{0xE8, 0xDC, 0xC8};
constexpr double FOCUS_EDGE_WIDTH = 3;

// Also redraws a tile that is already drawn, which is how the name field's frame changes with
// focus. Clear() comes first, or the thin and the thick outline would pile up in one shape.
void DrawTile(Shape& tile, double width, double height, QColor edge, double edgeWidth)
{
    tile.Clear();
    tile.LineStyle(edgeWidth, edge);
    tile.BeginFill(Sheet::WHITE);
    tile.DrawRoundRect(0, 0, width, height, TILE_RADIUS);
}

Shape::Ptr Tile(double width, double height)
{
    auto tile = Shape::Create();
    DrawTile(*tile, width, height, TILE_EDGE, 1);
    return tile;
}
} // namespace

LoginSheet::LoginSheet(QSizeF stageSize, const QList<Person>& people)
    : m_sheet(Sheet::Create(stageSize, QStringLiteral("Choose who you are")))
{
    m_sheet->SetName(QStringLiteral("loginSheet"));
    auto& body = m_sheet->Body();

    auto badge = DisplayContainer::Create();
    auto pill = Shape::Create();
    pill->BeginFill(Sheet::TANGERINE);
    pill->DrawRoundRect(0, 0, BADGE_WIDTH, BADGE_HEIGHT, BADGE_HEIGHT / 2);
    badge->AddChild(pill);
    auto badgeText =
        Sheet::MakeText(QStringLiteral("LOCAL ACCOUNT"), Sheet::TITLE_FONT, BADGE_TEXT_SIZE, true, Sheet::INK);
    badgeText->SetBox(BADGE_WIDTH, BADGE_HEIGHT);
    badgeText->SetAlign(TextField::Align::Center);
    badge->AddChild(badgeText);
    badge->SetMouseChildren(false);
    body.AddChild(badge);

    auto note = m_sheet->AddParagraph(QStringLiteral("These are the people of this computer's people service. "
                                                     "Pick one, or type a name. No password is needed."),
                                      BADGE_HEIGHT + Sheet::GAP);
    note->SetName(QStringLiteral("note"));
    double y = note->Y() + note->Box().height() + Sheet::GAP * 2;
    y = AddPeople(people, y);
    y = AddNameRow(y + Sheet::GAP * 2);
    // MakeButton only builds the button, unlike AddParagraph, so it has to be placed and added
    // here. As the sheet's first Back button it also lends its action to the back key.
    auto cancel = m_sheet->MakeButton(QStringLiteral("Cancel"), Sheet::Role::Back, m_sheet->BodyWidth(),
                                      [this] { m_cancelled.Emit(); });
    cancel->SetY(y + Sheet::GAP * 2);
    body.AddChild(cancel);
    // Has to stay last: the card's height is taken from the body's bounds at this moment, so a
    // child added later would not be counted in.
    m_sheet->Finish();
}

double LoginSheet::AddPeople(const QList<Person>& people, double y)
{
    const double tileWidth = (m_sheet->BodyWidth() - Sheet::GAP) / COLUMNS;
    const double tileHeight = Sheet::TARGET_HEIGHT;
    double bottom = y;
    for (qsizetype i = 0; i < std::min<qsizetype>(people.size(), PEOPLE_SHOWN); ++i)
    {
        const Person& person = people[i];
        auto row = DisplayContainer::Create();
        row->SetName(QStringLiteral("person:") + person.id);
        row->SetMouseChildren(false);
        row->AddChild(Tile(tileWidth, tileHeight));
        // The pale disc lies exactly under the picture and is what shows until one arrives, or for
        // good when none does.
        auto placeholder = Shape::Create();
        placeholder->BeginFill(Sheet::TANGERINE, 0.35);
        const double side = PICTURE_SIDE;
        const double inset = (tileHeight - side) / 2;
        placeholder->DrawCircle(inset + side / 2, tileHeight / 2, side / 2);
        row->AddChild(placeholder);
        auto picture = Bitmap::Create();
        picture->SetPosition(inset, inset);
        // SetPicture delivers 112 pixels a side, which this halves to the 56 the row has room for.
        picture->SetScale(1.0 / PICTURE_DENSITY);
        row->AddChild(picture);
        m_pictures[person.id] = picture;
        auto name = Sheet::MakeText(person.name, Sheet::TEXT_FONT, Sheet::TEXT_SIZE, true, Sheet::INK);
        name->SetFit(TextField::Fit::Ellipsis);
        name->SetX(inset * 2 + side);
        name->SetBox(tileWidth - name->X() - TILE_INSET, tileHeight);
        row->AddChild(name);
        const int column = static_cast<int>(i % COLUMNS);
        const int line = static_cast<int>(i / COLUMNS);
        row->SetPosition(column * (tileWidth + Sheet::GAP), y + line * (tileHeight + Sheet::GAP / 2));
        row->AddListener(Events::CLICK, *this, [this, id = person.id](Event&) { m_picked.Emit(id); });
        m_sheet->Body().AddChild(row);
        bottom = row->Y() + tileHeight;
    }
    return bottom;
}

double LoginSheet::AddNameRow(double y)
{
    auto& body = m_sheet->Body();
    auto label = m_sheet->AddParagraph(QStringLiteral("Or type a name"), y, Sheet::INK);
    label->SetFontFamily(Sheet::TITLE_FONT);
    label->SetBold(true);
    y += label->Box().height() + Sheet::GAP / 2;

    // What the button and one gap leave of the body: 504 - 150 - 16 = 338, so the button begins at
    // 354.
    const double fieldWidth = m_sheet->BodyWidth() - LOGIN_BUTTON_WIDTH - Sheet::GAP;
    auto frame = Tile(fieldWidth, Sheet::TARGET_HEIGHT);
    frame->SetY(y);
    frame->SetMouseEnabled(false);
    body.AddChild(frame);
    m_nameField = TextField::Create();
    m_nameField->SetName(QStringLiteral("nameField"));
    m_nameField->SetFontFamily(Sheet::TEXT_FONT);
    m_nameField->SetFontSize(Sheet::TEXT_SIZE);
    m_nameField->SetColor(Sheet::INK);
    m_nameField->SetFit(TextField::Fit::Ellipsis);
    m_nameField->SetInput(true);
    m_nameField->SetMaxChars(NAME_MAX_CHARS);
    m_nameField->SetPlaceholder(QStringLiteral("Your name"));
    m_nameField->SetBox(fieldWidth - 2 * FIELD_INSET, Sheet::TARGET_HEIGHT);
    m_nameField->SetPosition(FIELD_INSET, y);
    m_nameField->AddListener(Events::SOFT_KEYBOARD_DEACTIVATE, *this, [this](Event&) { SubmitTypedName(); });
    // The frame lights up in tangerine while the field takes typing.
    m_nameField->AddListener(Events::FOCUS_IN, *this,
                             [frame, fieldWidth](Event&) {
                                 DrawTile(*frame, fieldWidth, Sheet::TARGET_HEIGHT, Sheet::TANGERINE, FOCUS_EDGE_WIDTH);
                             });
    m_nameField->AddListener(Events::FOCUS_OUT, *this,
                             [frame, fieldWidth](Event&)
                             { DrawTile(*frame, fieldWidth, Sheet::TARGET_HEIGHT, TILE_EDGE, 1); });
    body.AddChild(m_nameField);

    auto login = m_sheet->MakeButton(QStringLiteral("Log in"), Sheet::Role::Forward, LOGIN_BUTTON_WIDTH,
                                     [this] { SubmitTypedName(); });
    login->SetPosition(fieldWidth + Sheet::GAP, y);
    body.AddChild(login);
    return y + Sheet::TARGET_HEIGHT;
}

void LoginSheet::SubmitTypedName()
{
    // Trims the ends and folds inner runs of white space, so "  Red   Fox " goes out as "Red Fox".
    // A blank field emits nothing and leaves the sheet waiting.
    const QString name = m_nameField->Text().simplified();
    if (!name.isEmpty())
        m_typed.Emit(name);
}

// An id without a row, such as one past the twelve shown, and a null image are both ignored, so
// the disc stays.
void LoginSheet::SetPicture(const QString& personId, const QImage& picture)
{
    const auto found = m_pictures.find(personId);
    if (found == m_pictures.end() || picture.isNull())
        return;
    const int side = PICTURE_SIDE * PICTURE_DENSITY;
    // The corners outside the circle must stay see-through, hence a format with alpha and the
    // transparent fill; a new QImage starts with undefined pixels.
    QImage round(side, side, QImage::Format_ARGB32_Premultiplied);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(circle);
    painter.drawImage(QRectF(0, 0, side, side), picture);
    painter.end();
    found->second->SetImage(round);
}

} // namespace platform
