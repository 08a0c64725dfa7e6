#pragma once
// A modal sheet drawn by the platform itself over the app (the login, the feed post, a composer's question): a dimmer
// that takes every tap meant for what lies below, a cream card with a title, and pill buttons in the app's palette.

#include "platform/display/DisplayContainer.h"
#include "platform/display/TextField.h"

#include <QColor>
#include <QSizeF>

#include <functional>

namespace platform
{

class Sheet : public DisplayContainer
{
public:
    using Ptr = std::shared_ptr<Sheet>;

    enum class Role
    {
        // The step forward: filled green.
        Forward,
        // Backing out: coral outline on the card.
        Back
    };

    static inline const QColor TANGERINE{0xFF, 0x9A, 0x4D};
    static inline const QColor CORAL{0xCF, 0x3A, 0x36};
    static inline const QColor GREEN{0x12, 0x80, 0x5A};
    static inline const QColor INK{0x23, 0x21, 0x3A};
    static inline const QColor CREAM{0xFF, 0xF8, 0xEE};
    static inline const QColor WHITE{0xFF, 0xFF, 0xFF};
    static inline const QString TITLE_FONT = QStringLiteral("Quicksand");
    static inline const QString TEXT_FONT = QStringLiteral("Lato");

    // Sizes a thumb can use and an eye can read on a phone held at arm's length.
    static constexpr double TARGET_HEIGHT = 80;
    static constexpr double TEXT_SIZE = 24;
    static constexpr double TITLE_SIZE = 36;
    static constexpr double BUTTON_TEXT_SIZE = 28;
    static constexpr double PADDING = 32;
    static constexpr double GAP = 16;

    // A sheet for a stage of this size; the card spans the width less the margins, its content laid out in Body() on
    // a card of a stage 640 wide, scaled to fit the real one.
    static Ptr Create(QSizeF stageSize, const QString& title);
    explicit Sheet(QSizeF stageSize);

    // The content's width inside the card, in the card's own units.
    double BodyWidth() const;
    // The card's content: children are placed from (0, 0) and the card grows around them at Finish().
    DisplayContainer& Body() { return *m_body; }
    // A line of text below what the body holds, wrapped to the body's width; returns it.
    TextField::Ptr AddParagraph(const QString& text, double y, QColor color = INK, double size = TEXT_SIZE);
    // A pill button of the given role; `tapped` runs on a click of it.
    DisplayContainer::Ptr MakeButton(const QString& label, Role role, double width, std::function<void()> tapped);
    // Draws the card around the body and centres it on the stage.
    void Finish();
    // Takes the sheet off the stage.
    void Close() { RemoveFromParent(); }
    // The back key on the sheet does what its backing-out button does; false when it has none.
    bool TakeBackKey();
    // The sheet on top of the stage's children, or none.
    static Ptr Topmost(const DisplayContainer& stage);

    static TextField::Ptr MakeText(const QString& text, const QString& family, double size, bool bold, QColor color);

private:
    void AddTitle(const QString& title);

    QSizeF m_stageSize;
    DisplayContainer::Ptr m_card;
    DisplayContainer::Ptr m_body;
    double m_titleHeight = 0;
    // What the first backing-out button does.
    std::function<void()> m_back;
};

} // namespace platform
