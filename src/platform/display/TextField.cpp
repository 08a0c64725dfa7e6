/*
 * Draws and edits a box of text. Setters for the look store their value, refit the height where it
 * follows the text, and report through ContentChanged. Painting lays HTML out in a QTextDocument
 * each time, while plain text goes through FitToBox, which keeps the chosen font and cut string
 * until something they depend on differs. With input on, key events pass through OnKey into m_text
 * and end in a CHANGE event, which setting the text from code does not send. The stage holds the
 * focus, so the field asks it instead of keeping a flag.
 */
#include "platform/display/TextField.h"

#include "platform/display/Stage.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextLayout>

namespace platform
{

namespace
{
constexpr double SHRINK_STEP = 1.0;
constexpr double CARET_WIDTH = 3.0;
// Between the caret and the letter before it, or the edge of the box.
constexpr double CARET_GAP = 1.0;
constexpr double PLACEHOLDER_ALPHA = 0.55;
} // namespace

void TextField::SetBox(double width, double height)
{
    m_box = QSizeF(width, height);
    // With auto height on and a width above zero, this replaces the height just given with that of
    // the text.
    FitHeight();
    ContentChanged();
}

void TextField::SetText(const QString& text)
{
    // Setting the same plain text again does nothing. After HTML the same string still goes
    // through, because its markup is now drawn as plain characters.
    if (m_text == text && !m_isHtml)
        return;
    m_text = text;
    m_isHtml = false;
    FitHeight();
    ContentChanged();
}

void TextField::SetHtmlText(const QString& html)
{
    m_text = html;
    m_isHtml = true;
    m_autoHeight = true;
    FitHeight();
    ContentChanged();
}

void TextField::SetFontFamily(const QString& family)
{
    m_family = family;
    ContentChanged();
}

void TextField::SetFontSize(double pixels)
{
    m_fontSize = pixels;
    FitHeight();
    ContentChanged();
}

void TextField::SetBold(bool bold)
{
    m_bold = bold;
    ContentChanged();
}

void TextField::SetColor(QColor color)
{
    m_color = color;
    ContentChanged();
}

void TextField::SetAlign(Align align)
{
    m_align = align;
    ContentChanged();
}

void TextField::SetVAlign(VAlign align)
{
    m_valign = align;
    ContentChanged();
}

void TextField::SetFit(Fit fit)
{
    m_fit = fit;
    FitHeight();
    ContentChanged();
}

void TextField::SetAutoHeight(bool autoHeight)
{
    m_autoHeight = autoHeight;
    FitHeight();
    ContentChanged();
}

QFont TextField::EffectiveFont() const
{
    QFont f(m_family);
    // QFont takes whole pixel sizes above zero, so 17.5 becomes 18 and anything that rounds below
    // 1 becomes 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(m_fontSize))));
    f.setBold(m_bold);
    return f;
}

void TextField::SetInput(bool input)
{
    m_input = input;
    // The listeners are added once, however often input is switched on. They stay when it is
    // switched off, which is why OnKey tests m_input itself.
    if (input && !m_keyListener)
    {
        m_keyListener = AddListener(Events::KEY_DOWN, *this, [this](Event& e) { OnKey(e); });
        AddListener(Events::PRESS, *this, [this](Event&) { RequestFocus(); });
        // The caret shows only while the field has the focus, however the focus comes or goes.
        for (const QString& type : {Events::FOCUS_IN, Events::FOCUS_OUT})
            AddListener(type, *this, [this](Event&) { ContentChanged(); });
    }
}

void TextField::SetRestrict(const QString& characterClass)
{
    // The class goes between the brackets as it stands: "0-9" gives "^[0-9]$", matched against one
    // character at a time. An empty class leaves an empty pattern, which Type takes as no
    // restriction.
    m_restrict = characterClass.isEmpty() ? QRegularExpression() : QRegularExpression("^[" + characterClass + "]$");
}

void TextField::SetMaxChars(int maxChars)
{
    // Zero or less means no limit. Only typing is held to it; SetText stores its text whole.
    m_maxChars = maxChars;
}

void TextField::SetPlaceholder(const QString& placeholder)
{
    m_placeholder = placeholder;
    ContentChanged();
}

bool TextField::HasFocus() const
{
    const Stage* stage = GetStage();
    return stage && stage->Focus() == this;
}

void TextField::RequestFocus()
{
    if (Stage* stage = GetStage())
        stage->SetFocus(this);
}

const QString& TextField::ShownText() const
{
    return m_text.isEmpty() ? m_placeholder : m_text;
}

bool TextField::Type(const QString& typed)
{
    // Built on a copy, so one call sends at most one CHANGE, and none if no character gets in.
    // With "0-9" allowed, a limit of 4 and "12" in the field, typing "a345" skips the a, adds 3
    // and 4 and stops at the 5, giving "1234".
    QString next = m_text;
    for (const QChar c : typed)
    {
        if (m_restrict.isValid() && !m_restrict.pattern().isEmpty() && !m_restrict.match(QString(c)).hasMatch())
            continue;
        if (!c.isPrint())
            continue;
        if (m_maxChars > 0 && next.size() >= m_maxChars)
            break;
        next += c;
    }
    if (next == m_text)
        return false;
    m_text = next;
    Changed();
    return true;
}

void TextField::OnKey(Event& e)
{
    if (!m_input)
        return;
    if (e.key == Qt::Key_Backspace)
    {
        if (m_text.isEmpty())
            return;
        m_text.chop(1);
        Changed();
        return;
    }
    if (e.key == Qt::Key_Return || e.key == Qt::Key_Enter)
    {
        // The soft keyboard's Done: the keyboard goes away and the field hears of it.
        if (Stage* stage = GetStage())
            stage->SetFocus(nullptr);
        // Sent after the focus is given up, so a listener that moves the focus to another field
        // does not have that undone.
        Event done(Events::SOFT_KEYBOARD_DEACTIVATE);
        Dispatch(done);
        return;
    }
    // The pointer form of any_cast gives null instead of throwing, so a key whose payload is not a
    // QString types nothing.
    if (const auto* typed = std::any_cast<QString>(&e.payload))
        Type(*typed);
}

void TextField::Changed()
{
    ContentChanged();
    Event change(Events::CHANGE);
    Dispatch(change);
}

void TextField::FitHeight()
{
    // Without a width there is nothing to wrap against, so the height stays as it is until SetBox
    // brings one.
    if (!m_autoHeight || m_box.width() <= 0)
        return;
    if (m_isHtml)
    {
        QTextDocument doc;
        doc.setDefaultFont(EffectiveFont());
        doc.setTextWidth(m_box.width());
        doc.setHtml(m_text);
        m_box.setHeight(doc.size().height());
        return;
    }
    QFontMetricsF fm(EffectiveFont());
    const QRectF r = fm.boundingRect(QRectF(0, 0, m_box.width(), 1e6), Qt::TextWordWrap, m_text);
    // An empty text still gets the height of one line.
    m_box.setHeight(std::max(fm.height(), r.height()));
}

double TextField::FittedSize(const QString& text) const
{
    double size = m_fontSize;
    // A field whose height follows its text wraps it, and has the room for it at its own size.
    if ((m_fit != Fit::Shrink && m_fit != Fit::Whole) || m_autoHeight)
        return size;
    const double smallest = m_fit == Fit::Whole ? MIN_WHOLE_TEXT_SIZE : MIN_TEXT_SIZE;
    QFont f = EffectiveFont();
    // Steps down a pixel at a time until the text fits on one line: from 20, a text that first
    // fits at 17 is measured at 20, 19, 18 and 17. At the smallest size the search ends whether or
    // not the text fits; FitToBox then elides it under Shrink and leaves it uncut under Whole.
    while (size > smallest)
    {
        f.setPixelSize(static_cast<int>(size));
        QFontMetricsF fm(f);
        if (fm.horizontalAdvance(text) <= m_box.width() && fm.height() <= m_box.height() + 1)
            break;
        size -= SHRINK_STEP;
    }
    // Keeps a last step from going below the floor, without enlarging a font that began under it:
    // with a floor of 10, a size of 8 stays 8.
    return std::max(size, std::min(m_fontSize, smallest));
}

QRectF TextField::ContentBounds() const
{
    return QRectF(QPointF(0, 0), m_box);
}

void TextField::PaintContent(QPainter& painter, const PaintContext&) const
{
    const QRectF box(QPointF(0, 0), m_box);
    if (m_isHtml)
    {
        QTextDocument doc;
        doc.setDefaultFont(EffectiveFont());
        doc.setTextWidth(m_box.width());
        doc.setHtml(m_text);
        // Given a rectangle, the document would replace the painter's clip with it and draw over any mask around
        // the field; the box is added to the clip instead. The field's colour is the palette's text colour: a style
        // sheet's colour does not reach text outside an element of its own, which would then be drawn black.
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, m_color);
        context.clip = box;
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        return;
    }

