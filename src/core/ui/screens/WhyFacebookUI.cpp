/*
 * Stacks an opaque backdrop, a scrolling page and a Back button, in that order, so that each lies
 * above the one before. Back only calls the function given to the constructor; closing the page is
 * left to whoever supplied it.
 */
#include "core/ui/screens/WhyFacebookUI.h"

#include "core/utilities/Art.h"
#include "core/utilities/Controls.h"
#include "core/utilities/ThrowPropsVerticalScroller.h"
#include "managers/UtilitiesManager.h"

using namespace platform;

void WhyFacebookUI::Build()
{
    // Opaque, and it takes every touch meant for the login view below.
    m_backgroundMC = Shape::Rect(0, 0, FullWidth(), FullHeight(), Qt::black);
    AddChild(m_backgroundMC);

    const UtilitiesManager* utilities = UtilitiesManager::GetInstance();
    m_whyFacebookMC = art::Load(QStringLiteral("WhyFacebookMC"));
    if (utilities)
        utilities->ScaleMovieClip(*m_whyFacebookMC, FullWidth(), PAGE_WIDTH_PERCENT, true);
    // On a 640-wide screen this is about 570, which leaves about 35 on each side.
    const double width = FullWidth() * PAGE_WIDTH_PERCENT / 100;
    m_verticallScroller = ThrowPropsVerticalScroller::Create((FullWidth() - width) / 2, MARGIN, width,
                                                             FullHeight() * SCROLLER_HEIGHT_SHARE);
    AddChild(m_verticallScroller);
    // The list stacks items by their horizontal centre and their top, so the page goes in a holder drawn that way.
    auto item = std::make_shared<DisplayContainer>();
    item->AddChild(m_whyFacebookMC);
    const QRectF page = m_whyFacebookMC->BoundsIn(item.get());
    // If the page's bounds have their centre at x = 285 and their top at 12, it moves by -285 and
    // -12, which puts its top centre on the holder's origin.
    m_whyFacebookMC->SetPosition(m_whyFacebookMC->X() - page.center().x(), m_whyFacebookMC->Y() - page.top());
    m_verticallScroller->addItemToList(item);
    m_verticallScroller->AddMask();
    m_verticallScroller->EnableMovement();

    m_backBtn = AddClip(QStringLiteral("BackBtn"));
    if (utilities)
        utilities->ScaleMovieClip(*m_backBtn, FullWidth(), BACK_WIDTH_PERCENT, true);
    const QRectF back = m_backBtn->BoundsIn(this);
    // Moves the button by the gap between its drawn edges and the margins, so the result does not
    // depend on where the clip's origin lies.
    m_backBtn->SetPosition(m_backBtn->X() + MARGIN - back.left(),
                           m_backBtn->Y() + FullHeight() - MARGIN - back.bottom());
    controls::OnRelease(*this, m_backBtn,
                        [this]
                        {
                            if (m_onBack)
                                m_onBack();
                        });
}

void WhyFacebookUI::TearDown()
{
    if (m_verticallScroller)
        m_verticallScroller->RemoveAllItems();
    m_verticallScroller.reset();
    m_whyFacebookMC.reset();
    m_backBtn.reset();
    m_backgroundMC.reset();
}
