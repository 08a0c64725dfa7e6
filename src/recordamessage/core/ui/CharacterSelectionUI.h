#pragma once
// The picker: a strip of backgrounds behind a strip of characters, with a tab for each, on which the user chooses
// who speaks the message and where. The mood's animations arrive one page ahead of the page in view.

#include "core/ui/UIBase.h"

class AssetEntry;

namespace recordamessage
{

class CharacterSelectionUI : public UIBase
{
public:
    using Ptr = std::shared_ptr<CharacterSelectionUI>;

    explicit CharacterSelectionUI(bool showBothTabs);

    void AnAssetHasBeenDownloaded(AssetEntry& asset);
    void GivenAssetsDownloaded();

protected:
    void Build() override;
    void TearDown() override;

private:
    bool m_bShowBothTabs = false;
};

} // namespace recordamessage