    const bool showPlaceholder = m_text.isEmpty() && !m_placeholder.isEmpty();
    const Fitting& fitting = FitToBox();
    painter.setFont(fitting.fitted);
    QColor color = m_color;
    if (showPlaceholder)
        color.setAlphaF(static_cast<float>(PLACEHOLDER_ALPHA));
    painter.setPen(color);

    int flags = 0;
    switch (m_align)
    {
    case Align::Left:
        flags |= Qt::AlignLeft;
        break;
    case Align::Center:
        flags |= Qt::AlignHCenter;
        break;
    case Align::Right:
        flags |= Qt::AlignRight;
        break;
    }
    switch (m_valign)
    {
    case VAlign::Top:
        flags |= Qt::AlignTop;
        break;
    case VAlign::Middle:
        flags |= Qt::AlignVCenter;
        break;
    case VAlign::Bottom:
        flags |= Qt::AlignBottom;
        break;
    }
    // FitToBox tests the same condition to leave wrapped text unelided, so the two must change
    // together.
    if (m_fit == Fit::Wrap || m_autoHeight)
        flags |= Qt::TextWordWrap;
    painter.drawText(box, flags, fitting.drawn);

    if (m_input && HasFocus())
        painter.fillRect(CaretRect(box, flags, fitting.drawn, showPlaceholder, QFontMetricsF(fitting.fitted)), m_color);
}

