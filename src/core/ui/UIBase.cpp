#include "core/ui/UIBase.h"

#include "core/utilities/Art.h"
#include "managers/UtilitiesManager.h"
#include "platform/display/Stage.h"
#include "platform/display/art/ArtLibrary.h"

using namespace platform;

void UIBase::OnAddedToStage()
{
    DisplayContainer::OnAddedToStage();
    if (m_bBuilt)
        return;
    m_bBuilt = true;
    Build();
    // What it shows is known now, and rasterising it on the art readers overlaps the rest of the work before the
    // paint, and its pieces with one another.
    ArtLibrary::App().PrepareToShow(*this);
}

void UIBase::OnRemovedFromStage()
{
    if (m_bBuilt)
    {
        m_bBuilt = false;
        TearDown();
        // Listeners that this object registered on its children and on the stage stop with it.
        if (Stage* stage = GetStage())
            stage->RemoveListenersOf(*this);
        RemoveAllChildren();
    }
    DisplayContainer::OnRemovedFromStage();
}

double UIBase::FullWidth() const
{
    const Stage* stage = GetStage();
    return stage ? stage->StageWidth() : 0;
}

double UIBase::FullHeight() const
{
    const Stage* stage = GetStage();
    return stage ? stage->StageHeight() : 0;
}

MovieClip::Ptr UIBase::AddClip(const QString& clipName)
{
    auto clip = art::Load(clipName);
    AddChild(clip);
    return clip;
}

DisplayObject::Ptr UIBase::AddDimmer(const QString& clipName)
{
    auto dimmer = AddClip(clipName);
    dimmer->SetWidth(FullWidth());
    dimmer->SetHeight(FullHeight());
    const QRectF at = dimmer->BoundsIn(this);
    dimmer->SetPosition(dimmer->X() - at.x(), dimmer->Y() - at.y());
    // However it is drawn, the whole screen under it is covered for touches.
    AddTouchCatcher(0, 0, FullWidth(), FullHeight());
    return dimmer;
}

MovieClip::Ptr UIBase::AddDialog(const QString& clipName)
{
    auto dialog = AddClip(clipName);
    if (auto* utilities = UtilitiesManager::GetInstance())
        utilities->ScaleMovieClip(*dialog, FullWidth(), DIALOG_WIDTH_PERCENT, true);
    const QRectF at = dialog->BoundsIn(this);
    dialog->SetPosition(dialog->X() + FullWidth() / 2 - at.center().x(), dialog->Y() + FullHeight() / 2 - at.center().y());
    return dialog;
}

Shape::Ptr UIBase::AddTouchCatcher(double x, double y, double width, double height)
{
    auto catcher = Shape::Rect(0, 0, width, height, Qt::black, 0);
    catcher->SetPosition(x, y);
    AddChild(catcher);
    return catcher;
}
