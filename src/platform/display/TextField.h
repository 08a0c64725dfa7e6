#pragma once
// A text field: a box that shows one text in one style, or takes the user's typing. Text that does not fit
// shrinks, ends in an ellipsis or wraps, as the field is told.

#include "platform/display/DisplayObject.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <optional>

namespace platform
{

class TextField : public DisplayObject
{
public:
    using Ptr = std::shared_ptr<TextField>;

    enum class Align
    {
        Left,
        Center,
        Right
    };
    enum class VAlign
    {
        Top,
        Middle,
        Bottom
    };
    enum class Fit
    {
        None,
        Shrink,
        Ellipsis,
        Wrap,
        // Shrinks below the smallest size where it must, and is never cut short: a number, which cut short would
        // read as another number.
        Whole
    };

    static constexpr double MIN_TEXT_SIZE = 22;
    // How far a text that must be read whole may shrink; below it the text is drawn whole all the same.
    static constexpr double MIN_WHOLE_TEXT_SIZE = 12;
    static Ptr Create() { return std::make_shared<TextField>(); }

    // The field's box in its own coordinates, from (0, 0).
    void SetBox(double width, double height);
    QSizeF Box() const { return m_box; }

    const QString& Text() const { return m_text; }
    void SetText(const QString& text);
    // A small subset of markup: line breaks, bulleted lists, bold. The field grows to its text.
    void SetHtmlText(const QString& html);
    bool IsHtml() const { return m_isHtml; }

    void SetFontFamily(const QString& family);
    void SetFontSize(double pixels);
    void SetBold(bool bold);
    void SetColor(QColor color);
    void SetAlign(Align align);
    void SetVAlign(VAlign align);
    void SetFit(Fit fit);
    // The box's height follows the text (wrapping at the box's width).
    void SetAutoHeight(bool autoHeight);
    double FontSize() const { return m_fontSize; }
    Align Alignment() const { return m_align; }
    VAlign VAlignment() const { return m_valign; }
    Fit FitMode() const { return m_fit; }
    QColor Color() const { return m_color; }
    QFont EffectiveFont() const;

    // Input.
    void SetInput(bool input);
    bool IsInput() const { return m_input; }
    // A character class such as "A-Za-z0-9"; typed characters outside it are dropped. Empty allows all.
    void SetRestrict(const QString& characterClass);
    void SetMaxChars(int maxChars);
    int MaxChars() const { return m_maxChars; }
    void SetPlaceholder(const QString& placeholder);
    const QString& Placeholder() const { return m_placeholder; }
    // Typing as the user would: filtered by the restriction and the length limit. Returns whether it changed.
    bool Type(const QString& typed);
    bool HasFocus() const;
    void RequestFocus();

    // What the field shows: the placeholder while it is empty, else its text; and the size the text is drawn at
    // once it is fitted to the box.
    const QString& ShownText() const;
    double ShownTextSize() const { return FittedSize(ShownText()); }
    // The shown text as drawn: cut short with an ellipsis where it does not fit, at its start while typed into.
    const QString& DrawnText() const { return FitToBox().drawn; }

    QRectF ContentBounds() const override;
    void PaintContent(QPainter& painter, const PaintContext& context) const override;

private:
    void OnKey(Event& e);
    void Changed();
    void FitHeight();
    double FittedSize(const QString& text) const;
    // `shownText` is what is drawn; the caret goes after it, or before it when it is the placeholder.
    QRectF CaretRect(const QRectF& box, int flags, const QString& shownText, bool placeholder,
                     const QFontMetricsF& fm) const;

    // What fitting the shown text to the box came to, with what it was worked out from: fitting and eliding cost
    // more than drawing, and a field is painted on every frame of anything that moves across it.
    struct Fitting
    {
        QString shown;
        QSizeF box;
        QFont font;
        Fit fit;
        bool autoHeight;
        // Being typed into: a text too long for the box then shows its end, where the letters go.
        bool typing;
        // The font at the size the text is drawn at, and the text as drawn: ending in an ellipsis where it must.
        QFont fitted;
        QString drawn;
    };
    const Fitting& FitToBox() const;

    QSizeF m_box{200, 40};
    QString m_text;
    bool m_isHtml = false;
    QString m_family = QStringLiteral("Lato");
    double m_fontSize = 28;
    bool m_bold = false;
    QColor m_color = QColor(0x23, 0x21, 0x3A);
    Align m_align = Align::Left;
    VAlign m_valign = VAlign::Middle;
    Fit m_fit = Fit::Shrink;
    bool m_autoHeight = false;

    bool m_input = false;
    QRegularExpression m_restrict;
    int m_maxChars = 0;
    QString m_placeholder;
    int m_keyListener = 0;
    mutable std::optional<Fitting> m_fitting;
};

} // namespace platform
