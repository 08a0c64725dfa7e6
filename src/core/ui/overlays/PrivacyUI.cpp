#include "core/ui/overlays/PrivacyUI.h"

#include "core/Main.h"
#include "core/ui/Layout.h"
#include "core/utilities/Art.h"
#include "core/utilities/Controls.h"
#include "managers/UtilitiesManager.h"

#include <QFile>

using namespace platform;

namespace
{
const QString POLICY_FILE = QStringLiteral(":/text/PrivacyPolicy.html");
const QString SUPPORT_EMAIL_MARK = QStringLiteral("{supportEmail}");
// Opaque black, under the page and any edge of it.
const QColor BACKDROP(Qt::black);
} // namespace

QString PrivacyUI::PolicyText(const QString& supportEmail)
{
    QFile file(POLICY_FILE);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The address comes from the settings: it is shown as it stands, never read as markup.
    return QString::fromUtf8(file.readAll()).trimmed().replace(SUPPORT_EMAIL_MARK, supportEmail.toHtmlEscaped());
}

void PrivacyUI::Build()
{
    const double width = FullWidth();
    const double height = FullHeight();
    // Opaque: nothing of the screens below shows through or takes a touch.
    AddChild(Shape::Rect(0, 0, width, height, BACKDROP));

    m_privacyMC = art::Load(QStringLiteral("PrivacyMC"));
    const Main* hub = Main::GetInstance();
    if (const auto text = controls::Text(m_privacyMC, QStringLiteral("PrivacyText")))
    {
        text->SetHtmlText(PolicyText(hub ? hub->Settings().supportEmail : QString()));
        // Drags on the text reach the list.
        text->SetMouseEnabled(false);
    }
    // The text takes no touches, so the policy gets a clear sheet under it, from its top to the end of the text: a
    // press anywhere on it starts a drag of the list.
    const QRectF sheet = m_privacyMC->ContentBounds();
    auto paper = Shape::Rect(sheet.x(), 0, sheet.width(), sheet.bottom(), Qt::white, 0);
    m_privacyMC->AddChildAt(paper, 0);
    auto* utilities = UtilitiesManager::GetInstance();
    if (utilities)
        utilities->ScaleMovieClip(*m_privacyMC, width, POLICY_WIDTH_PERCENT, true);

    const double policyWidth = m_privacyMC->Width();
    m_list = ThrowPropsVerticalScroller::Create(width / 2 - policyWidth / 2, MARGIN, policyWidth,
                                                height * LIST_HEIGHT_SHARE);
    AddChild(m_list);
    m_list->addItemToList(m_privacyMC);
    m_list->AddMask();

    m_backBtn = AddClip(QStringLiteral("BackBtn"));
    if (utilities)
        utilities->ScaleMovieClip(*m_backBtn, width, BACK_WIDTH_PERCENT, true);
    const double backHeight = m_backBtn->Height();
    layout::PlaceTopLeft(*m_backBtn, MARGIN, height - MARGIN - backHeight);
    controls::OnClick(*this, m_backBtn,
                      []
                      {
                          if (Main* hub = Main::GetInstance())
                              hub->HidePrivacyUI();
                      });
}

void PrivacyUI::TearDown()
{
    if (m_list)
        m_list->RemoveAllItems();
    m_list.reset();
    m_privacyMC.reset();
    m_backBtn.reset();
}
