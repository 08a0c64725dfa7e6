#pragma once
// One friend invited to a card; the card info panel shows their names and picture.

#include "core/entries/PersonNames.h"

#include <memory>
#include <vector>

class InviteeEntry : public PersonNames
{
public:
    using Ptr = std::shared_ptr<InviteeEntry>;
    using List = std::vector<Ptr>;
};
