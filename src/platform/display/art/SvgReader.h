#pragma once
// Reads an SVG file into an element tree and screens it as data: no DTD or entities, no scripts, styles or event
// attributes, nothing that names another file, and bounded in size, depth and number of elements. Only the elements
// and attributes of SVG itself (and links of the xlink kind) are kept; an editor's own additions are dropped.

#include "platform/display/art/SvgElement.h"

#include <QByteArray>

namespace platform
{

class SvgReader
{
public:
    static constexpr qsizetype MAX_BYTES = 2 * 1024 * 1024;
    static constexpr int MAX_DEPTH = 40;
    static constexpr int MAX_ELEMENTS = 20000;

    struct Result
    {
        SvgElement root;
        // Empty when the file was read; else why it was refused.
        QString error;
    };
    static Result Read(const QByteArray& svg);
};

} // namespace platform