const TextField::Fitting& TextField::FitToBox() const
{
    const QString& shown = ShownText();
    const QFont font = EffectiveFont();
    const bool typing = m_input && !m_text.isEmpty() && HasFocus();
    // Whatever affects the size or the cut must be compared here and stored in Fitting, or a stale
    // result is drawn. Colour and alignment affect neither. The reference returned points into
    // m_fitting and its contents are replaced by the next refit.
    if (m_fitting && m_fitting->shown == shown && m_fitting->box == m_box && m_fitting->font == font &&
        m_fitting->fit == m_fit && m_fitting->autoHeight == m_autoHeight && m_fitting->typing == typing)
        return *m_fitting;
    QFont fitted = font;
    fitted.setPixelSize(static_cast<int>(FittedSize(shown)));
    QString drawn = shown;
    if (!(m_fit == Fit::Wrap || m_autoHeight) && (m_fit == Fit::Ellipsis || m_fit == Fit::Shrink))
    {
        // While typing, the caret needs its room after the last letter.
        const double room = m_box.width() - (typing ? CARET_WIDTH + CARET_GAP : 0);
        // While typing, the start of a long text is cut so that its end, where the caret stands,
        // stays in view. A box 100 wide then leaves 100 - 3 - 1 = 96 for the letters.
        drawn = QFontMetricsF(fitted).elidedText(shown, typing ? Qt::ElideLeft : Qt::ElideRight, room);
    }
    m_fitting = Fitting{shown, m_box, font, m_fit, m_autoHeight, typing, fitted, drawn};
    return *m_fitting;
}

QRectF TextField::CaretRect(const QRectF& box, int flags, const QString& shownText, bool placeholder,
                            const QFontMetricsF& fm) const
{
    // After the last letter, or where the first will go; always inside the box, or it would be painted where
    // nothing repaints it.
    double x = box.left() + CARET_GAP;
    if (!shownText.isEmpty() && placeholder)
        x = fm.boundingRect(box, flags, shownText).left() - CARET_GAP - CARET_WIDTH;
    else if (!shownText.isEmpty())
        x = fm.boundingRect(box, flags, shownText).right() + CARET_GAP;
    else if (m_align == Align::Center)
        x = box.center().x();
    else if (m_align == Align::Right)
        x = box.right();
    // In a box from 0 to 100 the caret starts at 96 at the latest and ends at 99, even when the
    // text reaches the right edge.
    x = std::clamp(x, box.left(), box.right() - CARET_WIDTH - CARET_GAP);
    // The caret is one line tall and follows the vertical alignment: centred in a box 40 high, a
    // line of 20 runs from 10 to 30.
    double y = box.center().y() - fm.height() / 2;
    if (m_valign == VAlign::Top)
        y = box.top();
    else if (m_valign == VAlign::Bottom)
        y = box.bottom() - fm.height();
    return QRectF(x, y, CARET_WIDTH, fm.height());
}

} // namespace platform
