/*
 * Builds the whole permission question in the constructor, from top to bottom: explanation,
 * quieter note, then two buttons side by side. A tap only emits the matching signal; the sheet is
 * not closed here, so the listener has to do that. The buttons capture `this`, so the object must
 * live as long as they can be tapped.
 */
#include "platform/device/ConsentSheet.h"

namespace platform
{

namespace
{
const QString LOCAL_NOTE = QStringLiteral("This is a local account of this computer; only this app asks.");
constexpr double QUIET_ALPHA = 0.7;
} // namespace

ConsentSheet::ConsentSheet(QSizeF stageSize, const QString& explanation)
    : m_sheet(Sheet::Create(stageSize, QStringLiteral("Allow access?")))
{
    m_sheet->SetName(QStringLiteral("consentSheet"));
    auto& body = m_sheet->Body();
    const double width = m_sheet->BodyWidth();
    auto text = m_sheet->AddParagraph(explanation, 0);
    text->SetName(QStringLiteral("explanation"));
    // Follows the measured height of the explanation, so a longer text pushes the note and buttons
    // down.
    double y = text->Box().height() + Sheet::GAP;
    QColor quiet = Sheet::INK;
    quiet.setAlphaF(QUIET_ALPHA);
    auto note = m_sheet->AddParagraph(LOCAL_NOTE, y, quiet);
    y += note->Box().height() + Sheet::GAP * 2;

    const double half = (width - Sheet::GAP) / 2;
    auto refuse =
        m_sheet->MakeButton(QStringLiteral("Don't Allow"), Sheet::Role::Back, half, [this] { m_refused.Emit(); });
    refuse->SetY(y);
    body.AddChild(refuse);
    auto allow = m_sheet->MakeButton(QStringLiteral("Allow"), Sheet::Role::Forward, half, [this] { m_allowed.Emit(); });
    allow->SetPosition(half + Sheet::GAP, y);
    body.AddChild(allow);
    m_sheet->Finish();
}

} // namespace platform
