#include "recordamessage/core/utilities/HorizontalScrollerForBitmaps.h"

namespace recordamessage
{

HorizontalScrollerForBitmaps::HorizontalScrollerForBitmaps(const platform::DisplayObject::Ptr& /*holder*/, int /*anchor*/)
{
}

void HorizontalScrollerForBitmaps::LoadScroller(const std::vector<platform::DisplayObject::Ptr>& /*clips*/)
{
}

void HorizontalScrollerForBitmaps::AddContentToPage(int /*index*/, const platform::DisplayObject::Ptr& /*clip*/)
{
}

void HorizontalScrollerForBitmaps::OnLeftArrowClicked()
{
}

void HorizontalScrollerForBitmaps::OnRightArrowClicked()
{
}

void HorizontalScrollerForBitmaps::SetInitialSelection(int /*index*/)
{
}

void HorizontalScrollerForBitmaps::EnableMovement()
{
}

void HorizontalScrollerForBitmaps::DisableMovement()
{
}

} // namespace recordamessage
