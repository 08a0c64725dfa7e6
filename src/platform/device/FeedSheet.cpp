/*
 * Lays out a wall post as a preview card with two buttons below it, and takes the post's picture
 * later. The constructor places everything by running heights, `y` for the sheet and `py` inside
 * the card, so the order of the steps is the order on screen. SetPicture fills the frame reserved
 * there once the image is at hand. The buttons only emit signals and do not close the sheet.
 */
#include "platform/device/FeedSheet.h"

#include "platform/display/Shape.h"

namespace platform
{

namespace
{
constexpr double PREVIEW_RADIUS = 20;
constexpr double PREVIEW_INSET = 20;
constexpr double NAME_SIZE = 28;
constexpr double QUIET_ALPHA = 0.7;
// Image pixels per layout unit in each direction; the bitmap is scaled by the inverse, so that a
// picture keeps its detail on dense screens.
constexpr int PICTURE_DENSITY = 2;
} // namespace

FeedSheet::FeedSheet(QSizeF stageSize, const Post& post, bool onOwnWall)
    : m_sheet(Sheet::Create(stageSize, QStringLiteral("Share this post")))
{
    m_sheet->SetName(QStringLiteral("feedSheet"));
    auto& body = m_sheet->Body();
    const double width = m_sheet->BodyWidth();
    auto where = m_sheet->AddParagraph(
        onOwnWall ? QStringLiteral("On your wall") : QStringLiteral("On a friend's wall"), 0, Sheet::INK);
    where->SetName(QStringLiteral("where"));
    double y = where->Box().height() + Sheet::GAP;

    // The post, drawn as a card of its own.
    auto preview = DisplayContainer::Create();
    preview->SetName(QStringLiteral("preview"));
    preview->SetMouseChildren(false);
    preview->SetY(y);
    body.AddChild(preview);
    const double inner = width - 2 * PREVIEW_INSET;
    double py = PREVIEW_INSET;
    // An empty field adds neither text nor space. Any other is wrapped to the inner width and
    // moves `py` down by its measured height and half a gap.
    const auto addLine = [&](const QString& text, const QString& family, double size, bool bold, QColor color)
    {
        if (text.isEmpty())
            return;
        auto field = Sheet::MakeText(text, family, size, bold, color);
        field->SetFit(TextField::Fit::Wrap);
        field->SetBox(inner, size);
        field->SetAutoHeight(true);
        field->SetPosition(PREVIEW_INSET, py);
        preview->AddChild(field);
        py += field->Box().height() + Sheet::GAP / 2;
    };
    addLine(post.message, Sheet::TEXT_FONT, Sheet::TEXT_SIZE, false, Sheet::INK);
    // Without a picture in the post no frame is reserved and `m_picture` stays null.
    if (!post.picture.isEmpty())
    {
        m_picture = Bitmap::Create();
        m_picture->SetName(QStringLiteral("picture"));
        m_picture->SetPosition(PREVIEW_INSET, py);
        m_picture->SetScale(1.0 / PICTURE_DENSITY);
        auto frame = Shape::Create();
        frame->BeginFill(Sheet::TANGERINE, 0.25);
        frame->DrawRoundRect(PREVIEW_INSET, py, inner, PICTURE_SIDE * 2, PREVIEW_RADIUS);
        preview->AddChild(frame);
        preview->AddChild(m_picture);
        py += PICTURE_SIDE * 2 + Sheet::GAP;
    }
    addLine(post.name, Sheet::TITLE_FONT, NAME_SIZE, true, Sheet::INK);
    addLine(post.caption, Sheet::TEXT_FONT, Sheet::TEXT_SIZE, true, Sheet::CORAL);
    addLine(post.description, Sheet::TEXT_FONT, Sheet::TEXT_SIZE, false, Sheet::INK);
    QColor quiet = Sheet::INK;
    quiet.setAlphaF(QUIET_ALPHA);
    addLine(post.link, Sheet::TEXT_FONT, Sheet::TEXT_SIZE, false, quiet);
    auto background = Shape::Create();
    background->LineStyle(1, QColor(0xE8, 0xDC, 0xC8));
    background->BeginFill(Sheet::WHITE);
    // Drawn last, when the height is known, and put at index 0 to lie behind the texts. The half
    // gap that the last line left is taken off, so the space below it equals the inset.
    background->DrawRoundRect(0, 0, width, py + PREVIEW_INSET - Sheet::GAP / 2, PREVIEW_RADIUS);
    preview->AddChildAt(background, 0);
    y += py + PREVIEW_INSET + Sheet::GAP * 2;

    const double half = (width - Sheet::GAP) / 2;
    auto cancel = m_sheet->MakeButton(QStringLiteral("Cancel"), Sheet::Role::Back, half, [this] { m_cancel.Emit(); });
    cancel->SetY(y);
    body.AddChild(cancel);
    auto postButton =
        m_sheet->MakeButton(QStringLiteral("Post"), Sheet::Role::Forward, half, [this] { m_post.Emit(); });
    postButton->SetPosition(half + Sheet::GAP, y);
    body.AddChild(postButton);
    m_sheet->Finish();
}

// Does nothing for a null image or a post that reserved no frame, so a failed load leaves the
// tinted frame in view.
void FeedSheet::SetPicture(const QImage& picture)
{
    if (!m_picture || picture.isNull())
        return;
    // The picture fills the width of the post at its own proportions, up to the frame's height.
    const QSize box(static_cast<int>((m_sheet->BodyWidth() - 2 * PREVIEW_INSET) * PICTURE_DENSITY),
                    PICTURE_SIDE * 2 * PICTURE_DENSITY);
    // If the inner width were 500, the box would be 1000 x 480 pixels. An 800 x 600 picture then
    // becomes 640 x 480, shown 320 wide, and its x is 20 + (1000 - 640) / 4 = 110, which centres
    // it. A wide one fills the width and stays at the top of the frame, since only x is adjusted.
    // Smaller pictures are enlarged.
    const QImage scaled = picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_picture->SetX(PREVIEW_INSET + (box.width() - scaled.width()) / (2.0 * PICTURE_DENSITY));
    m_picture->SetImage(scaled);
}

} // namespace platform
