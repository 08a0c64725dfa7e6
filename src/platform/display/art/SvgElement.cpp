#include "platform/display/art/SvgElement.h"

namespace platform
{

bool SvgElement::HasAttribute(QStringView name) const
{
    for (const auto& [key, value] : attributes)
        if (key == name)
            return true;
    return false;
}

QString SvgElement::Attribute(QStringView name) const
{
    for (const auto& [key, value] : attributes)
        if (key == name)
            return value;
    return {};
}

} // namespace platform
