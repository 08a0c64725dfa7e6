#include "recordamessage/core/ui/CharacterSelectionUI.h"

namespace recordamessage
{

CharacterSelectionUI::CharacterSelectionUI(bool showBothTabs) : m_bShowBothTabs(showBothTabs)
{
}

void CharacterSelectionUI::AnAssetHasBeenDownloaded(AssetEntry& /*asset*/)
{
}

void CharacterSelectionUI::GivenAssetsDownloaded()
{
}

void CharacterSelectionUI::Build()
{
}

void CharacterSelectionUI::TearDown()
{
}

} // namespace recordamessage
