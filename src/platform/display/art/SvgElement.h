#pragma once
// One element of an SVG file as the art loader reads it: its tag, its attributes in file order and its children.
// A run of text inside a text element is a child without a tag.

#include <QString>

#include <utility>
#include <vector>

namespace platform
{

using SvgAttributes = std::vector<std::pair<QString, QString>>;

struct SvgElement
{
    QString tag;
    QString text;
    SvgAttributes attributes;
    std::vector<SvgElement> children;

    bool IsText() const { return tag.isEmpty(); }
    bool HasAttribute(QStringView name) const;
    // The attribute's value, or an empty text when it is missing.
    QString Attribute(QStringView name) const;
};

} // namespace platform
